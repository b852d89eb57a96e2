/*
 * Registers the three DXF drawing subcommands with CLI11. The one-plot commands share
 * addPlotDrawingCommand, which adds the common input and output options and runs the given
 * conversion through runProgramCommand; pltdrl2dxf takes two positional files plus the drill
 * format options. Options live in shared_ptr objects captured by the callbacks, so they outlive
 * the registering function until CLI11 parses and calls back, and each callback stores its result
 * in the caller's exitCode.
 */
#include "cli/drawing_commands.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <CLI/CLI.hpp>

#include "cli/drill_format_options.h"
#include "cli/program_command.h"
#include "dxf/drawing_conversions.h"

namespace tornel::cli {
namespace {

using Conversion = void (*)(const core::SourceList&, core::ProgramText&, core::Job&);

// A drawing made from one plot.
void addPlotDrawingCommand(CLI::App& app, int& exitCode, const char* name, const char* description,
                           Conversion convert) {
    auto options = std::make_shared<CommonOptions>();
    CLI::App* command = app.add_subcommand(name, description);
    addCommonOptions(*command, *options, "HPGL plot file", "drawing");
    // exitCode is captured by reference, so the caller's int must outlive parsing and the
    // callback.
    command->callback([options, convert, &exitCode] {
        // Neither prompt has an answer, so any prompt a conversion raises is cancelled.
        CliJob job(std::nullopt, std::nullopt);
        exitCode = runProgramCommand(*options, job,
                                     [convert](const core::SourceList& source, core::ProgramText& drawing, CliJob& j) {
                                         convert(source, drawing, j);
                                     });
    });
}

struct PlotAndDrillOptions {
    std::string plotPath, drillPath, outputPath;
    core::DrillFormat drillFormat;
};

}  // namespace

void addSprintPlotDrawingCommand(CLI::App& app, int& exitCode) {
    addPlotDrawingCommand(app, exitCode, "plt2dxf",
                          "DXF drawing (R12) of a SprintLayout HPGL plot (.plt): a line for every pen-down stroke",
                          core::convertSprintPlotToDxf);
}

void addSprintPlotAndDrillDrawingCommand(CLI::App& app, int& exitCode) {
    auto options = std::make_shared<PlotAndDrillOptions>();
    CLI::App* command = app.add_subcommand(
        "pltdrl2dxf",
        "DXF drawing (R12) of a SprintLayout HPGL plot (.plt) and an Excellon drill file (.drl): the plot's "
        "lines, then a circle of its tool's size for every hole");
    // Both files are positional and required; CLI11 fails the parse when either is missing.
    command->add_option("PLOT", options->plotPath, "HPGL plot file")->required();
    command->add_option("DRILL", options->drillPath, "Excellon drill file")->required();
    addOutputOption(*command, options->outputPath, "drawing");
    addDrillFormatOptions(*command, options->drillFormat);
    command->callback([options, &exitCode] {
        CliJob job(std::nullopt, std::nullopt);
        // A failure is told at the line of the file that holds it: the error carries its source.
        exitCode = runProgramCommand(
            {options->plotPath, options->drillPath}, options->outputPath, job,
            [options](const std::vector<core::SourceList>& sources, core::ProgramText& drawing, CliJob& j) {
                // sources follow the order of the path list: the plot first, then the drill file.
                core::convertSprintPlotAndDrillToDxf(sources[0], sources[1], drawing, j, options->drillFormat);
            });
    });
}

void addCorelPlotDrawingCommand(CLI::App& app, int& exitCode) {
    addPlotDrawingCommand(app, exitCode, "corel2dxf",
                          "DXF drawing (R12) of a CorelDraw HPGL plot (.plt): a line for every pen-down stroke",
                          core::convertCorelPlotToDxf);
}

}  // namespace tornel::cli

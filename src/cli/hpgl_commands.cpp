#include "cli/hpgl_commands.h"

#include <cmath>
#include <memory>
#include <string>

#include <CLI/CLI.hpp>

#include "base/command_error.h"
#include "base/numbers.h"
#include "cli/program_command.h"
#include "cli/vector_commands.h"
#include "dxf/hpgl_drawing.h"
#include "plot/hpgl_program.h"
#include "settings/main_form_fields.h"

namespace tornel::cli {
namespace {

struct HpglOptions {
    CommonOptions common;
    core::PathParameters path;
    std::string unitsPerMm = "40";
};

void addUnitsOption(CLI::App& command, HpglOptions& options) {
    requireOneLine(command
                       .add_option("--units-per-mm", options.unitsPerMm,
                                   "Plotter units to the millimetre (40: the HPGL unit of 0.025 mm; 1016 per inch "
                                   "is the same)")
                       ->capture_default_str());
}

// The scale as a number; a text that is none, or no positive one, is refused as the fields are.
double unitsPerMm(const std::string& text) {
    long double value = 0;
    if (!core::tryTextToNumber(text, value) || !(value > 0) || !std::isfinite(static_cast<double>(value)))
        throw core::CommandError("--units-per-mm: '" + text + "' is not a positive number");
    return static_cast<double>(value);
}

}  // namespace

void addHpglCommand(CLI::App& app, int& exitCode) {
    auto options = std::make_shared<HpglOptions>();
    CLI::App* command =
        app.add_subcommand("hpgl", "Engraving program from an HPGL plot of any program (.plt, .hpgl, .hp)");
    addCommonOptions(*command, options->common, "HPGL plot file");
    addPathOptions(*command, options->path);
    addUnitsOption(*command, *options);
    command->callback([options, &exitCode] {
        core::HpglProgramParameters parameters;
        if (!fieldsAreNumbers([&] {
                parameters.path = core::checkedPathFields(options->path);
                parameters.unitsPerMm = unitsPerMm(options->unitsPerMm);
            })) {
            exitCode = 2;
            return;
        }
        CliJob job(std::nullopt, std::nullopt);
        exitCode = runProgramCommand(options->common, job,
                                     [&](const core::SourceList& source, core::ProgramText& program, CliJob& j) {
                                         core::makeHpglProgram(source, parameters, program, j);
                                     });
    });
}

void addHpglDrawingCommand(CLI::App& app, int& exitCode) {
    auto options = std::make_shared<HpglOptions>();
    CLI::App* command = app.add_subcommand(
        "hpgl2dxf",
        "DXF drawing (R12) of an HPGL plot of any program: its strokes as lines, its arcs and circles as such");
    addCommonOptions(*command, options->common, "HPGL plot file", "drawing");
    addUnitsOption(*command, *options);
    command->callback([options, &exitCode] {
        double scale = 0;
        if (!fieldsAreNumbers([&] { scale = unitsPerMm(options->unitsPerMm); })) {
            exitCode = 2;
            return;
        }
        CliJob job(std::nullopt, std::nullopt);
        exitCode = runProgramCommand(options->common, job,
                                     [scale](const core::SourceList& source, core::ProgramText& drawing, CliJob& j) {
                                         core::convertHpglPlotToDxf(source, scale, drawing, j);
                                     });
    });
}

}  // namespace tornel::cli

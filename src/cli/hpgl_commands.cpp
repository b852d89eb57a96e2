#include "cli/hpgl_commands.h"

#include <cmath>
#include <functional>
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

// The subcommand with the plot argument, -o and the scale option.
CLI::App* addPlotCommand(CLI::App& app, const char* name, const char* description, const char* output,
                         HpglOptions& options) {
    CLI::App* command = app.add_subcommand(name, description);
    addCommonOptions(*command, options.common, "HPGL plot file", output);
    requireOneLine(command
                       ->add_option("--units-per-mm", options.unitsPerMm,
                                    "Plotter units to the millimetre (40: the HPGL unit of 0.025 mm; 1016 per inch "
                                    "is the same)")
                       ->capture_default_str());
    return command;
}

// The scale as a number; a text that is none, or no positive one, is refused as the fields are. A
// scale that a double holds only as zero or a subnormal would make every coordinate infinite.
double unitsPerMm(const std::string& text) {
    long double value = 0;
    const bool number = core::tryTextToNumber(text, value);
    const auto scale = static_cast<double>(value);
    if (!number || !(scale > 0) || !std::isnormal(scale))
        throw core::CommandError("--units-per-mm: '" + text + "' is not a positive number");
    return scale;
}

// Makes the output once check has found every typed value a number (else a usage error).
void run(int& exitCode, const CommonOptions& common, const std::function<void()>& check, const Generator& make) {
    if (!fieldsAreNumbers(check)) {
        exitCode = 2;
        return;
    }
    CliJob job(std::nullopt, std::nullopt);
    exitCode = runProgramCommand(common, job, make);
}

}  // namespace

void addHpglCommands(CLI::App& app, int& exitCode) {
    auto program = std::make_shared<HpglOptions>();
    CLI::App* hpgl = addPlotCommand(
        app, "hpgl", "Engraving program from an HPGL plot of any program (.plt, .hpgl, .hp)", "program", *program);
    addPathOptions(*hpgl, program->path);
    hpgl->callback([program, &exitCode] {
        core::HpglProgramParameters parameters;
        run(
            exitCode, program->common,
            [&] {
                parameters.path = core::checkedPathFields(program->path);
                parameters.path.machine = program->common.machine;
                parameters.unitsPerMm = unitsPerMm(program->unitsPerMm);
            },
            [&](const core::SourceList& source, core::ProgramText& text, CliJob& job) {
                core::makeHpglProgram(source, parameters, text, job);
            });
    });

    auto drawing = std::make_shared<HpglOptions>();
    addPlotCommand(app, "hpgl2dxf",
                   "DXF drawing (R12) of an HPGL plot of any program: its strokes as lines, its arcs and circles as "
                   "such",
                   "drawing", *drawing)
        ->callback([drawing, &exitCode] {
            double scale = 0;
            run(
                exitCode, drawing->common, [&] { scale = unitsPerMm(drawing->unitsPerMm); },
                [&](const core::SourceList& source, core::ProgramText& text, CliJob& job) {
                    core::convertHpglPlotToDxf(source, scale, text, job);
                });
        });
}

}  // namespace tornel::cli

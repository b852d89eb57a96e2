/*
 * Defines the tornel-cli subcommands plt, corel, dxf and rou, which each turn one source file into
 * a program. For plt, corel and dxf, addPathCommand registers the common options and the feed,
 * safe-Z and depth boxes. Its callback then checks the typed values, stores a usage error as exit
 * code 2, and runs the generator through runProgramCommand. Extra options are added afterwards
 * through get_subcommand. Their own values are checked in checkMore, inside the same check as the
 * common fields.
 */
#include "cli/vector_commands.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <CLI/CLI.hpp>

#include "cli/program_command.h"
#include "drill/taberu_program.h"
#include "dxf/dxf_milling_program.h"
#include "plot/corel_plot_program.h"
#include "plot/sprint_plot_program.h"
#include "settings/main_form_fields.h"

namespace tornel::cli {
namespace {

// Option storage for one path subcommand. It is held by shared_ptr because the callback and any
// extra option lambdas outlive the function that registers them.
template <typename Parameters>
struct PathOptions {
    CommonOptions common;
    Parameters parameters;
};

// A router file sets no height: the main window's safe height comes before its first move, and
// starts from the window's own.
struct TaberuOptions {
    CommonOptions common;
    core::MainFormFields fields;
};

// A subcommand whose program needs only the source file and its parameters; checkMore checks and
// takes what its own options add to them, as the common fields are checked.
template <typename Options, typename Make>
void addPathCommand(
    CLI::App& app, int& exitCode, const char* name, const char* description, const char* inputDescription,
    std::shared_ptr<Options> options, Make make, std::function<void()> checkMore = [] {}) {
    CLI::App* command = app.add_subcommand(name, description);
    addCommonOptions(*command, options->common, inputDescription);
    addPathOptions(*command, options->parameters);
    // exitCode is captured by reference, so it must outlive the parse that runs this callback.
    command->callback([options, make, checkMore, &exitCode] {
        core::PathParameters& fields = options->parameters;
        // The machine is copied into the parameters before the check, so the checked fields and
        // make both see the --machine given.
        fields.machine = options->common.machine;
        if (!fieldsAreNumbers([&] {
                // fields refers to options->parameters, so make below receives the checked values,
                // not the raw ones.
                fields = core::checkedPathFields(fields);
                checkMore();
            })) {
            // A value that fails the check is a usage error (exit 2), reported before any file is
            // read or written.
            exitCode = 2;
            return;
        }
        CliJob job(std::nullopt, std::nullopt);
        exitCode = runProgramCommand(options->common, job,
                                     [&](const core::SourceList& source, core::ProgramText& program, CliJob& j) {
                                         make(source, options->parameters, program, j);
                                     });
    });
}

}  // namespace

void addPathOptions(CLI::App& command, core::PathParameters& p) {
    // Each of these texts is copied into the program, so each refuses a line break or other
    // control character.
    for (CLI::Option* text : {
             command.add_option("--feed", p.feed, "Feed after \"G1 F\", as typed into the main window")
                 ->capture_default_str(),
             command.add_option("--safe-z", p.safeZ, "Safe Z height")->capture_default_str(),
             command.add_option("--depth", p.depth, "Cutting depth Z")->capture_default_str(),
         })
        requireOneLine(text);
}

void addSprintPlotCommand(CLI::App& app, int& exitCode) {
    auto options = std::make_shared<PathOptions<core::SprintPlotParameters>>();
    // The diameter is kept as text so that checkMore checks it after parsing, as the common fields
    // are checked.
    auto toolDiameter = std::make_shared<std::string>();
    addPathCommand(
        app, exitCode, "plt", "Engraving program from a SprintLayout HPGL plot (.plt)", "HPGL plot file", options,
        [](const core::SourceList& source, const core::SprintPlotParameters& p, core::ProgramText& program,
           core::Job& job) { core::makeSprintPlotProgram(source, p, program, job); },
        [options, toolDiameter] {
            options->parameters.outlineOffsetDiameter = core::checkedToolDiameter(*toolDiameter);
        });
    // The subcommand already exists, so its extra options are added to the same App that
    // addPathCommand made.
    CLI::App* command = app.get_subcommand("plt");
    CLI::Option* g42 = command->add_flag("--g42", options->parameters.boardContour,
                                         "Board contour: cutter radius compensation (\"G42 D1\" ... \"G40\")");
    // needs(g42) makes CLI11 refuse --tool-diameter given without --g42.
    requireOneLine(command
                       ->add_option("--tool-diameter", *toolDiameter,
                                    "With --g42: the board outline cut with the tool offset by half this diameter "
                                    "(mm) in the program itself, for a controller without cutter radius "
                                    "compensation, instead of \"G42 D1\" ... \"G40\"")
                       ->needs(g42));
}

void addCorelPlotCommand(CLI::App& app, int& exitCode) {
    addPathCommand(app, exitCode, "corel", "Program from a CorelDraw HPGL plot (.plt)", "HPGL plot file",
                   std::make_shared<PathOptions<core::CorelPlotParameters>>(),
                   [](const core::SourceList& source, const core::CorelPlotParameters& p, core::ProgramText& program,
                      core::Job& job) { core::makeCorelPlotProgram(source, p, program, job); });
}

void addDxfCommand(CLI::App& app, int& exitCode) {
    auto options = std::make_shared<PathOptions<core::DxfMillingParameters>>();
    // Filled when the command line is parsed, before the command's program is made.
    auto reading = std::make_shared<core::DxfMillingOptions>();
    addPathCommand(
        app, exitCode, "dxf", "Milling program from an AutoCAD 2000 DXF drawing (.dxf)", "DXF drawing", options,
        [reading](const core::SourceList& source, const core::DxfMillingParameters& p, core::ProgramText& program,
                  core::Job& job) { core::makeDxfProgram(source, p, *reading, program, job); });
    CLI::App* command = app.get_subcommand("dxf");
    // allow_extra_args(false) takes one value per --layer, so a following file name is not
    // swallowed, and take_all keeps every occurrence.
    command
        ->add_option("--layer", reading->onlyLayers,
                     "Mill only the entities on this layer (repeatable); all layers when not given")
        ->allow_extra_args(false)
        ->take_all();
    command
        ->add_option_function<std::string>(
            "--drawing-units",
            [reading](const std::string& word) {
                reading->unitWhenUnnamed = core::drawingUnitOfWord(word);
                // A word that names no unit is rejected during parsing, with the accepted words in
                // the message.
                if (!reading->unitWhenUnnamed)
                    throw CLI::ValidationError("--drawing-units", "'" + word + "' is not one of mm, inch, cm");
            },
            "Unit of a drawing whose header names none: mm, inch or cm")
        ->type_name("mm|inch|cm");
    command
        ->add_option("--chord-tolerance", reading->chordTolerance,
                     "How far the arcs and lines cut for ellipses and splines may stray from them, in mm")
        ->capture_default_str()
        ->check(CLI::Range(0.0001, 10.0));
}

void addTaberuCommand(CLI::App& app, int& exitCode) {
    auto options = std::make_shared<TaberuOptions>();
    CLI::App* command = app.add_subcommand("rou", "Program from a Taberu router file (.rou)");
    addCommonOptions(*command, options->common, "Taberu router file");
    requireOneLine(command->add_option("--safe-z", options->fields.safeZ, "Safe Z height, before the first move")
                       ->capture_default_str());
    command->callback([options, &exitCode] {
        std::string safeZ;
        // The safe height text is worked out and checked once, before the run, and is then passed
        // unchanged to makeTaberuProgram.
        if (!fieldsAreNumbers([&] { safeZ = core::taberuSafeZ(options->fields); })) {
            exitCode = 2;
            return;
        }
        CliJob job(std::nullopt, std::nullopt);
        exitCode = runProgramCommand(options->common, job,
                                     [&](const core::SourceList& source, core::ProgramText& program, CliJob& j) {
                                         // The machine is passed separately here, because the
                                         // router program takes no PathParameters.
                                         core::makeTaberuProgram(source, safeZ, program, j, options->common.machine);
                                     });
    });
}

}  // namespace tornel::cli

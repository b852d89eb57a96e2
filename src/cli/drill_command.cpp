/*
 * Registers the drill subcommand: CLI11 options fill a shared DrillOptions, and at callback time
 * the text fields and prompt answers are checked. A CliJob built from the answers then makes
 * either one drilling program through runProgramCommand or, with --split-tools, one program per
 * tool, each written to its own file. The exit code is 2 when a field is not a number or when
 * --split-tools has no file name to build on; otherwise it is whatever the run returns.
 */
#include "cli/drill_command.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <CLI/CLI.hpp>

#include "base/command_error.h"
#include "base/field_text.h"
#include "cli/drill_format_options.h"
#include "cli/program_command.h"
#include "cli/run_frame.h"
#include "cli/terminal_text.h"
#include "drill/drill_programs_per_tool.h"
#include "drill/excellon_drill.h"
#include "files/program_file.h"
#include "files/text_file.h"
#include "machine/machine_dialect.h"
#include "settings/main_form_fields.h"

namespace tornel::cli {
namespace {

struct DrillOptions {
    CommonOptions common;
    core::DrillParameters parameters;
    std::optional<std::string> speed, feed;
    bool noToolChangeMove = false;
    bool splitTools = false;
};

// One file per tool, named after -o. Every program is made before any file is written, so a file
// that cannot be read or a program that fails writes none; a name that would replace the drill
// file itself ends the run first. A file that cannot be written ends the run after the ones
// before it.
int runToolFiles(const DrillOptions& options, CliJob& job) {
    const std::string& input = options.common.inputPath;
    const std::string& base = options.common.outputPath;
    // An empty or "-" output means standard output, which cannot hold several files, so the run
    // stops with exit code 2 before any source is read.
    if (base.empty() || base == "-") {
        reportLine({input,
                    ": --split-tools writes one file per tool, which standard output cannot hold; name them "
                    "with -o FILE (board.nc gives board_T1.nc, board_T2.nc, ...)"});
        return 2;
    }
    return runInFrame<core::SourceList>(
        {{input}, {}}, job, readTextSource,
        [&](const std::vector<core::SourceList>& sources, RunOutput& output, CliJob& j) {
            // makeDrillProgramsPerTool returns one ToolProgram per tool, each pairing the tool
            // with its whole program text.
            const std::vector<core::ToolProgram> programs =
                core::makeDrillProgramsPerTool(sources.front(), options.parameters, j);
            std::vector<std::string> paths;
            for (const core::ToolProgram& made : programs) {
                paths.push_back(core::toolFileName(base, made.tool));
                if (namesTheSource(input, paths.back()))
                    throw core::OutputError(paths.back() + " is the source file itself; choose another output file");
            }
            // The programs are made with CR LF line ends; they are written as made when the
            // machine's dialect wants CR LF and rewritten to its line end otherwise.
            const std::string_view lineEnd = core::MachineDialect(options.common.machine).lineEnd();
            for (std::size_t i = 0; i < programs.size(); ++i) {
                const std::string& text = programs[i].program.text();
                writeOutputFile(paths[i],
                                lineEnd == core::kCrLf ? text : core::LineEndRewriter(lineEnd).rewrite(text));
                // Each path is printed as soon as its file is written, so a later failure still
                // leaves the files already written listed.
                output.print(paths[i] + "\n");
            }
        });
}

}  // namespace

void addDrillCommand(CLI::App& app, int& exitCode) {
    auto options = std::make_shared<DrillOptions>();
    CLI::App* command =
        app.add_subcommand("drill", "Drilling program with manual tool changes from an Excellon drill file (.drl)");
    addCommonOptions(*command, options->common, "Excellon drill file");
    core::DrillParameters& p = options->parameters;
    // requireOneLine limits each of these text options to a single line; capture_default_str shows
    // the parameter's current value as its default in help.
    for (CLI::Option* text : {
             command->add_option("--speed", options->speed,
                                 "Answer to every spindle speed prompt (default: Cancel, 30000)"),
             command->add_option("--feed", options->feed, "Answer to every feed prompt (default: Cancel, 800)"),
             command->add_option("--safe-z", p.safeZ, "Safe Z height, as typed into the main window")
                 ->capture_default_str(),
             command->add_option("--depth", p.drillDepth, "Drilling depth Z")->capture_default_str(),
             command->add_option("--start-z", p.startZ, "Height from which a hole is drilled at feed")
                 ->capture_default_str(),
             command->add_option("--tool-change-z", p.toolChangeZ, "Manual tool change height")->capture_default_str(),
             command->add_option("--m3-z", p.spindleOnZ, "Height at which the spindle starts (with --spindle-per-hole)")
                 ->capture_default_str(),
             command->add_option("--m5-z", p.spindleOffZ, "Height at which the spindle stops (with --spindle-per-hole)")
                 ->capture_default_str(),
         })
        requireOneLine(text);
    // Stored negated: the callback sets toolChangeMove to its inverse.
    command->add_flag("--no-tool-change-move", options->noToolChangeMove,
                      "Do not move to the tool change height around a tool change");
    command->add_flag("--spindle-per-hole", p.spindlePerHole, "Switch the spindle on and off at every hole");
    command->add_flag("--split-tools", options->splitTools,
                      "One whole program per tool, each in its own file named after -o with _T and the tool before "
                      "the extension (board.nc gives board_T1.nc, board_T2.nc, ...); prints the files written");
    addDrillFormatOptions(*command, p.format);
    command
        ->add_option_function<std::string>(
            "--order",
            [&p](const std::string& word) {
                // shortHoleOrderOfWord maps file or short to a bool and gives nothing for any
                // other word, which CLI11 then reports as a validation error.
                const std::optional<bool> shortOrder = core::shortHoleOrderOfWord(word);
                if (!shortOrder) throw CLI::ValidationError("--order", "'" + word + "' is not one of the choices");
                p.shortHoleOrder = *shortOrder;
            },
            "Order of each tool's holes: file (as the file lists them, the default) or short (the least rapid "
            "travel; the travel before and after is told on standard error)")
        ->type_name("file|short");
    command
        ->add_option_function<std::string>(
            "--slots",
            [&p](const std::string& word) {
                // Same pattern for slots: an unknown word is rejected during parsing, before the
                // callback runs.
                const std::optional<core::SlotHandling> slots = core::slotHandlingOfWord(word);
                if (!slots) throw CLI::ValidationError("--slots", "'" + word + "' is not one of the choices");
                p.slotHandling = *slots;
            },
            "Slots (G85, rout paths): skip (left out with a warning, the default) or mill (with the drill bit)")
        ->type_name("skip|mill");
    command->callback([options, &exitCode] {
        // Flags are final only after parsing, so the derived parameters are set here: the tool
        // change move from the negated flag and the machine from the common options.
        options->parameters.toolChangeMove = !options->noToolChangeMove;
        options->parameters.machine = options->common.machine;
        // The prompt answers go into the program as the typed fields do: checked before the run.
        auto checkAnswer = [](std::string_view name, std::optional<std::string>& answer) {
            // An absent answer stays absent and so still means Cancel.
            if (answer) answer = core::checkedFieldText(name, *answer);
        };
        // fieldsAreNumbers runs the checks and returns false when one rejects its text; the
        // checked fields replace the typed ones, so the program is made from the checked values.
        if (!fieldsAreNumbers([&] {
                options->parameters = core::checkedDrillFields(options->parameters);
                checkAnswer(core::mainFormFieldName(core::MainFormField::Feed), options->feed);
                checkAnswer("Spindle speed", options->speed);
            })) {
            exitCode = 2;
            return;
        }
        // The job is built after the checks so it receives the checked answers.
        CliJob job(options->speed, options->feed);
        // Split output takes its own path through runInFrame and never reaches runProgramCommand.
        if (options->splitTools) {
            exitCode = runToolFiles(*options, job);
            return;
        }
        // A single program, written by runProgramCommand to the output the common options name.
        exitCode = runProgramCommand(options->common, job,
                                     [&](const core::SourceList& source, core::ProgramText& program, CliJob& j) {
                                         core::makeDrillProgram(source, options->parameters, program, j);
                                     });
    });
}

}  // namespace tornel::cli

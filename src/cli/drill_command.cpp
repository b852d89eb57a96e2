#include "cli/drill_command.h"

#include <memory>
#include <optional>

#include <CLI/CLI.hpp>

#include "base/field_text.h"
#include "cli/drill_format_options.h"
#include "cli/program_command.h"
#include "drill/excellon_drill.h"
#include "settings/main_form_fields.h"

namespace tornel::cli {
namespace {

struct DrillOptions {
    CommonOptions common;
    core::DrillParameters parameters;
    std::optional<std::string> speed, feed;
    bool noToolChangeMove = false;
};

}  // namespace

void addDrillCommand(CLI::App& app, int& exitCode) {
    auto options = std::make_shared<DrillOptions>();
    CLI::App* command =
        app.add_subcommand("drill", "Drilling program with manual tool changes from an Excellon drill file (.drl)");
    addCommonOptions(*command, options->common, "Excellon drill file");
    core::DrillParameters& p = options->parameters;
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
    command->add_flag("--no-tool-change-move", options->noToolChangeMove,
                      "Do not move to the tool change height around a tool change");
    command->add_flag("--spindle-per-hole", p.spindlePerHole, "Switch the spindle on and off at every hole");
    addDrillFormatOptions(*command, p.format);
    command
        ->add_option_function<std::string>(
            "--order",
            [&p](const std::string& word) {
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
                const std::optional<core::SlotHandling> slots = core::slotHandlingOfWord(word);
                if (!slots) throw CLI::ValidationError("--slots", "'" + word + "' is not one of the choices");
                p.slotHandling = *slots;
            },
            "Slots (G85, rout paths): skip (left out with a warning, the default) or mill (with the drill bit)")
        ->type_name("skip|mill");
    command->callback([options, &exitCode] {
        options->parameters.toolChangeMove = !options->noToolChangeMove;
        options->parameters.machine = options->common.machine;
        // The prompt answers go into the program as the typed fields do: checked before the run.
        auto checkAnswer = [](std::string_view name, std::optional<std::string>& answer) {
            if (answer) answer = core::checkedFieldText(name, *answer);
        };
        if (!fieldsAreNumbers([&] {
                options->parameters = core::checkedDrillFields(options->parameters);
                checkAnswer(core::mainFormFieldName(core::MainFormField::Feed), options->feed);
                checkAnswer("Spindle speed", options->speed);
            })) {
            exitCode = 2;
            return;
        }
        CliJob job(options->speed, options->feed);
        exitCode = runProgramCommand(options->common, job,
                                     [&](const core::SourceList& source, core::ProgramText& program, CliJob& j) {
                                         core::makeDrillProgram(source, options->parameters, program, j);
                                     });
    });
}

}  // namespace tornel::cli

/*
 * Provides the option helpers and run entry points that the CLI's program commands share.
 * addCommonOptions adds the required input and -o, and adds --machine only for a program output.
 * requireFileName and requireOneLine attach CLI11 validators that return an error text, or an
 * empty string for success. fieldsAreNumbers runs a field check and reports its CommandError,
 * leaving the exit code to the caller. Both runProgramCommand overloads end in runInFrame with
 * text sources. The single-file one adapts its generator to the list form and takes the line end
 * from the machine.
 */
#include "cli/program_command.h"

#include <CLI/CLI.hpp>

#include "base/command_error.h"
#include "cli/run_frame.h"
#include "cli/terminal_text.h"
#include "machine/machine_dialect.h"

namespace tornel::cli {

namespace {

// A value copied into a program line: a line break in it would split one line of the program in
// two, and other control characters have no place in a G-code word either.
std::string oneLineValue(const std::string& value) {
    // Any byte below 0x20, or DEL (0x7F), is refused: "1\n2" fails at the newline. Bytes from 0x80
    // up, as in Windows-1251 text, pass.
    for (char c : value) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F) return "holds a line break or another control character";
    }
    return {};
}

// An empty -o would name no file at all; standard output is had by leaving -o out.
std::string fileName(const std::string& value) {
    return value.empty() ? "is empty: name a file, or leave -o out for standard output" : std::string();
}

}  // namespace

void addCommonOptions(CLI::App& command, CommonOptions& options, const std::string& inputDescription,
                      const std::string& what) {
    command.add_option("FILE", options.inputPath, inputDescription)->required();
    addOutputOption(command, options.outputPath, what);
    // Only a program output chooses a machine; drawings, surfaces and point lists get no
    // --machine.
    if (what == "program") addMachineOption(command, options.machine);
}

void addMachineOption(CLI::App& command, core::MachineKind& machine) {
    command
        .add_option_function<std::string>(
            "--machine",
            [&machine](const std::string& word) {
                // An unknown name throws before machine is assigned, so it keeps its previous
                // value.
                const std::optional<core::MachineKind> named = core::machineNamed(word);
                if (!named) throw CLI::ValidationError("--machine", "'" + word + "' is not one of the choices");
                machine = *named;
            },
            "Controller the program is written for: mach3 (the default), grbl (no \"%\", a pause for a tool "
            "change, no cutter compensation, ASCII comments) or linuxcnc (its manual tool change and messages)")
        ->type_name("mach3|grbl|linuxcnc");
}

void addOutputOption(CLI::App& command, std::string& outputPath, const std::string& what) {
    requireFileName(command.add_option("-o,--output", outputPath,
                                       "Write the " + what +
                                           " to this file exactly (no extension added); without it the " + what +
                                           " goes to standard output. It may not be a source file itself"));
}

// CLI11 takes the validator's empty string as success and any other text as the error message.
void requireFileName(CLI::Option* option) { option->check(CLI::Validator(fileName, "", "file name")); }

void requireOneLine(CLI::Option* option) { option->check(CLI::Validator(oneLineValue, "", "one line")); }

bool fieldsAreNumbers(const std::function<void()>& check) {
    try {
        check();
        return true;
    } catch (const core::CommandError& error) {
        // false tells the caller not to run the command; hpgl_commands' run then sets exit code 2.
        reportLine({core::shownMessage(error.message())});
        return false;
    }
}

int runProgramCommand(const std::vector<std::string>& inputPaths, const std::string& outputPath, CliJob& job,
                      const SourcesGenerator& generate, std::string_view lineEnd) {
    RunPaths paths{inputPaths, outputPath};
    paths.lineEnd = lineEnd;
    return runInFrame<core::SourceList>(paths, job, readTextSource,
                                        [&generate](const std::vector<core::SourceList>& sources, RunOutput& output,
                                                    CliJob& j) { generate(sources, output.text(), j); });
}

int runProgramCommand(const CommonOptions& options, CliJob& job, const Generator& generate) {
    // The one input becomes a one-element list, so sources.front() is that file's text.
    return runProgramCommand({options.inputPath}, options.outputPath, job,
                             [&generate](const std::vector<core::SourceList>& sources, core::ProgramText& program,
                                         CliJob& j) { generate(sources.front(), program, j); },
                             core::MachineDialect(options.machine).lineEnd());
}

}  // namespace tornel::cli

#include "cli/program_command.h"

#include <cstdio>
#include <iostream>
#include <optional>

#include <CLI/CLI.hpp>

#include "app/text_file.h"
#include "gcode/command_error.h"

namespace tornel::cli {

void addCommonOptions(CLI::App& command, CommonOptions& options, const std::string& inputDescription) {
    command.add_option("FILE", options.inputPath, inputDescription)->required();
    command.add_option("-o,--output", options.outputPath,
                       "Write the program to this file exactly (no extension added); without it the program "
                       "goes to standard output");
}

int runProgramCommand(const CommonOptions& options, CliJob& job, const Generator& generate) {
    core::SourceList source;
    try {
        source = core::SourceList::fromBytes(core::readFileBytes(options.inputPath));
    } catch (const core::CommandError& error) {
        std::cerr << options.inputPath << ": " << core::shownMessage(error.message()) << '\n';
        return 1;
    }

    // With an output file the program goes there as it is made; standard output gets it only
    // once the command has succeeded, so a failure never writes half a program.
    core::ProgramText program;
    std::optional<core::AtomicFile> output;
    try {
        if (!options.outputPath.empty()) {
            output.emplace(options.outputPath);
            program.spillTo([&output](std::string_view text) { output->write(text); });
        }
        try {
            generate(source, program, job);
        } catch (const core::CommandError& error) {
            std::cerr << options.inputPath << ':' << job.currentLine() << ": " << core::shownMessage(error.message()) << '\n';
            return 1;
        }
        if (output) {
            program.flushSpill();
            output->commit();
            return 0;
        }
    } catch (const core::CommandError& error) {
        std::cerr << core::shownMessage(error.message()) << '\n';
        return 1;
    }

    const std::string& text = program.text();
    if (std::fwrite(text.data(), 1, text.size(), stdout) != text.size() || std::fflush(stdout) != 0) {
        std::cerr << "Unable to write to standard output\n";
        return 1;
    }
    return 0;
}

}  // namespace tornel::cli

#include "cli/program_command.h"

#include <cstdio>
#include <iostream>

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
        std::cerr << options.inputPath << ": " << error.message() << '\n';
        return 1;
    }

    core::ProgramText program;
    try {
        generate(source, program, job);
    } catch (const core::CommandError& error) {
        std::cerr << options.inputPath << ':' << job.currentLine() << ": " << error.message() << '\n';
        return 1;
    }

    if (options.outputPath.empty()) {
        const std::string& text = program.text();
        if (std::fwrite(text.data(), 1, text.size(), stdout) != text.size() || std::fflush(stdout) != 0) {
            std::cerr << "Unable to write to standard output\n";
            return 1;
        }
        return 0;
    }
    try {
        core::writeFileAtomically(options.outputPath, program.text());
    } catch (const core::CommandError& error) {
        std::cerr << error.message() << '\n';
        return 1;
    }
    return 0;
}

}  // namespace tornel::cli

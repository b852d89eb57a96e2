#include "cli/program_command.h"

#include <cstdio>
#include <iostream>
#include <optional>
#include <stdexcept>

#include <CLI/CLI.hpp>

#include "files/text_file.h"
#include "gcode/command_error.h"

namespace tornel::cli {

void addCommonOptions(CLI::App& command, CommonOptions& options, const std::string& inputDescription) {
    command.add_option("FILE", options.inputPath, inputDescription)->required();
    command.add_option("-o,--output", options.outputPath,
                       "Write the program to this file exactly (no extension added); without it the program "
                       "goes to standard output");
}

namespace {

// A failed write to the output file, told apart from the command's own errors so that it is not
// reported at the source line that happened to be read at the time.
class OutputFailed : public std::runtime_error {
public:
    explicit OutputFailed(const std::string& message) : std::runtime_error(message) {}
};

void reportPlain(std::string_view message) { std::cerr << core::shownMessage(message) << '\n'; }

}  // namespace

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
        if (!options.outputPath.empty()) output.emplace(options.outputPath);
    } catch (const core::CommandError& error) {
        reportPlain(error.message());
        return 1;
    }
    if (output) {
        program.spillTo([&output](std::string_view text) {
            try {
                output->write(text);
            } catch (const core::CommandError& error) {
                throw OutputFailed(error.message());
            }
        });
    }

    try {
        generate(source, program, job);
    } catch (const OutputFailed& failure) {
        reportPlain(failure.what());
        return 1;
    } catch (const core::CommandError& error) {
        std::cerr << options.inputPath << ':' << job.currentLine() << ": " << core::shownMessage(error.message())
                  << '\n';
        return 1;
    }

    if (output) {
        try {
            program.flushSpill();
            output->commit();
        } catch (const OutputFailed& failure) {
            reportPlain(failure.what());
            return 1;
        } catch (const core::CommandError& error) {
            reportPlain(error.message());
            return 1;
        }
        return 0;
    }

    const std::string& text = program.text();
    if (std::fwrite(text.data(), 1, text.size(), stdout) != text.size() || std::fflush(stdout) != 0) {
        reportPlain("Unable to write to standard output");
        return 1;
    }
    return 0;
}

}  // namespace tornel::cli

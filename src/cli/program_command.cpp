#include "cli/program_command.h"

#include <sys/stat.h>

#include <cstdio>
#include <initializer_list>
#include <new>
#include <optional>
#include <stdexcept>

#include <CLI/CLI.hpp>

#include "base/command_error.h"
#include "cli/stop_signals.h"
#include "cli/terminal_text.h"
#include "files/text_file.h"

namespace tornel::cli {

namespace {

// A value copied into a program line: a line break in it would split one line of the program in
// two, and other control characters have no place in a G-code word either.
std::string oneLineValue(const std::string& value) {
    for (char c : value) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F) return "holds a line break or another control character";
    }
    return {};
}

}  // namespace

void addCommonOptions(CLI::App& command, CommonOptions& options, const std::string& inputDescription,
                      const std::string& what) {
    command.add_option("FILE", options.inputPath, inputDescription)->required();
    addOutputOption(command, options.outputPath, what);
}

void addOutputOption(CLI::App& command, std::string& outputPath, const std::string& what) {
    command.add_option("-o,--output", outputPath,
                       "Write the " + what + " to this file exactly (no extension added); without it the " + what +
                           " goes to standard output. It may not be a source file itself");
}

void requireOneLine(CLI::Option* option) { option->check(CLI::Validator(oneLineValue, "", "one line")); }

void spillProgramTo(core::ProgramText& program, core::AtomicFile& output) {
    program.spillTo([&output](std::string_view text) {
        try {
            output.write(text);
        } catch (const core::CommandError& error) {
            throw OutputFailed(error.message());
        }
    });
}

namespace {

// One line on standard error, its pieces escaped for the terminal.
void report(std::initializer_list<std::string_view> pieces) {
    for (std::string_view piece : pieces) writeForTerminal(stderr, piece);
    std::fputc('\n', stderr);
}

// A message of the system (a path, a reason): its bytes are already in the terminal's encoding.
void reportSystem(std::string_view message) { report({core::shownMessage(message)}); }

}  // namespace

bool fieldsAreNumbers(const std::function<void()>& check) {
    try {
        check();
        return true;
    } catch (const core::CommandError& error) {
        report({core::shownMessage(error.message())});
        return false;
    }
}

namespace {

// While it lives, a stopping signal removes the output's temporary file.
class TemporaryRemovedOnStop {
public:
    ~TemporaryRemovedOnStop() { forgetRemoveOnStop(); }
};

int runProgram(const std::vector<std::string>& inputs, const std::string& outputPath, CliJob& job,
               const SourcesGenerator& generate) {
    if (!outputPath.empty()) {
        for (const std::string& file : inputs) {
            if (namesTheSource(file, outputPath)) {
                report({file, ": -o ", outputPath, " is the source file itself; choose another output file"});
                return 2;
            }
        }
    }

    // The sources are read whole, and refused if one is no text, before any output file is touched.
    std::vector<core::SourceList> sources;
    sources.reserve(inputs.size());
    for (std::size_t i = 0; i < inputs.size(); ++i) {
        job.readSource(i);
        try {
            sources.push_back(core::SourceList::fromBytes(core::readFileBytes(inputs[i])));
        } catch (const core::CommandError& error) {
            report({inputs[i], ": ", core::shownMessage(error.message())});
            return 1;
        }
    }
    job.readSource(0);

    // With an output file the program goes there as it is made; standard output gets it only
    // once the command has succeeded, so a failure never writes half a program.
    core::ProgramText program;
    TemporaryRemovedOnStop removedOnStop;
    std::optional<core::AtomicFile> output;
    try {
        const StopSignalsHeld held;
        if (!outputPath.empty()) {
            output.emplace(outputPath);
            removeOnStop(output->temporaryPath());
        }
    } catch (const core::CommandError& error) {
        reportSystem(error.message());
        return 1;
    }
    if (output) {
        spillProgramTo(program, *output);
    }

    try {
        generate(sources, program, job);
    } catch (const OutputFailed& failure) {
        reportSystem(failure.what());
        return 1;
    } catch (const core::CommandError& error) {
        report({inputs[job.currentSource()], ":", std::to_string(job.currentLine()), ": ",
                programMessage(error.message())});
        return 1;
    }

    if (output) {
        try {
            program.flushSpill();
            output->commit();
        } catch (const OutputFailed& failure) {
            reportSystem(failure.what());
            return 1;
        } catch (const core::CommandError& error) {
            reportSystem(error.message());
            return 1;
        }
    } else {
        const std::string& text = program.text();
        if (std::fwrite(text.data(), 1, text.size(), stdout) != text.size() || std::fflush(stdout) != 0) {
            reportSystem("Unable to write to standard output");
            return 1;
        }
    }

    for (const CliJob::Warning& warning : job.warnings())
        report({inputs[warning.source], ": ", programMessage(warning.message)});
    return 0;
}

}  // namespace

int runProgramCommand(const std::vector<std::string>& inputPaths, const std::string& outputPath, CliJob& job,
                      const SourcesGenerator& generate) {
    // Memory runs out on a huge source or program only when the system limits it (ulimit -v, a
    // container): the run ends like any failed run, its temporary file removed on the way out.
    try {
        return runProgram(inputPaths, outputPath, job, generate);
    } catch (const std::bad_alloc&) {
        writeForTerminal(stderr, inputPaths[job.currentSource()]);
        std::fputs(": out of memory\n", stderr);
        return 1;
    } catch (const std::exception& error) {
        report({inputPaths[job.currentSource()], ": ", error.what()});
        return 1;
    }
}

int runProgramCommand(const CommonOptions& options, CliJob& job, const Generator& generate) {
    return runProgramCommand({options.inputPath}, options.outputPath, job,
                             [&generate](const std::vector<core::SourceList>& sources, core::ProgramText& program,
                                         CliJob& j) { generate(sources.front(), program, j); });
}

// -o naming the source file, by the same path, through a link or by another name of the same file:
// the program would replace the file it is made from.
bool namesTheSource(const std::string& inputPath, const std::string& outputPath) {
    struct stat input {};
    struct stat output {};
    if (::stat(inputPath.c_str(), &input) != 0 || ::stat(outputPath.c_str(), &output) != 0) return false;
    return S_ISREG(output.st_mode) && input.st_dev == output.st_dev && input.st_ino == output.st_ino;
}

}  // namespace tornel::cli

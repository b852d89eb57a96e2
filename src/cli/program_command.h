// What every subcommand shares: read the source file, run one core command, write the program
// to a file or to standard output, report a failure as FILE:LINE: message and the command's
// warnings as FILE: message.
#pragma once

#include <functional>
#include <string>

#include "cli/cli_job.h"
#include "files/source_list.h"
#include "gcode/program_text.h"

namespace CLI {
class App;
class Option;
}  // namespace CLI

namespace tornel::cli {

struct CommonOptions {
    std::string inputPath;
    std::string outputPath;  // empty: standard output
};

using Generator = std::function<void(const core::SourceList&, core::ProgramText&, CliJob&)>;

// Adds the input file argument and -o to a subcommand.
void addCommonOptions(CLI::App& command, CommonOptions& options, const std::string& inputDescription);

// Makes an option whose text is copied into the program refuse a line break or another control
// character: a usage error.
void requireOneLine(CLI::Option* option);

// Runs the generator on the input file; returns the process exit code: 0, also when the command
// warned (each warning is printed as FILE: message once the program is written), 1 for an
// error, 2 when -o names the source file itself.
int runProgramCommand(const CommonOptions& options, CliJob& job, const Generator& generate);

}  // namespace tornel::cli

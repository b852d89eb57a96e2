// What every subcommand shares: read the source file, run one core command, write the program
// to a file or to standard output, and report a failure as FILE:LINE: message.
#pragma once

#include <functional>
#include <string>

#include "files/source_list.h"
#include "cli/cli_job.h"
#include "gcode/program_text.h"

namespace CLI {
class App;
}

namespace tornel::cli {

struct CommonOptions {
    std::string inputPath;
    std::string outputPath;  // empty: standard output
};

using Generator = std::function<void(const core::SourceList&, core::ProgramText&, CliJob&)>;

// Adds the input file argument and -o to a subcommand.
void addCommonOptions(CLI::App& command, CommonOptions& options, const std::string& inputDescription);

// Runs the generator on the input file; returns the process exit code (0 or 1).
int runProgramCommand(const CommonOptions& options, CliJob& job, const Generator& generate);

}  // namespace tornel::cli

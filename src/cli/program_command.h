// What every subcommand shares: read the source files, run one core command, write the program
// (or drawing) to a file or to standard output, report a failure as FILE:LINE: message and the
// command's warnings as FILE: message.
#pragma once

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "base/program_text.h"
#include "cli/cli_job.h"
#include "files/source_list.h"
#include "files/text_file.h"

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
// A command made from several files gets their sources in the order of the command line.
using SourcesGenerator = std::function<void(const std::vector<core::SourceList>&, core::ProgramText&, CliJob&)>;

// Adds the input file argument and -o to a subcommand; what names the output in the help.
void addCommonOptions(CLI::App& command, CommonOptions& options, const std::string& inputDescription,
                      const std::string& what = "program");
// Adds -o alone; what names the output in the help ("program", "drawing").
void addOutputOption(CLI::App& command, std::string& outputPath, const std::string& what);

// Makes an option whose text is copied into the program refuse a line break or another control
// character: a usage error.
void requireOneLine(CLI::Option* option);

// Runs check over the typed option values a command copies into its program, before any file is
// read or written. A value that is no number is reported as check says it ("Safe Z: 'abc' is
// not a valid floating point value"), as the window's error box does: false, a usage error.
bool fieldsAreNumbers(const std::function<void()>& check);

// A failed write to the output file, told apart from the command's own errors so that it is not
// reported at the source line that happened to be read at the time.
class OutputFailed : public std::runtime_error {
public:
    explicit OutputFailed(const std::string& message) : std::runtime_error(message) {}
};

// Streams what the program text spills while a command runs into output; a failed write throws
// OutputFailed.
void spillProgramTo(core::ProgramText& program, core::AtomicFile& output);

// Whether outputPath names the file inputPath, by the same path, through a link or by another
// name of the same file: writing it would replace the source.
bool namesTheSource(const std::string& inputPath, const std::string& outputPath);

// Runs the generator on the input file; returns the process exit code: 0, also when the command
// warned (each warning is printed as FILE: message once the program is written), 1 for an
// error, 2 when -o names the source file itself.
int runProgramCommand(const CommonOptions& options, CliJob& job, const Generator& generate);
// The same for a command made from several files. -o may name none of them. The generator calls
// job.readSource(i) before it reads source i (source 0 is set before it starts), so that an error
// is reported at the line of the file that holds it and a warning names that file.
int runProgramCommand(const std::vector<std::string>& inputPaths, const std::string& outputPath, CliJob& job,
                      const SourcesGenerator& generate);

}  // namespace tornel::cli

// What the program and drawing subcommands share: the source file argument and -o, the checks of
// the typed values they copy into their output, and their run in the run frame.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "base/machine_kind.h"
#include "base/program_text.h"
#include "cli/cli_job.h"
#include "files/source_list.h"

namespace CLI {
class App;
class Option;
}  // namespace CLI

namespace tornel::cli {

struct CommonOptions {
    std::string inputPath;
    std::string outputPath;                                // empty: standard output
    core::MachineKind machine = core::MachineKind::Mach3;  // --machine, for the commands that make programs
};

using Generator = std::function<void(const core::SourceList&, core::ProgramText&, CliJob&)>;
// A command made from several files gets their sources in the order of the command line.
using SourcesGenerator = std::function<void(const std::vector<core::SourceList>&, core::ProgramText&, CliJob&)>;

// Adds the input file argument and -o to a subcommand; what names the output in the help. A
// command whose output is a "program" (what runs on a machine) gets --machine too.
void addCommonOptions(CLI::App& command, CommonOptions& options, const std::string& inputDescription,
                      const std::string& what = "program");
// Adds --machine: mach3, grbl or linuxcnc.
void addMachineOption(CLI::App& command, core::MachineKind& machine);
// Adds -o alone; what names the output in the help ("program", "drawing").
void addOutputOption(CLI::App& command, std::string& outputPath, const std::string& what);

// Makes -o refuse an empty name: a usage error.
void requireFileName(CLI::Option* option);

// Makes an option whose text is copied into the program refuse a line break or another control
// character: a usage error.
void requireOneLine(CLI::Option* option);

// Runs check over the typed option values a command copies into its program, before any file is
// read or written. A value that is no number is reported as check says it ("Safe Z: 'abc' is
// not a valid floating point value"), as the window's error box does: false, a usage error.
bool fieldsAreNumbers(const std::function<void()>& check);

// Runs the generator on the input file in the run frame; returns the process exit code: 0, also
// when the command warned (each warning is printed as FILE: message once the program is
// written), 1 for an error, 2 when -o names the source file itself.
int runProgramCommand(const CommonOptions& options, CliJob& job, const Generator& generate);
// The same for a command made from several files. -o may name none of them. An error names the
// file its place is in, and a warning the file whose lines were read last. The output's lines end
// in lineEnd.
int runProgramCommand(const std::vector<std::string>& inputPaths, const std::string& outputPath, CliJob& job,
                      const SourcesGenerator& generate, std::string_view lineEnd = "\r\n");

}  // namespace tornel::cli

// The frame every subcommand runs in: its sources read whole before anything is written; its
// output made under a temporary name beside -o, which a failure or a stopping signal removes and
// which is renamed over -o once the run has succeeded (without -o the output goes to standard
// output then, so a failure never writes half of it); and every failure and warning told on
// standard error: FILE:LINE: message where a source line is at fault, FILE: message for the rest
// of a source's failures and for warnings, the message alone for the output.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/program_text.h"
#include "cli/cli_job.h"
#include "cli/stop_signals.h"
#include "files/program_file.h"
#include "files/source_list.h"
#include "files/text_file.h"

namespace tornel::cli {

struct RunPaths {
    std::vector<std::string> sources;  // in the order of the command line
    std::string output;                // -o; empty: standard output
    // The refusal of an -o that names a source, after "SOURCE: -o OUTPUT ".
    std::string outputIsSource = "is the source file itself; choose another output file";
    // How the lines of the text end in the output: a GRBL program's in LF.
    std::string_view lineEnd = core::kCrLf;
};

// An output file made under a temporary name (core::AtomicFile) that a stopping signal removes
// from the moment it exists until it has been renamed over its path or removed.
class FileRemovedOnStop {
public:
    explicit FileRemovedOnStop(const std::string& path);  // throws OutputError
    FileRemovedOnStop(const FileRemovedOnStop&) = delete;
    FileRemovedOnStop& operator=(const FileRemovedOnStop&) = delete;

    core::AtomicFile& file() { return *file_; }

private:
    // Declared before the file, so that a signal forgets the temporary file only once it is gone.
    struct TemporaryForgotten {
        ~TemporaryForgotten() { forgetRemoveOnStop(); }
    } forgotten_;
    std::optional<core::AtomicFile> file_;
};

// Writes a whole file of a command that writes more than one (a program per tool) as -o is
// written: replaced at once, its temporary file removed by a stopping signal. Throws OutputError.
void writeOutputFile(const std::string& path, std::string_view bytes);

// Where a run's output goes, handed to the command that makes it.
class RunOutput {
public:
    // Opens the temporary file beside path, which a stopping signal then removes; nothing for an
    // empty path (standard output). Throws OutputError.
    explicit RunOutput(const std::string& path, std::string_view lineEnd = core::kCrLf);
    RunOutput(const RunOutput&) = delete;
    RunOutput& operator=(const RunOutput&) = delete;

    // The program, drawing or relief made: handed to the file as it grows, or kept for standard
    // output.
    core::ProgramText& text() { return text_; }
    // For a command whose -o takes no text (the viewer's picture): whether -o names a file, and
    // bytes written straight into it. Throws OutputError.
    bool hasFile() const { return file_.has_value(); }
    void writeFile(std::string_view bytes) { file_->file().write(bytes); }
    // Lines for standard output whatever -o names (the viewer's labels), printed after the text.
    void print(std::string_view lines) { printed_.append(lines); }

    // The run has succeeded: the rest of the text goes to the file, which replaces -o, or the
    // text goes to standard output; then the printed lines. Throws OutputError.
    void commit();

private:
    std::optional<FileRemovedOnStop> file_;
    std::optional<core::LineEndRewriter> lineEnds_;  // where the lines do not end in CR LF
    core::ProgramText text_;
    std::string printed_;
};

using ReadSources = std::function<void(const std::string& path)>;
using MakeOutput = std::function<void(RunOutput& output, CliJob& job)>;

// Refuses an -o that names a source (exit 2); reads every source with read, in order, before -o
// is touched; opens the output, runs make and commits the output; prints the warnings job kept.
// Returns the exit code: 0, also when the command warned, or 1 for a failure. A CommandError of
// read or make ends the run (an OutputError told as the output's failure), and so does memory
// that runs out.
int runInFrame(const RunPaths& paths, CliJob& job, const ReadSources& read, const MakeOutput& make);

// The same with the sources read into a list, in the order of the command line, that make is
// handed.
template <typename Source>
int runInFrame(const RunPaths& paths, CliJob& job, Source (*read)(const std::string& path),
               const std::function<void(const std::vector<Source>&, RunOutput&, CliJob&)>& make) {
    std::vector<Source> sources;
    sources.reserve(paths.sources.size());
    return runInFrame(
        paths, job, [&](const std::string& path) { sources.push_back(read(path)); },
        [&](RunOutput& output, CliJob& j) { make(sources, output, j); });
}

// Whether outputPath names the file at inputPath: by the same path, through a link or by another
// name of the same file.
bool namesTheSource(const std::string& inputPath, const std::string& outputPath);

// A text source: its lines, bytes unchanged. Throws CommandError for a file that cannot be read
// or is no text.
core::SourceList readTextSource(const std::string& path);

}  // namespace tornel::cli

#include "cli/run_frame.h"

#include <sys/stat.h>

#include <cstdio>
#include <new>
#include <stdexcept>

#include "base/command_error.h"
#include "cli/terminal_text.h"
#include "cli/waiting_notice.h"

namespace tornel::cli {

// -o naming the source file, by the same path, through a link or by another name of the same
// file: the output would replace the file it is made from.
bool namesTheSource(const std::string& inputPath, const std::string& outputPath) {
    struct stat input {};
    struct stat output {};
    if (::stat(inputPath.c_str(), &input) != 0 || ::stat(outputPath.c_str(), &output) != 0) return false;
    return S_ISREG(output.st_mode) && input.st_dev == output.st_dev && input.st_ino == output.st_ino;
}

namespace {

void writeToStandardOutput(std::string_view bytes) {
    if (std::fwrite(bytes.data(), 1, bytes.size(), stdout) != bytes.size() || std::fflush(stdout) != 0)
        throw core::OutputError("Unable to write to standard output");
}

// A message of the system (a path, a reason): its bytes are already in the terminal's encoding.
void reportSystem(std::string_view message) { reportLine({core::shownMessage(message)}); }

// SOURCE:LINE: message, or SOURCE: message for a failure of no line (a picture's).
void reportAtItsPlace(const RunPaths& paths, const core::CommandError& error) {
    const std::string& source = paths.sources[error.source()];
    const std::string message = programMessage(error.message());
    if (error.line() == 0)
        reportLine({source, ": ", message});
    else
        reportLine({source, ":", std::to_string(error.line()), ": ", message});
}

int runSteps(const RunPaths& paths, CliJob& job, const ReadSources& read, const MakeOutput& make) {
    job.nameSources(paths.sources);
    if (!paths.output.empty()) {
        for (const std::string& source : paths.sources) {
            if (namesTheSource(source, paths.output)) {
                reportLine({source, ": -o ", paths.output, " ", paths.outputIsSource});
                return 2;
            }
        }
    }

    for (std::size_t i = 0; i < paths.sources.size(); ++i) {
        job.startSource(i);
        try {
            read(paths.sources[i]);
        } catch (const core::CommandError& error) {
            reportLine({paths.sources[i], ": ", core::shownMessage(error.message())});
            return 1;
        }
    }
    job.startSource(0);

    std::optional<RunOutput> output;
    try {
        output.emplace(paths.output, paths.lineEnd);
    } catch (const core::CommandError& error) {
        reportSystem(error.message());
        return 1;
    }
    try {
        make(*output, job);
    } catch (const core::OutputError& error) {
        reportSystem(error.message());
        return 1;
    } catch (const core::CommandError& error) {
        reportAtItsPlace(paths, error);
        return 1;
    }
    try {
        output->commit();
    } catch (const core::CommandError& error) {
        reportSystem(error.message());
        return 1;
    }

    for (const CliJob::Warning& warning : job.warnings())
        reportLine({paths.sources[warning.source], ": ", programMessage(warning.message)});
    return 0;
}

}  // namespace

FileRemovedOnStop::FileRemovedOnStop(const std::string& path) {
    // Held while the file is made and its name recorded: a signal in between would not know it.
    const StopSignalsHeld held;
    file_.emplace(path);
    removeOnStop(file_->temporaryPath());
}

void writeOutputFile(const std::string& path, std::string_view bytes) {
    FileRemovedOnStop output(path);
    output.file().write(bytes);
    output.file().commit();
}

RunOutput::RunOutput(const std::string& path, std::string_view lineEnd) {
    if (lineEnd != core::kCrLf) lineEnds_.emplace(lineEnd);
    if (path.empty()) return;
    file_.emplace(path);
    text_.spillTo([this](std::string_view bytes) {
        if (lineEnds_)
            file_->file().write(lineEnds_->rewrite(bytes));
        else
            file_->file().write(bytes);
    });
}

void RunOutput::commit() {
    if (file_) {
        text_.flushSpill();
        file_->file().commit();
    } else {
        writeToStandardOutput(lineEnds_ ? lineEnds_->rewrite(text_.text()) : text_.text());
    }
    if (!printed_.empty()) writeToStandardOutput(printed_);
}

int runInFrame(const RunPaths& paths, CliJob& job, const ReadSources& read, const MakeOutput& make) {
    // Memory runs out on a huge source or output only when the system limits it (ulimit -v, a
    // container): the run ends like any failed run, its temporary file removed on the way out.
    try {
        return runSteps(paths, job, read, make);
    } catch (const std::bad_alloc&) {
        writeForTerminal(stderr, paths.sources[job.currentSource()]);
        std::fputs(": out of memory\n", stderr);
        return 1;
    } catch (const std::exception& error) {
        reportLine({paths.sources[job.currentSource()], ": ", error.what()});
        return 1;
    }
}

core::SourceList readTextSource(const std::string& path) {
    WaitingNotice notice(path);
    return core::SourceList::fromBytes(core::readFileBytes(path, [&notice] { notice.dataArrived(); }));
}

}  // namespace tornel::cli

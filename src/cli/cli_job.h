// The job of a batch run: prompts are answered from the command line by their kind, warnings
// are kept, with the source they are about, until the run has succeeded, and how a source is read
// is told on standard error at once.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "base/job.h"

namespace tornel::cli {

class CliJob : public core::Job {
public:
    // A warning with the index of the source that was being read when it came.
    struct Warning {
        std::size_t source;
        std::string message;
    };

    // Answers for the spindle speed and feed prompts; nothing means Cancel, as a user who only
    // presses Cancel gets the program's defaults.
    CliJob(std::optional<std::string> speedAnswer, std::optional<std::string> feedAnswer)
        : speedAnswer_(std::move(speedAnswer)), feedAnswer_(std::move(feedAnswer)) {}

    void startSource(std::size_t source) override { source_ = source; }
    std::optional<std::string> inputBox(core::PromptKind kind, std::string_view caption, std::string_view prompt,
                                        std::string_view initial) override;
    void warn(std::string_view message) override { warnings_.push_back({source_, std::string(message)}); }
    // "board.drl: read as inch, ...": the name of the source being read, as the command line gave
    // it, before the message.
    void inform(std::string_view message) override;

    // The names of the sources, in the order of the command line, that inform puts first.
    void nameSources(std::vector<std::string> names) { sourceNames_ = std::move(names); }

    // The source being read (0-based, in the order of the command line), for a failure that
    // carries no place of its own: memory that ran out.
    std::size_t currentSource() const { return source_; }
    // The warnings of the run in the order given, 8-bit program text.
    const std::vector<Warning>& warnings() const { return warnings_; }

private:
    std::optional<std::string> speedAnswer_, feedAnswer_;
    std::size_t source_ = 0;
    std::vector<Warning> warnings_;
    std::vector<std::string> sourceNames_;
};

}  // namespace tornel::cli

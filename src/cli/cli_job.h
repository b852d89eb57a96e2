// The job of a batch run: prompts are answered from the command line, the source and line being
// read are remembered so that an error can name them, and warnings are kept until the run has
// succeeded.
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

    void setProgress(int position) override;
    std::optional<std::string> inputBox(std::string_view caption, std::string_view prompt,
                                        std::string_view initial) override;
    void warn(std::string_view message) override { warnings_.push_back({source_, std::string(message)}); }

    // A command made from several files says which one it reads from now on (0-based, in the
    // order of the command line); the line count starts again.
    void readSource(std::size_t index) {
        source_ = index;
        currentLine_ = 0;
    }
    std::size_t currentSource() const { return source_; }
    // 1-based number of the source line being read when a command failed, 0 before the first.
    int currentLine() const { return currentLine_; }
    // The warnings of the run in the order given, 8-bit program text.
    const std::vector<Warning>& warnings() const { return warnings_; }

private:
    std::optional<std::string> speedAnswer_, feedAnswer_;
    std::size_t source_ = 0;
    int currentLine_ = 0;
    std::vector<Warning> warnings_;
};

}  // namespace tornel::cli

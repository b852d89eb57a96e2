// The job of a batch run: prompts are answered from the command line, the line being read is
// remembered so that an error can name it, and warnings are kept until the run has succeeded.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "gcode/job.h"

namespace tornel::cli {

class CliJob : public core::Job {
public:
    // Answers for the spindle speed and feed prompts; nothing means Cancel, as a user who only
    // presses Cancel gets the program's defaults.
    CliJob(std::optional<std::string> speedAnswer, std::optional<std::string> feedAnswer)
        : speedAnswer_(std::move(speedAnswer)), feedAnswer_(std::move(feedAnswer)) {}

    void setProgress(int position) override;
    std::optional<std::string> inputBox(std::string_view caption, std::string_view prompt,
                                        std::string_view initial) override;
    void warn(std::string_view message) override { warnings_.emplace_back(message); }

    // 1-based number of the source line being read when a command failed, 0 before the first.
    int currentLine() const { return currentLine_; }
    // The warnings of the run in the order given, 8-bit program text.
    const std::vector<std::string>& warnings() const { return warnings_; }

private:
    std::optional<std::string> speedAnswer_, feedAnswer_;
    int currentLine_ = 0;
    std::vector<std::string> warnings_;
};

}  // namespace tornel::cli

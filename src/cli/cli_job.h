// The job of a batch run: prompts are answered from the command line, and the line being read
// is remembered so that an error can name it.
#pragma once

#include <optional>
#include <string>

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

    // 1-based number of the source line being read when a command failed, 0 before the first.
    int currentLine() const { return currentLine_; }

private:
    std::optional<std::string> speedAnswer_, feedAnswer_;
    int currentLine_ = 0;
};

}  // namespace tornel::cli

#include "cli/cli_job.h"

#include "drill/drill_texts.h"

namespace tornel::cli {

// Only read after a failure, when the position is that of the line being read.
void CliJob::setProgress(int position) { currentLine_ = position + 1; }

std::optional<std::string> CliJob::inputBox(std::string_view caption, std::string_view, std::string_view) {
    if (caption == core::drill_texts::feedCaption()) return feedAnswer_;
    return speedAnswer_;
}

}  // namespace tornel::cli

/*
 * Answers prompts by their kind from the command-line values and reports informational messages on
 * standard error, prefixed with the current source's name when nameSources gave one for it.
 */
#include "cli/cli_job.h"

#include "cli/terminal_text.h"

namespace tornel::cli {

std::optional<std::string> CliJob::inputBox(core::PromptKind kind, std::string_view, std::string_view,
                                            std::string_view) {
    switch (kind) {
    case core::PromptKind::Feed:
        return feedAnswer_;
    case core::PromptKind::SpindleSpeed:
        return speedAnswer_;
    }
    // Any other kind gets no answer, which counts as Cancel.
    return std::nullopt;
}

void CliJob::inform(std::string_view message) {
    const std::string text = programMessage(message);
    if (source_ < sourceNames_.size())
        reportLine({sourceNames_[source_], ": ", text});
    else
        reportLine({text});
}

}  // namespace tornel::cli

#include "cli/cli_job.h"

namespace tornel::cli {

std::optional<std::string> CliJob::inputBox(core::PromptKind kind, std::string_view, std::string_view,
                                            std::string_view) {
    switch (kind) {
    case core::PromptKind::Feed:
        return feedAnswer_;
    case core::PromptKind::SpindleSpeed:
        return speedAnswer_;
    }
    return std::nullopt;
}

}  // namespace tornel::cli

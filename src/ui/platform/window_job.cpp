#include "platform/window_job.h"

#include <QProgressBar>
#include <algorithm>

#include "platform/code_page.h"
#include "platform/dialogs.h"
#include "platform/message_pump.h"

namespace tornel::platform {

namespace {

constexpr unsigned kCallsBetweenClockChecks = 256;
constexpr qint64 kBarIntervalMs = 30;

}  // namespace

void WindowJob::setProgressMax(int maximum) {
    // A range of 0 to 0 would turn Qt's bar into a busy indicator; an empty source shows an
    // empty bar instead.
    progressBar_.setRange(0, std::max(maximum, 1));
}

void WindowJob::setProgress(int position) {
    // The first and the last position (0 when a command ends) always reach the bar.
    const bool due = position == 0 || !sinceBarUpdate_.isValid() ||
                     (++callsSinceClockCheck_ >= kCallsBetweenClockChecks &&
                      (callsSinceClockCheck_ = 0, sinceBarUpdate_.elapsed() >= kBarIntervalMs));
    if (!due) return;
    progressBar_.setValue(position);  // repaints the bar itself, also where no messages run
    sinceBarUpdate_.start();
}

void WindowJob::yield() {
    pump_.letMessagesRun();
    if (cancelRequested_) throw CommandCancelled{};
}

std::optional<std::string> WindowJob::inputBox(core::PromptKind, std::string_view caption, std::string_view prompt,
                                               std::string_view initial) {
    std::optional<QString> answer =
        dialogs_.inputBox(fromCodePage(caption), fromCodePage(prompt), fromCodePage(initial));
    if (!answer) return std::nullopt;
    return toCodePage(*answer);
}

}  // namespace tornel::platform

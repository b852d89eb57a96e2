// A command's Job in a window: the progress bar moves, window messages run (throttled) and
// prompts are input boxes, with the core's 8-bit texts converted at this edge.
#pragma once

#include <QElapsedTimer>
#include <string>
#include <vector>

#include "base/job.h"

class QProgressBar;

namespace tornel::platform {

class Dialogs;
class MessagePump;

class WindowJob : public core::Job {
public:
    WindowJob(QProgressBar& progressBar, MessagePump& pump, Dialogs& dialogs)
        : progressBar_(progressBar), pump_(pump), dialogs_(dialogs) {}

    void setProgressMax(int maximum) override;
    void setProgress(int position) override;
    void yield() override;
    // A user reads the prompt: its kind is not needed.
    std::optional<std::string> inputBox(core::PromptKind kind, std::string_view caption, std::string_view prompt,
                                        std::string_view initial) override;
    // Kept until the command has ended: the window shows them together, in one box.
    void warn(std::string_view message) override { warnings_.emplace_back(message); }
    const std::vector<std::string>& warnings() const { return warnings_; }
    // How the source was read and what the short hole order saved, for the status bar.
    void inform(std::string_view message) override { informs_.emplace_back(message); }
    const std::vector<std::string>& informs() const { return informs_; }

private:
    QProgressBar& progressBar_;
    // The bar is redrawn at most every few milliseconds: a drawing of five million lines would
    // otherwise spend seconds in the bar, and the clock is read only every few hundred lines.
    QElapsedTimer sinceBarUpdate_;
    unsigned callsSinceClockCheck_ = 0;
    MessagePump& pump_;
    Dialogs& dialogs_;
    std::vector<std::string> warnings_;
    std::vector<std::string> informs_;
};

}  // namespace tornel::platform

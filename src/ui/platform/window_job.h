// A command's Job in a window: the progress bar moves, window messages run (throttled), prompts
// are input boxes, with the core's 8-bit texts converted at this edge, and a Cancel button can
// stop the command.
#pragma once

#include <QElapsedTimer>
#include <string>
#include <vector>

#include "base/job.h"

class QProgressBar;

namespace tornel::platform {

class Dialogs;
class MessagePump;

// Thrown out of a command by WindowJob::yield() once the user asked it to stop. It is no
// std::exception on purpose: no handler of command errors takes it for a failure to report, so it
// reaches the window that offered Cancel, which leaves everything as it was.
struct CommandCancelled {};

class WindowJob : public core::Job {
public:
    WindowJob(QProgressBar& progressBar, MessagePump& pump, Dialogs& dialogs)
        : progressBar_(progressBar), pump_(pump), dialogs_(dialogs) {}

    void setProgressMax(int maximum) override;
    void setProgress(int position) override;
    // Lets window messages run; when one of them asked to stop, throws CommandCancelled.
    void yield() override;
    // Asks the command to stop at its next yield(); a command that yields no more runs to its end.
    void requestCancel() { cancelRequested_ = true; }
    bool cancelRequested() const { return cancelRequested_; }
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
    bool cancelRequested_ = false;
};

}  // namespace tornel::platform

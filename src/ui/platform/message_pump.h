// Letting window messages run inside a long command, and the guard that keeps a second command
// from starting while one runs.
#pragma once

#include <QtGlobal>
#include <functional>

namespace tornel::platform {

class MessagePump {
public:
    // Milliseconds on a steady clock; tests hand in their own.
    using Clock = std::function<qint64()>;

    // Messages run at most once per this many milliseconds: a generator asks once per source
    // line, and a million passes of the message loop would cost more than the program itself.
    static constexpr qint64 kIntervalMs = 30;

    explicit MessagePump(Clock clock = {});

    // Runs the waiting window messages when kIntervalMs have passed since the last run.
    void letMessagesRun();
    // Runs them now, whatever the time.
    void letMessagesRunNow();

    bool commandRunning() const { return commandRunning_; }

    // Marks a command as running for its lifetime. While one runs, the messages still repaint
    // the windows and move the progress bar, but a second command is refused: its guard says
    // refused() and the handler returns at once.
    class CommandGuard {
    public:
        explicit CommandGuard(MessagePump& pump);
        ~CommandGuard();
        CommandGuard(const CommandGuard&) = delete;
        CommandGuard& operator=(const CommandGuard&) = delete;

        bool refused() const { return refused_; }

    private:
        MessagePump& pump_;
        bool refused_;
    };

private:
    Clock clock_;
    qint64 lastRun_ = 0;
    bool hasRun_ = false;
    bool commandRunning_ = false;
};

}  // namespace tornel::platform

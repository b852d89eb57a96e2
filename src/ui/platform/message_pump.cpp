/*
 * Runs waiting window messages at most every kIntervalMs by a replaceable clock, and marks a
 * running command so that a nested one is refused.
 */
#include "platform/message_pump.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <memory>

namespace tornel::platform {

MessagePump::MessagePump(Clock clock) : clock_(std::move(clock)) {
    if (!clock_) {
        auto timer = std::make_shared<QElapsedTimer>();
        timer->start();
        clock_ = [timer] { return timer->elapsed(); };
    }
}

void MessagePump::letMessagesRun() {
    qint64 now = clock_();
    // The first call always runs; a call at 120 ms after a run at 100 ms skips, since 20 < 30.
    if (hasRun_ && now - lastRun_ < kIntervalMs) return;
    letMessagesRunNow();
    lastRun_ = now;
}

void MessagePump::letMessagesRunNow() {
    hasRun_ = true;
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

MessagePump::CommandGuard::CommandGuard(MessagePump& pump) : pump_(pump), refused_(pump.commandRunning_) {
    pump_.commandRunning_ = true;
}

MessagePump::CommandGuard::~CommandGuard() {
    // Only the guard that set the flag clears it, so a refused guard leaves it set.
    if (!refused_) pump_.commandRunning_ = false;
}

}  // namespace tornel::platform

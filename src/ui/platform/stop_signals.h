// SIGTERM and SIGHUP (a logout, a kill) brought into the window message loop: the signal handler
// only writes a byte into a pipe, and a socket notifier reading that pipe tells the windows.
#pragma once

#include <QObject>
#include <QSocketNotifier>
#include <memory>

namespace tornel::platform {

// One at a time; while it lives, SIGTERM and SIGHUP no longer end the process at once.
class StopSignals : public QObject {
    Q_OBJECT
public:
    explicit StopSignals(QObject* parent = nullptr);
    ~StopSignals() override;  // the default actions come back

signals:
    void stopRequested();

private:
    void readPipe();

    std::unique_ptr<QSocketNotifier> notifier_;
};

}  // namespace tornel::platform

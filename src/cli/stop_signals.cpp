#include "cli/stop_signals.h"

#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstring>

namespace tornel::cli {
namespace {

constexpr int kStopSignals[] = {SIGINT, SIGTERM, SIGHUP};

// The handler may only call what is safe inside a signal handler: no allocation, so the name
// lives in a fixed buffer, written while the signals are held back.
char temporaryName[PATH_MAX];
volatile std::sig_atomic_t haveTemporary = 0;
bool handlersInstalled = false;

sigset_t stopSignalSet() {
    sigset_t set;
    sigemptyset(&set);
    for (int signal : kStopSignals) sigaddset(&set, signal);
    return set;
}

extern "C" void removeTemporaryAndStop(int signal) {
    const int savedErrno = errno;
    if (haveTemporary) ::unlink(temporaryName);
    // The default action ends the process as the signal meant, with the status the caller expects
    // (128 + signal in a shell), once this handler returns and the signal is let through again.
    struct sigaction fallback {};
    fallback.sa_handler = SIG_DFL;
    sigemptyset(&fallback.sa_mask);
    ::sigaction(signal, &fallback, nullptr);
    ::raise(signal);
    errno = savedErrno;
}

void installHandlers() {
    struct sigaction action {};
    action.sa_handler = removeTemporaryAndStop;
    action.sa_mask = stopSignalSet();
    for (int signal : kStopSignals) {
        struct sigaction current {};
        if (::sigaction(signal, nullptr, &current) != 0 || current.sa_handler == SIG_IGN) continue;
        ::sigaction(signal, &action, nullptr);
    }
    handlersInstalled = true;
}

}  // namespace

StopSignalsHeld::StopSignalsHeld() {
    const sigset_t set = stopSignalSet();
    ::sigprocmask(SIG_BLOCK, &set, &previous_);
}

StopSignalsHeld::~StopSignalsHeld() { ::sigprocmask(SIG_SETMASK, &previous_, nullptr); }

void removeOnStop(const std::string& path) {
    haveTemporary = 0;
    if (path.empty() || path.size() >= sizeof temporaryName) return;
    std::memcpy(temporaryName, path.c_str(), path.size() + 1);
    std::atomic_signal_fence(std::memory_order_seq_cst);  // the name is whole before it counts
    haveTemporary = 1;
    if (!handlersInstalled) installHandlers();
}

void forgetRemoveOnStop() { haveTemporary = 0; }

}  // namespace tornel::cli

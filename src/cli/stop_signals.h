// Ctrl-C, SIGTERM and SIGHUP in the middle of a run: the temporary file beside the output is
// removed before the process ends as the signal asks, so no half-written program stays behind
// and the old output is left as it was.
#pragma once

#include <csignal>
#include <string>

namespace tornel::cli {

// Holds the stopping signals back for its lifetime: while the temporary file is created and its
// name recorded, a signal would otherwise find a file that it does not know of.
class StopSignalsHeld {
public:
    StopSignalsHeld();
    ~StopSignalsHeld();
    StopSignalsHeld(const StopSignalsHeld&) = delete;
    StopSignalsHeld& operator=(const StopSignalsHeld&) = delete;

private:
    sigset_t previous_;
};

// Names the file that a stopping signal removes, and sets up the handlers the first time. A signal
// that the caller ignores (as nohup ignores SIGHUP) stays ignored. An empty path names none.
// Called while the signals are held (StopSignalsHeld).
void removeOnStop(const std::string& path);

// The file has been renamed over the output or removed: a signal no longer touches it.
void forgetRemoveOnStop();

}  // namespace tornel::cli

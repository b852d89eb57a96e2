// A source that is a FIFO keeps the run waiting, without a word, until a writer opens it and
// writes: on a terminal the user is told once what the run waits for.
#pragma once

#include <sys/types.h>

#include <string>

namespace tornel::cli {

// Whether a source of this file mode may keep the run waiting in a way worth telling: a FIFO,
// read while standard error is a terminal that someone watches.
bool tellsWaiting(bool standardErrorIsTerminal, mode_t sourceMode);

// Says "waiting for data on NAME…" on standard error once, when nothing has come from the source
// within kPatienceSeconds of its reading, where tellsWaiting holds. One at a time: it uses the alarm.
class WaitingNotice {
public:
    static constexpr unsigned kPatienceSeconds = 2;

    explicit WaitingNotice(const std::string& path);
    ~WaitingNotice() { dataArrived(); }
    WaitingNotice(const WaitingNotice&) = delete;
    WaitingNotice& operator=(const WaitingNotice&) = delete;

    // The first read of the source has returned: nothing more to say.
    void dataArrived();

private:
    bool armed_ = false;
};

}  // namespace tornel::cli

// The walk over the lines of a source that every reader makes: it owns the progress bar, lets
// window messages run between lines and gives an error raised while a line is read that line's
// place, so that nothing else has to remember which line was being read.
#pragma once

#include <cstddef>
#include <type_traits>

#include "base/command_error.h"
#include "base/job.h"

namespace tornel::core {

class LineLoop {
public:
    // Whether window messages run after each line. Some conversions never let them run: they
    // keep that, as the program always had it.
    enum class Messages { run, held };

    // The lines of the command's source number source: 0, or 1 for the drill file of a drawing
    // made of a plot and a drill file. The bar counts the lines of source 0; a later source is
    // read on the same bar.
    LineLoop(Job& job, std::size_t lineCount, Messages messages = Messages::run, std::size_t source = 0)
        : job_(job), lineCount_(lineCount), source_(source), letsMessagesRun_(messages == Messages::run) {}

    // Calls readLine(k) for each 0-based line index k in order, the bar at k while line k is read.
    // readLine may return false to end the walk after line k (a drawing's EOF). A CommandError
    // it raises leaves with this source and the 1-based line k + 1, unless the reader named a
    // line of its own first; an OutputError belongs to no line and leaves as it came.
    template <typename ReadLine>
    void run(ReadLine&& readLine) {
        if (source_ == 0) job_.setProgressMax(static_cast<int>(lineCount_));
        job_.startSource(source_);
        // Read once: a line takes a few nanoseconds, and these stay in registers then.
        Job& job = job_;
        const std::size_t count = lineCount_;
        const bool letsMessagesRun = letsMessagesRun_;
        placingErrors([&] {
            for (at_ = 0; at_ < count; ++at_) {
                job.setProgress(static_cast<int>(at_));
                if constexpr (std::is_same_v<decltype(readLine(at_)), bool>) {
                    if (!readLine(at_)) return;
                } else {
                    readLine(at_);
                }
                if (letsMessagesRun) job.yield();
            }
        });
    }

    // Within readLine, for a reader whose records take two lines (a DXF group code and its
    // value): moves on to the next line, the bar and the place of an error with it, and gives
    // its index; the walk goes on after it, and messages run once for both lines. False on the
    // last line, which has none after it.
    bool takeNextLine(std::size_t& index) {
        if (at_ + 1 >= lineCount_) return false;
        index = ++at_;
        job_.setProgress(static_cast<int>(at_));
        return true;
    }

    // Runs finish once the walk has ended, as a part of the last line read: what a reader does
    // when its list has ended (an entity a drawing cut short leaves open) fails at that line.
    template <typename Finish>
    void finishAtTheLastLine(Finish&& finish) {
        if (at_ == lineCount_ && at_ > 0) --at_;
        placingErrors(finish);
    }

private:
    template <typename Step>
    void placingErrors(Step&& step) {
        try {
            step();
        } catch (const OutputError&) {
            throw;
        } catch (CommandError& error) {
            error.placeIn(source_, at_ + 1);
            throw;
        }
    }

    Job& job_;
    std::size_t lineCount_;
    std::size_t source_;
    bool letsMessagesRun_;
    std::size_t at_ = 0;  // the index of the line being read
};

}  // namespace tornel::core

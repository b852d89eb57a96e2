// The line loop every reader walks its source in: the bar, the messages between lines, the end
// of a walk at a drawing's EOF, and the place an error raised at a line leaves with.
#include "base/line_loop.h"

#include <gtest/gtest.h>

#include <new>
#include <string>
#include <vector>

#include "base/command_error.h"
#include "support/program_lines.h"

namespace tornel::core {
namespace {

using testing::ScriptedJob;

// What a reader throws at the failing line.
enum class Thrown { Plain, WithItsOwnLine, Output };

// Each case names the source the loop reads, the 0-based line whose reader throws and what is
// thrown. It also gives the line and source the caught CommandError must report, where 1 is the
// source a drawing's drill file uses in these cases.
struct PlaceCase {
    const char* name;
    std::size_t source;
    std::size_t failingIndex;  // 0-based
    Thrown thrown;
    std::size_t line;  // expected, 1-based; 0 for none
    std::size_t placedSource;
};

// Shows the case name instead of the struct's bytes when a case fails.
void PrintTo(const PlaceCase& c, std::ostream* out) { *out << c.name; }

class LineLoopPlace : public ::testing::TestWithParam<PlaceCase> {};

TEST_P(LineLoopPlace, ErrorLeavesWithTheLineItWasRaisedAt) {
    const PlaceCase& c = GetParam();
    ScriptedJob job;
    try {
        LineLoop(job, 5, LineLoop::Messages::run, c.source).run([&](std::size_t k) {
            if (k != c.failingIndex) return;
            switch (c.thrown) {
            case Thrown::Plain:
                throw CommandError("bad");
            case Thrown::WithItsOwnLine: {
                // A DXF value converted once its entity has ended, lines after the value.
                CommandError error("bad");
                error.nameLine(2);
                throw error;
            }
            case Thrown::Output:
                throw OutputError("Cannot create file \"out.tap\". No space left on device");
            }
        });
        // Reached only if run() swallowed the error.
        FAIL() << "the error must leave the loop";
    } catch (const CommandError& error) {
        EXPECT_EQ(c.line, error.line());
        EXPECT_EQ(c.placedSource, error.source());
    }
}

INSTANTIATE_TEST_SUITE_P(Errors, LineLoopPlace,
                         ::testing::Values(PlaceCase{"FirstLine", 0, 0, Thrown::Plain, 1, 0},
                                           PlaceCase{"LastLine", 0, 4, Thrown::Plain, 5, 0},
                                           PlaceCase{"DrillFileOfADrawing", 1, 2, Thrown::Plain, 3, 1},
                                           PlaceCase{"LineTheReaderNamedIsKept", 0, 4, Thrown::WithItsOwnLine, 2, 0},
                                           PlaceCase{"LineTheReaderNamedTakesTheSource", 1, 4, Thrown::WithItsOwnLine,
                                                     2, 1},
                                           PlaceCase{"OutputFailureHasNoPlace", 1, 3, Thrown::Output, 0, 0}),
                         [](const ::testing::TestParamInfo<PlaceCase>& info) { return std::string(info.param.name); });

// Checks the order within one line. The bar is set to k before the reader runs, and job.yield runs
// after it returns, so while line k is read exactly k yields have happened.
TEST(LineLoop, ReadsEveryLineWithTheBarAtItAndMessagesAfterIt) {
    ScriptedJob job;
    std::vector<std::size_t> read;
    LineLoop(job, 3).run([&](std::size_t k) {
        EXPECT_EQ(static_cast<int>(k), job.progress.back()) << "the bar stands at a line while it is read";
        EXPECT_EQ(static_cast<int>(k), job.yields) << "messages run after a line, not before it";
        read.push_back(k);
    });
    EXPECT_EQ((std::vector<std::size_t>{0, 1, 2}), read);
    EXPECT_EQ(3, job.progressMax);
    // The loop leaves the bar at the last index; resetting it to 0 is the calling command's work,
    // as makeCorelPlotProgram does after its loop.
    EXPECT_EQ((std::vector<int>{0, 1, 2}), job.progress) << "the command puts the bar back at 0, not the loop";
    EXPECT_EQ(3, job.yields);
    // One entry is recorded per loop start; a loop built without a source argument announces
    // source 0.
    EXPECT_EQ((std::vector<std::size_t>{0}), job.sources);
}

// With held messages the bar still moves on every line, but yield is never called.
TEST(LineLoop, HeldMessagesNeverRun) {
    ScriptedJob job;
    LineLoop(job, 4, LineLoop::Messages::held).run([](std::size_t) {});
    EXPECT_EQ((std::vector<int>{0, 1, 2, 3}), job.progress);
    EXPECT_EQ(0, job.yields);
}

// The second loop, for source 1, leaves progressMax at the first loop's 5 and restarts its
// progress at 0. It records the switch to source 1.
TEST(LineLoop, ALaterSourceIsReadOnTheBarOfTheFirst) {
    ScriptedJob job;
    LineLoop(job, 5).run([](std::size_t) {});
    LineLoop(job, 2, LineLoop::Messages::held, 1).run([](std::size_t) {});
    EXPECT_EQ(5, job.progressMax) << "the drill file of a drawing keeps the plot's line count";
    EXPECT_EQ((std::vector<int>{0, 1, 2, 3, 4, 0, 1}), job.progress);
    EXPECT_EQ((std::vector<std::size_t>{0, 1}), job.sources) << "warnings after this name the drill file";
}

// A reader may return bool. False stops the walk right after that line and skips its yield, while
// readers returning nothing read every line.
TEST(LineLoop, ReaderThatReturnsFalseEndsTheWalkAtThatLine) {
    ScriptedJob job;
    std::vector<std::size_t> read;
    LineLoop(job, 5).run([&](std::size_t k) {
        read.push_back(k);
        return k != 1;  // line 2 holds the drawing's EOF
    });
    EXPECT_EQ((std::vector<std::size_t>{0, 1}), read);
    EXPECT_EQ((std::vector<int>{0, 1}), job.progress);
    EXPECT_EQ(1, job.yields) << "no messages run after the last line read";
}

// A DXF group code and its value: the reader takes the value's line within the same call.
TEST(LineLoop, ATakenLineMovesTheBarAndThePlaceOfAnError) {
    ScriptedJob job;
    LineLoop lines(job, 5, LineLoop::Messages::held);
    std::vector<std::size_t> taken;
    try {
        lines.run([&](std::size_t k) {
            std::size_t value = 0;
            EXPECT_TRUE(lines.takeNextLine(value));
            taken.push_back(value);
            EXPECT_EQ(k + 1, value);
            if (value == 3) throw CommandError("bad value");
        });
        FAIL() << "the error must leave the loop";
    } catch (const CommandError& error) {
        EXPECT_EQ(4u, error.line()) << "the value's line, not its code's";
    }
    EXPECT_EQ((std::vector<std::size_t>{1, 3}), taken);
    // Taken lines move the bar too. The throw at index 3 ends the walk, so index 4 never shows.
    EXPECT_EQ((std::vector<int>{0, 1, 2, 3}), job.progress) << "the bar stands at every line, taken or not";
}

// At the last line there is nothing to take. takeNextLine returns false and leaves value at 99.
TEST(LineLoop, NoLineToTakeAfterTheLast) {
    ScriptedJob job;
    LineLoop lines(job, 3, LineLoop::Messages::held);
    std::vector<bool> took;
    lines.run([&](std::size_t k) {
        if (k < 2) return true;
        std::size_t value = 99;
        took.push_back(lines.takeNextLine(value));
        EXPECT_EQ(99u, value) << "nothing is given";
        return false;
    });
    EXPECT_EQ(std::vector<bool>{false}, took);
    EXPECT_EQ((std::vector<int>{0, 1, 2}), job.progress);
}

// What a reader does once its list has ended (a polyline a drawing cut short leaves open) fails
// at the last line read: the list's last line, or the line the walk ended at.
struct FinishCase {
    // The loop is given source 1, so each finish error must also carry source 1.
    const char* name;
    std::size_t lineCount;
    std::size_t endsAt;  // the index whose reading ends the walk; lineCount for none
    std::size_t line;    // the line an error of the finish names
};

void PrintTo(const FinishCase& c, std::ostream* out) { *out << c.name; }

class LineLoopFinish : public ::testing::TestWithParam<FinishCase> {};

TEST_P(LineLoopFinish, FailsAtTheLastLineRead) {
    const FinishCase& c = GetParam();
    ScriptedJob job;
    LineLoop lines(job, c.lineCount, LineLoop::Messages::held, 1);
    lines.run([&](std::size_t k) { return k != c.endsAt; });
    try {
        lines.finishAtTheLastLine([] { throw CommandError("too large"); });
        FAIL() << "the error must leave the finish";
    } catch (const CommandError& error) {
        EXPECT_EQ(c.line, error.line());
        EXPECT_EQ(1u, error.source());
    }
}

INSTANTIATE_TEST_SUITE_P(Ends, LineLoopFinish,
                         ::testing::Values(FinishCase{"ListRunsOut", 5, 5, 5}, FinishCase{"EndOfFileLine", 5, 2, 3},
                                           FinishCase{"EndOfFileOnTheLastLine", 5, 4, 5}),
                         [](const ::testing::TestParamInfo<FinishCase>& info) { return std::string(info.param.name); });

// A NumberConversionError leaves with its own type. The bar stays at index 2, and only the two
// finished lines yielded.
TEST(LineLoop, FailureLeavesTheBarAtTheFailingLine) {
    ScriptedJob job;
    EXPECT_THROW(LineLoop(job, 5).run([](std::size_t k) {
        if (k == 2) throw NumberConversionError("12,5");
    }),
                 NumberConversionError);
    EXPECT_EQ((std::vector<int>{0, 1, 2}), job.progress);
    EXPECT_EQ(2, job.yields) << "messages ran after each finished line only";
}

// bad_alloc is not turned into a CommandError; it leaves run() as the same type.
TEST(LineLoop, MemoryThatRunsOutLeavesAsItCame) {
    ScriptedJob job;
    EXPECT_THROW(LineLoop(job, 3).run([](std::size_t k) {
        if (k == 1) throw std::bad_alloc();
    }),
                 std::bad_alloc);
}

}  // namespace
}  // namespace tornel::core

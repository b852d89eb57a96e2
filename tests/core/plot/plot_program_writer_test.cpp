// The tool follows the pen whatever a reader reports: a move is preceded by the lift or the plunge
// it needs when the heights written so far leave the tool elsewhere (or nowhere known yet); a
// plunge is written only for a cut, and the program ends lifted.
#include "plot/plot_program_writer.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "support/program_lines.h"

namespace tornel::core {
namespace {

using Lines = std::vector<std::string>;

// One call on the writer: the heights of pen letters (in a line without a move, or before the
// line's move), a move with a pen, or the lift before the closing lines.
struct Step {
    enum { heights, heightsBeforeMove, move, end } kind;
    PenLetters letters;
    int pen;
};

Step heightsOf(bool down, bool up, int endState) { return {Step::heights, {down, up, endState}, 0}; }
Step heightsBeforeMove(bool down, bool up, int endState) { return {Step::heightsBeforeMove, {down, up, endState}, 0}; }
Step moveWith(int pen) { return {Step::move, {}, pen}; }
const Step kEnd = {Step::end, {}, 0};

struct WriterCase {
    const char* name;
    std::vector<Step> steps;
    Lines lines;
};

void PrintTo(const WriterCase& c, std::ostream* os) { *os << c.name; }

class PlotProgramWriterSteps : public ::testing::TestWithParam<WriterCase> {};

TEST_P(PlotProgramWriterSteps, WriteTheHeightsEachMoveNeeds) {
    ProgramText program;
    PlotProgramWriter writer(program, PathParameters{"1000", "2", "-1"}, PlotScale::plain);
    PlotReaderState point;
    point.xText = "1000";
    point.yText = "2000";
    writer.takePoint(point);
    for (const Step& step : GetParam().steps) {
        switch (step.kind) {
        case Step::heights:
            writer.writeHeights(step.letters);
            break;
        case Step::heightsBeforeMove:
            writer.writeHeights(step.letters, true);
            break;
        case Step::move:
            writer.writeMove(step.pen);
            break;
        case Step::end:
            writer.liftBeforeEnd();
            break;
        }
    }
    EXPECT_EQ(GetParam().lines, testing::programLines(program));
}

const WriterCase kCases[] = {
    {"CutBeforeAnyHeightPlungesFirst", {moveWith(1)}, {"G1 Z-1", "G1 X25.4 Y50.8"}},
    {"TravelBeforeAnyHeightLiftsFirst", {moveWith(0)}, {"G0 Z2", "G0 X25.4 Y50.8"}},
    {"APlungeThatNoCutFollowsIsDropped", {heightsOf(true, false, 1), moveWith(0)}, {"G0 Z2", "G0 X25.4 Y50.8"}},
    {"CutAfterALiftPlungesFirst", {heightsOf(false, true, 0), moveWith(1)}, {"G0 Z2", "G1 Z-1", "G1 X25.4 Y50.8"}},
    {"MovesAsThePenLeftTheToolNeedNothing",
     {heightsOf(false, true, 0), moveWith(0), heightsOf(true, false, 1), moveWith(1), moveWith(1)},
     {"G0 Z2", "G0 X25.4 Y50.8", "G1 Z-1", "G1 X25.4 Y50.8", "G1 X25.4 Y50.8"}},
    {"BothLettersEndingDownLiftAndWaitForTheCut", {heightsOf(true, true, 1)}, {"G0 Z2"}},
    {"BothLettersEndingDownBeforeACutPlungeLast",
     {heightsBeforeMove(true, true, 1), moveWith(1)},
     {"G0 Z2", "G1 Z-1", "G1 X25.4 Y50.8"}},
    {"BothLettersEndingUpOnlyLift", {heightsOf(true, true, 0)}, {"G0 Z2"}},
    {"APlungeWaitsForItsCutAndIsWrittenOnce",
     {heightsOf(true, false, 1), heightsOf(true, false, 1), moveWith(1)},
     {"G1 Z-1", "G1 X25.4 Y50.8"}},
    {"EveryCuttingLineWritesItsPlunge",
     {heightsBeforeMove(true, false, 1), moveWith(1), heightsBeforeMove(true, false, 1), moveWith(1)},
     {"G1 Z-1", "G1 X25.4 Y50.8", "G1 Z-1", "G1 X25.4 Y50.8"}},
    {"EndAtDepthLifts", {moveWith(1), kEnd}, {"G1 Z-1", "G1 X25.4 Y50.8", "G0 Z2"}},
    {"EndLiftedWritesNothingMore",
     {moveWith(1), heightsOf(false, true, 0), kEnd},
     {"G1 Z-1", "G1 X25.4 Y50.8", "G0 Z2"}},
    {"EndWithAPlungeNoCutFollowedWritesNothing",
     {moveWith(0), heightsOf(true, false, 1), kEnd},
     {"G0 Z2", "G0 X25.4 Y50.8"}},
};

INSTANTIATE_TEST_SUITE_P(Steps, PlotProgramWriterSteps, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<WriterCase>& info) { return info.param.name; });

}  // namespace
}  // namespace tornel::core

// The tool follows the pen whatever a reader reports: a move is preceded by the lift or the plunge
// it needs when the heights written so far leave the tool elsewhere (or nowhere known yet).
#include "vector/plot_program_writer.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "support/program_lines.h"

namespace tornel::core {
namespace {

using Lines = std::vector<std::string>;

// One call on the writer: the heights of pen letters, or a move with a pen.
struct Step {
    enum { heights, move } kind;
    PenLetters letters;
    int pen;
};

Step heightsOf(bool down, bool up, int endState) { return {Step::heights, {down, up, endState}, 0}; }
Step moveWith(int pen) { return {Step::move, {}, pen}; }

struct WriterCase {
    const char* name;
    std::vector<Step> steps;
    Lines lines;
};

void PrintTo(const WriterCase& c, std::ostream* os) { *os << c.name; }

class PlotProgramWriterSteps : public ::testing::TestWithParam<WriterCase> {};

TEST_P(PlotProgramWriterSteps, WriteTheHeightsEachMoveNeeds) {
    ProgramText program;
    PlotProgramWriter writer(program, PathParameters{"1000", "2", "-1"});
    const PlotCoordinateTexts texts(PlotScale::plain);
    MoveLine line;
    texts.writePoint("1000", "2000", line);
    for (const Step& step : GetParam().steps) {
        if (step.kind == Step::heights)
            writer.writeHeights(step.letters);
        else
            writer.writeMove(step.pen, line);
    }
    EXPECT_EQ(GetParam().lines, testing::programLines(program));
}

const WriterCase kCases[] = {
    {"CutBeforeAnyHeightPlungesFirst", {moveWith(1)}, {"G1 Z-1", "G1 X25.4 Y50.8"}},
    {"TravelBeforeAnyHeightLiftsFirst", {moveWith(0)}, {"G0 Z2", "G0 X25.4 Y50.8"}},
    {"TravelAfterAPlungeLiftsFirst", {heightsOf(true, false, 1), moveWith(0)}, {"G1 Z-1", "G0 Z2", "G0 X25.4 Y50.8"}},
    {"CutAfterALiftPlungesFirst", {heightsOf(false, true, 0), moveWith(1)}, {"G0 Z2", "G1 Z-1", "G1 X25.4 Y50.8"}},
    {"MovesAsThePenLeftTheToolNeedNothing",
     {heightsOf(false, true, 0), moveWith(0), heightsOf(true, false, 1), moveWith(1), moveWith(1)},
     {"G0 Z2", "G0 X25.4 Y50.8", "G1 Z-1", "G1 X25.4 Y50.8", "G1 X25.4 Y50.8"}},
    {"BothLettersEndingDownPlungeLast", {heightsOf(true, true, 1)}, {"G0 Z2", "G1 Z-1"}},
    {"BothLettersEndingUpLiftLast", {heightsOf(true, true, 0)}, {"G1 Z-1", "G0 Z2"}},
    {"EveryHeightAskedForIsWritten",
     {heightsOf(true, false, 1), heightsOf(true, false, 1), moveWith(1)},
     {"G1 Z-1", "G1 Z-1", "G1 X25.4 Y50.8"}},
};

INSTANTIATE_TEST_SUITE_P(Steps, PlotProgramWriterSteps, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<WriterCase>& info) { return info.param.name; });

}  // namespace
}  // namespace tornel::core

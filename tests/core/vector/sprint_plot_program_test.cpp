// The engraving program from a SprintLayout plot: the worked example, where the board contour
// compensation goes, the order of lines within a plot line, and failures.
#include "vector/sprint_plot_program.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "gcode/command_error.h"
#include "support/program_lines.h"

namespace tornel::core {
namespace {

using testing::programLines;
using testing::ScriptedJob;

using Lines = std::vector<std::string>;

const Lines kWorkedPlot = {"IN;", "SP1;", "PU;", "PA100,200;", "PD;", "PA300,200;", "PA300,400;", "PU;"};

// Feed and clearance keep their SprintPlotParameters defaults, which the expected lines show as G1
// F1000 and G0 Z2. The depth text is written after Z exactly as given.
SprintPlotParameters parametersWith(bool boardContour, std::string depth = "-2") {
    SprintPlotParameters parameters;
    parameters.boardContour = boardContour;
    parameters.depth = std::move(depth);
    return parameters;
}

// Runs the program maker with a test job and returns what it wrote, one string per program line.
Lines sprintProgram(const Lines& plot, const SprintPlotParameters& parameters) {
    return testing::runProgram(
        [&](ProgramText& program, Job& job) { makeSprintPlotProgram(SourceList(plot), parameters, program, job); });
}

TEST(SprintPlotProgram, WorkedExampleWithBoardContour) {
    const Lines expected = {"%",
                            "G90",
                            "M3 S30000",
                            "G1 F1000",
                            "G0 Z2",
                            "G42 D1",
                            "G0 X2.499 Y4.999",
                            "G1 Z-0.35",
                            "G1 X7.498 Y4.999",
                            "G1 X7.498 Y9.997",
                            "G0 Z2",
                            "G40",
                            "M5",
                            "M30"};
    // With the box checked, G42 D1 stands just before the first XY move and G40 just after the
    // final lift. Both sit inside the frame of %, G90, M3, the feed line, M5 and M30.
    EXPECT_EQ(expected, sprintProgram(kWorkedPlot, parametersWith(true, "-0.35")));
}

TEST(SprintPlotProgram, WithoutBoardContourThereIsNoCompensation) {
    const Lines expected = {"%",
                            "G90",
                            "M3 S30000",
                            "G1 F1000",
                            "G0 Z2",
                            "G0 X2.499 Y4.999",
                            "G1 Z-2",
                            "G1 X7.498 Y4.999",
                            "G1 X7.498 Y9.997",
                            "G0 Z2",
                            "M5",
                            "M30"};
    EXPECT_EQ(expected, sprintProgram(kWorkedPlot, parametersWith(false)));
}

TEST(SprintPlotProgram, EmptyPlotGivesTheFrameOnly) {
    // An empty list writes only the frame, with no lift, because no PU or PD line asks for a
    // height.
    EXPECT_EQ((Lines{"%", "G90", "M3 S30000", "G1 F1000", "M5", "M30"}), sprintProgram({}, parametersWith(false)));
    EXPECT_EQ((Lines{"%", "G90", "M3 S30000", "G1 F1000", "G40", "M5", "M30"}),
              sprintProgram({"IN;", "SP1;"}, parametersWith(true)))
        << "a plot without coordinates still ends with G40 when the box is checked";
}

TEST(SprintPlotProgram, CompensationComesOnceRightBeforeTheFirstMoveHoweverLate) {
    // The PU, PD and PU lines before SP1 write heights only. The first PA comes on the sixth line,
    // so G42 D1 has to wait for it. At this scale 1000 units become 24.994.
    Lines plot = {"IN;", "PU;", "PD;", "PU;", "SP1;", "PA1000,1000;", "PD;", "PA2000,1000;", "PA2000,2000;"};
    Lines lines = sprintProgram(plot, parametersWith(true));
    ASSERT_EQ(1, std::count(lines.begin(), lines.end(), "G42 D1")) << "G42 D1 is written at most once";
    auto g42 = std::find(lines.begin(), lines.end(), "G42 D1");
    ASSERT_NE(lines.end(), g42 + 1);
    EXPECT_EQ("G0 X24.994 Y24.994", *(g42 + 1)) << "the first move follows G42 D1 directly";
    // The last PU before the move wrote the lift, so G0 Z2 stands directly above G42 D1.
    EXPECT_EQ("G0 Z2", *(g42 - 1)) << "the pen-only lines before it wrote their heights first";
}

TEST(SprintPlotProgram, MoveThenDepthThenLiftWithinOneLine) {
    // "D" and "U" anywhere in a line count; the move comes first, the lift last.
    EXPECT_EQ((Lines{"%", "G90", "M3 S30000", "G1 F7", "G0 X2.499 Y4.999", "G1 Z-1", "G0 Z5", "M5", "M30"}),
              sprintProgram({"PD;PU;PA100,200;"}, SprintPlotParameters{"7", "5", "-1", false}))
        << "the later U leaves the pen up, so the move of the same line is a rapid move, written before"
           " the heights although its letters stand last";
    // The pen stays down from the PD; line, so the following PA line is cut with G1, and the
    // plunge was written on the earlier line.
    EXPECT_EQ((Lines{"%", "G90", "M3 S30000", "G1 F1000", "G1 Z-2", "G1 X2.499 Y4.999", "M5", "M30"}),
              sprintProgram({"PD;", "PA100,200;"}, parametersWith(false)))
        << "the pen state of an earlier line makes the move a feed move";
}

TEST(SprintPlotProgram, TypedTextsGoInUnchecked) {
    // The fields are feed, clearance, depth and board contour, in that order. The empty depth
    // leaves a bare G1 Z, and the comma stays in Z2,5.
    Lines lines = sprintProgram({"PD;", "PU;"}, SprintPlotParameters{"fast", "2,5", "", false});
    EXPECT_EQ((Lines{"%", "G90", "M3 S30000", "G1 Ffast", "G1 Z", "G0 Z2,5", "M5", "M30"}), lines);
}

TEST(SprintPlotProgram, FailureKeepsTheLinesWrittenAndStopsAtTheFailingLine) {
    ProgramText program;
    ScriptedJob job;
    // PA; is the fourth line, index 3. It fails after three lines have finished: the PU lift, the
    // compensated first move and the PD plunge.
    Lines plot = {"PU;", "PA100,200;", "PD;", "PA;", "PA300,200;"};
    try {
        makeSprintPlotProgram(SourceList(plot), parametersWith(true), program, job);
        FAIL() << "PA; has the X text ;";
    } catch (const NumberConversionError& error) {
        EXPECT_EQ("';' is not a valid floating point value", std::string(error.what()));
    }
    EXPECT_EQ((Lines{"%", "G90", "M3 S30000", "G1 F1000", "G0 Z2", "G42 D1", "G0 X2.499 Y4.999", "G1 Z-2"}),
              programLines(program))
        << "what was written stays; no G40, M5, M30";
    // Progress is set to a line's index before that line is read, so 3 for the failing line is the
    // last value.
    EXPECT_EQ((std::vector<int>{0, 1, 2, 3}), job.progress) << "the progress stays at the failing line";
    EXPECT_EQ(3, job.yields) << "messages ran after each finished line";
}

TEST(SprintPlotProgram, NoCompensationLineWhenTheFirstMoveFails) {
    ProgramText program;
    ScriptedJob job;
    // PA1,2,3,4; is the first move and its coordinates do not convert, so nothing is written after
    // the header.
    EXPECT_THROW(makeSprintPlotProgram(SourceList(Lines{"PA1,2,3,4;"}), parametersWith(true), program, job),
                 NumberConversionError);
    EXPECT_EQ((Lines{"%", "G90", "M3 S30000", "G1 F1000"}), programLines(program))
        << "the coordinates are converted before G42 D1 is written";
}

TEST(SprintPlotProgram, ProgressAndMessagesOncePerLine) {
    ProgramText program;
    ScriptedJob job;
    makeSprintPlotProgram(SourceList(kWorkedPlot), parametersWith(false), program, job);
    EXPECT_EQ(8, job.progressMax);
    // Eight lines give progress 0 to 7 and a yield after each one. A final 0 follows once every
    // line is done.
    EXPECT_EQ((std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 0}), job.progress);
    EXPECT_EQ(8, job.yields);
}

}  // namespace
}  // namespace tornel::core

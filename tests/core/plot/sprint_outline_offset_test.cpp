// The board outline of a SprintLayout plot cut with the tool offset in the program, for controllers
// without cutter radius compensation: the program it makes, outlines drawn edge by edge, the open
// outline it refuses, the notch it passes by, and that without the box nothing changes.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "plot/sprint_plot_program.h"
#include "support/program_lines.h"

namespace tornel::core {
namespace {

using Lines = std::vector<std::string>;

// A square of 400 units (9.997 mm) drawn clockwise from the middle of its left edge: G42 cuts
// inside it.
const Lines kClockwiseSquare = {"IN;",        "SP1;",     "PU;",    "PA0,200;", "PD;", "PA0,400;",
                                "PA400,400;", "PA400,0;", "PA0,0;", "PA0,200;", "PU;"};

SprintPlotParameters offsetBy(double diameter) {
    SprintPlotParameters parameters;
    parameters.boardContour = true;
    parameters.outlineOffsetDiameter = diameter;
    return parameters;
}

Lines sprintProgram(const Lines& plot, const SprintPlotParameters& parameters, std::vector<std::string>& warnings) {
    return testing::runProgram(
        [&](ProgramText& program, Job& job) { makeSprintPlotProgram(SourceList(plot), parameters, program, job); },
        warnings);
}

TEST(SprintOutlineOffset, ClockwiseSquareIsCutInsideWithoutCompensation) {
    std::vector<std::string> warnings;
    const Lines expected = {"%",
                            "G90",
                            "M3 S30000",
                            "G1 F1000",
                            "G0 Z2",
                            "G0 X1 Y4.999",
                            "G1 Z-2",
                            "G1 X1 Y8.997",
                            "G1 X8.997 Y8.997",
                            "G1 X8.997 Y1",
                            "G1 X1 Y1",
                            "G1 X1 Y4.999",
                            "G0 Z2",
                            "M5",
                            "M30"};
    EXPECT_EQ(expected, sprintProgram(kClockwiseSquare, offsetBy(2), warnings))
        << "a 2 mm tool one millimetre inside every edge, from beside the outline's start, clockwise as drawn; "
           "no G42 D1, no G40";
    EXPECT_TRUE(warnings.empty());
}

TEST(SprintOutlineOffset, OutlineDrawnEdgeByEdgeIsOneOutline) {
    const Lines edgeByEdge = {"PU;",      "PA0,200;", "PD;", "PA0,400;", "PA400,400;", "PU;",      "PA400,400;", "PD;",
                              "PA400,0;", "PA0,0;",   "PU;", "PA0,0;",   "PD;",        "PA0,200;", "PU;"};
    std::vector<std::string> warnings, edgeByEdgeWarnings;
    EXPECT_EQ(sprintProgram(kClockwiseSquare, offsetBy(2), warnings),
              sprintProgram(edgeByEdge, offsetBy(2), edgeByEdgeWarnings))
        << "a stroke that starts where the last one ended carries it on";
}

TEST(SprintOutlineOffset, ClosedOutlinesSharingACornerKeepTheirOwnSides) {
    Lines plot = kClockwiseSquare;
    // A second square drawn from the first one's start, to the left of it, counter-clockwise: G42
    // cuts it outside, while the first is cut inside. Carried on as one stroke, the two would be
    // one outline with a single side.
    plot.insert(plot.end(), {"PA0,200;", "PD;", "PA0,600;", "PA-400,600;", "PA-400,200;", "PA0,200;", "PU;"});
    std::vector<std::string> warnings;
    const Lines lines = sprintProgram(plot, offsetBy(2), warnings);
    EXPECT_NE(lines.end(), std::find(lines.begin(), lines.end(), "G0 X1 Y4.999")) << "the first square inside";
    EXPECT_NE(lines.end(), std::find(lines.begin(), lines.end(), "G1 X-10.997 Y14.996")) << "the second outside";
}

TEST(SprintOutlineOffset, OpenOutlineIsRefusedNamingItsLastLine) {
    ProgramText program;
    testing::ScriptedJob job;
    const Lines open = {"PU;", "PA0,0;", "PD;", "PA400,0;", "PA400,400;", "PU;"};
    try {
        makeSprintPlotProgram(SourceList(open), offsetBy(2), program, job);
        FAIL() << "an open outline has no inside, so no side for the tool";
    } catch (const CommandError& error) {
        EXPECT_EQ(
            "The board outline is not closed (it starts at X0 Y0 and ends at X9.997 Y9.997): the side to "
            "offset the tool to cannot be known",
            error.message());
        EXPECT_EQ(5u, error.line()) << "the line of the stroke's last point";
    }
    EXPECT_EQ((Lines{"%", "G90", "M3 S30000", "G1 F1000"}), testing::programLines(program))
        << "nothing of the outline is cut before the whole plot is known";
    testing::expectSafeProgram(program);
}

TEST(SprintOutlineOffset, NotchNarrowerThanTheToolIsPassedByWithOneWarning) {
    // 800 x 400 units with two notches of 40 units (1 mm) wide and 120 deep in the top edge.
    const Lines notched = {"PU;",        "PA400,0;",   "PD;",        "PA800,0;",   "PA800,400;", "PA620,400;",
                           "PA620,280;", "PA580,280;", "PA580,400;", "PA220,400;", "PA220,280;", "PA180,280;",
                           "PA180,400;", "PA0,400;",   "PA0,0;",     "PA400,0;",   "PU;"};
    std::vector<std::string> warnings;
    const Lines lines = sprintProgram(notched, offsetBy(2), warnings);
    EXPECT_EQ((std::vector<std::string>{"the tool (2 mm) is wider than 2 notches of the board outline, left uncut"}),
              warnings);
    EXPECT_EQ(Lines{"G0 X9.997 Y-1"}, Lines(lines.begin() + 5, lines.begin() + 6))
        << "the cut starts below the outline's start, outside the counter-clockwise board";
    std::vector<std::string> fitting;
    sprintProgram(notched, offsetBy(0.8), fitting);
    EXPECT_TRUE(fitting.empty()) << "a 0.8 mm tool fits the notches";
}

TEST(SprintOutlineOffset, WithoutTheBoxTheDiameterChangesNothing) {
    std::vector<std::string> warnings;
    SprintPlotParameters unchecked = offsetBy(2);
    unchecked.boardContour = false;
    SprintPlotParameters plain;
    EXPECT_EQ(sprintProgram(kClockwiseSquare, plain, warnings), sprintProgram(kClockwiseSquare, unchecked, warnings));
}

TEST(SprintOutlineOffset, ToolWithoutDiameterIsRefused) {
    for (double diameter : {0.0, -1.0}) {
        ProgramText program;
        testing::ScriptedJob job;
        EXPECT_THROW(makeSprintPlotProgram(SourceList(kClockwiseSquare), offsetBy(diameter), program, job),
                     CommandError)
            << diameter;
    }
}

TEST(SprintOutlineOffset, OutlineAndCutoutAreCutOneAfterTheOtherLiftedBetween) {
    Lines plot = kClockwiseSquare;
    // A cutout drawn counter-clockwise inside the square: G42 keeps the tool outside the cutout.
    plot.insert(plot.end(), {"PA160,160;", "PD;", "PA240,160;", "PA240,240;", "PA160,240;", "PA160,160;", "PU;"});
    std::vector<std::string> warnings;
    const Lines lines = sprintProgram(plot, offsetBy(0.5), warnings);
    std::size_t plunges = 0;
    for (const std::string& line : lines) plunges += line == "G1 Z-2";
    EXPECT_EQ(2u, plunges) << "one plunge for each closed stroke";
    EXPECT_TRUE(warnings.empty());
}

}  // namespace
}  // namespace tornel::core

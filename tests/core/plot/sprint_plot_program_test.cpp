// The engraving program from a SprintLayout plot: the worked example, where the board contour
// compensation goes, the order of lines within a plot line, and failures.
#include "plot/sprint_plot_program.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>

#include "base/command_error.h"
#include "base/numbers.h"
#include "plot/plot_point.h"
#include "support/program_lines.h"

namespace tornel::core {
namespace {

using testing::programLines;
using testing::ScriptedJob;

using Lines = std::vector<std::string>;

// The worked plot: a pen-up travel to 100,200, then a cut to 300,200 and on to 300,400. The
// expected lines show the scale: 100 units become 2.499, 200 become 4.999, 300 become 7.498 and
// 400 become 9.997. Its eight lines are also the progress maximum checked at the end.
const Lines kWorkedPlot = {"IN;", "SP1;", "PU;", "PA100,200;", "PD;", "PA300,200;", "PA300,400;", "PU;"};

// Only the board contour box and the depth text are set. The other fields keep their defaults,
// which the expected programs show as feed 1000, safe height 2 and spindle speed 30000. The
// default depth "-2" appears as "G1 Z-2".
SprintPlotParameters parametersWith(bool boardContour, std::string depth = "-2") {
    SprintPlotParameters parameters;
    parameters.boardContour = boardContour;
    parameters.depth = std::move(depth);
    return parameters;
}

// Runs the program maker through the shared test runner and gives back the written program as
// separate lines. Each entry of the plot is one plot line of the source.
Lines sprintProgram(const Lines& plot, const SprintPlotParameters& parameters) {
    return testing::runProgram(
        [&](ProgramText& program, Job& job) { makeSprintPlotProgram(SourceList(plot), parameters, program, job); });
}

// With the box checked, "G42 D1" stands directly before the first move and "G40" directly before
// "M5", after the final lift. The depth text "-0.35" reaches the plunge as typed.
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
    EXPECT_EQ(expected, sprintProgram(kWorkedPlot, parametersWith(true, "-0.35")));
}

// The same plot without the box: the lines match the worked example except that "G42 D1" and "G40"
// are gone and the default depth is used.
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

// No plot line moves, so there is no height line and no "G42 D1". With the box checked, "G40" is
// written anyway.
TEST(SprintPlotProgram, EmptyPlotGivesTheFrameOnly) {
    EXPECT_EQ((Lines{"%", "G90", "M3 S30000", "G1 F1000", "M5", "M30"}), sprintProgram({}, parametersWith(false)));
    EXPECT_EQ((Lines{"%", "G90", "M3 S30000", "G1 F1000", "G40", "M5", "M30"}),
              sprintProgram({"IN;", "SP1;"}, parametersWith(true)))
        << "a plot without coordinates still ends with G40 when the box is checked";
}

// The pen lines before the first PA each write their height, and "G42 D1" waits until the first
// move. A count of one also rules out a second "G42 D1" before the later moves.
TEST(SprintPlotProgram, CompensationComesOnceRightBeforeTheFirstMoveHoweverLate) {
    Lines plot = {"IN;", "PU;", "PD;", "PU;", "SP1;", "PA1000,1000;", "PD;", "PA2000,1000;", "PA2000,2000;"};
    Lines lines = sprintProgram(plot, parametersWith(true));
    ASSERT_EQ(1, std::count(lines.begin(), lines.end(), "G42 D1")) << "G42 D1 is written at most once";
    auto g42 = std::find(lines.begin(), lines.end(), "G42 D1");
    ASSERT_NE(lines.end(), g42 + 1);
    EXPECT_EQ("G0 X24.994 Y24.994", *(g42 + 1)) << "the first move follows G42 D1 directly";
    EXPECT_EQ("G0 Z2", *(g42 - 1)) << "the pen-only lines before it wrote their heights first";
}

// The plot's only line is a PA with no pen letter before it. The program lifts first, then
// switches compensation on, travels and ends it, with no plunge because nothing cuts.
TEST(SprintPlotProgram, CompensationComesAfterTheLiftOfAFirstTravel) {
    EXPECT_EQ((Lines{"%", "G90", "M3 S30000", "G1 F1000", "G0 Z2", "G42 D1", "G0 X24.994 Y24.994", "G40", "M5", "M30"}),
              sprintProgram({"PA1000,1000;"}, parametersWith(true)))
        << "the lift that a travel before any PU needs stays outside the compensated path";
}

// A plot line with several instructions: the heights its pen letters ask for before the move's
// "A" come before the move, the one matching the move's pen last; the letters after the "A"
// come after it. One-instruction lines (the first case) keep the order they always had.
struct LineOrderCase {
    // Used as the test name suffix and by PrintTo, so it must be a valid, unique identifier.
    const char* name;
    Lines plot;
    Lines body;  // the program between "G1 F1000" and "M5"
    // Printed with a failing comparison to say which ordering rule the case checks.
    const char* why;
};

// Lets gtest print a case by its name rather than by its bytes.
void PrintTo(const LineOrderCase& c, std::ostream* os) { *os << c.name; }

class SprintPlotLineOrder : public ::testing::TestWithParam<LineOrderCase> {};

// Wraps the case body in the fixed frame of a program without board contour, so each case lists
// only its moves.
TEST_P(SprintPlotLineOrder, KeepsTheToolWhereThePenIs) {
    const LineOrderCase& c = GetParam();
    Lines expected = {"%", "G90", "M3 S30000", "G1 F1000"};
    expected.insert(expected.end(), c.body.begin(), c.body.end());
    expected.insert(expected.end(), {"M5", "M30"});
    EXPECT_EQ(expected, sprintProgram(c.plot, parametersWith(false))) << c.why;
}

// The first case is SprintLayout's own layout. The others combine PU, PD and PA in one plot line,
// carry the pen state across lines, or contain letters D and U that are not pen instructions.
const LineOrderCase kLineOrderCases[] = {
    {"OneInstructionPerLine",
     {"PU;", "PA100,200;", "PD;", "PA300,200;", "PU;", "PA100,200;"},
     {"G0 Z2", "G0 X2.499 Y4.999", "G1 Z-2", "G1 X7.498 Y4.999", "G0 Z2", "G0 X2.499 Y4.999"},
     "as SprintLayout writes its plots: lift, travel, plunge, cut, lift, travel"},
    {"FirstTravelLiftsTheTool",
     {"IN;", "PA100,200;", "PD;", "PA300,200;"},
     {"G0 Z2", "G0 X2.499 Y4.999", "G1 Z-2", "G1 X7.498 Y4.999", "G0 Z2"},
     "a plot that travels before any PU: the tool stands wherever it was left, maybe on the board; a plot "
     "that ends with the pen down leaves the tool lifted all the same"},
    {"LiftThenTravelAfterAPlungeThatCutNothing",
     {"PD;", "PU;PA100,200;"},
     {"G0 Z2", "G0 X2.499 Y4.999"},
     "the PD has no cut: no plunge; the lift of \"PU;\" comes before the travel it starts"},
    {"PlungeThenCut",
     {"PU;", "PDPA1,2;"},
     {"G0 Z2", "G1 Z-2", "G1 X0.025 Y0.05", "G0 Z2"},
     "the plunge comes before the cut it starts"},
    {"LiftPlungeThenCut",
     {"PU;PA100,200;PD;PA300,200;"},
     {"G0 Z2", "G1 Z-2", "G1 X7.498 Y4.999", "G0 Z2"},
     "the move goes to the last PA with the pen of the last letter before it, whose height comes last"},
    {"PlungesWithoutCutThenTravel",
     {"PD;", "PD;PU;PA100,200;"},
     {"G0 Z2", "G0 X2.499 Y4.999"},
     "plunges that no cut follows are never written; the lift comes before the travel"},
    {"TravelThenAPlungeNoCutFollows",
     {"PU;", "PA100,200;PD;"},
     {"G0 Z2", "G0 X2.499 Y0.5"},
     "the move stands before its PD, so it travels with the pen carried up; the plot ends there, so nothing "
     "plunges (its Y text, bounded by the inner ;, loses a digit as in every such line: 20 units)"},
    {"CutThenLift",
     {"PD;", "PA100,200;PU;"},
     {"G1 Z-2", "G1 X2.499 Y0.5", "G0 Z2"},
     "the move stands before its PU, so it cuts with the pen carried down, then lifts"},
    {"LiftAndPlungeWithoutMove",
     {"PU;PD;", "PA100,200;"},
     {"G0 Z2", "G1 Z-2", "G1 X2.499 Y4.999", "G0 Z2"},
     "the pen ends down, so the next line's cut plunges first"},
    {"PenCarriedDownToTheNextLine",
     {"PU;PA100,200;PD;", "PA300,200;"},
     {"G0 Z2", "G0 X2.499 Y0.5", "G1 Z-2", "G1 X7.498 Y4.999", "G0 Z2"},
     "a line that ends with the pen down leaves the pen down for the next line's cut"},
    // Letters D and U move the pen only as pen instructions.
    {"GnuplotOpeningMovesNothing",
     {"\x1b.Y", "IN;", "SC0,10000,0,7500;", "DI0,1;", "DI1,0;", "PU;", "SP1;", "PU;PA135,192;", "PD;PA242,192;",
      "PUSP0;\x1b.Z"},
     {"G0 Z2", "G0 Z2", "G0 X3.374 Y4.799", "G1 Z-2", "G1 X6.048 Y4.799", "G0 Z2"},
     "DI (label direction) is no pen instruction: gnuplot's plots begin with two"},
    {"LabelTextMovesNothing",
     {"PU;", "PA100,200;", "PD;", "PA300,200;", "LBDistance\x03", "DT\x03;", "DF;", "PA300,400;", "PU;"},
     {"G0 Z2", "G0 X2.499 Y4.999", "G1 Z-2", "G1 X7.498 Y4.999", "G1 X7.498 Y9.997", "G0 Z2"},
     "the D of a label's text, of DT and of DF neither lifts nor plunges in the middle of a stroke"},
    {"LonePenLettersAreInstructions",
     {"PU;", "PA100,200;", "D;", "PA300,200;", "U;"},
     {"G0 Z2", "G0 X2.499 Y4.999", "G1 Z-2", "G1 X7.498 Y4.999", "G0 Z2"},
     "a bare D or U instruction sets the pen as PD and PU do"},
};

// Each instance is named by its case name, for example
// SprintPlotLineOrder.KeepsTheToolWhereThePenIs/PlungeThenCut under the Lines prefix.
INSTANTIATE_TEST_SUITE_P(Lines, SprintPlotLineOrder, ::testing::ValuesIn(kLineOrderCases),
                         [](const ::testing::TestParamInfo<LineOrderCase>& info) { return info.param.name; });

TEST(SprintPlotProgram, PointsOfAnyLengthAreWrittenAsTheFullConversionWritesThem) {
    // The expected coordinate is built through the same conversion chain as the program: corrected
    // plot scale, rounding to a thousandth, then number text. This avoids hard-coding values for
    // very long inputs.
    auto text = [](long double units) {
        return numberText(roundToThousandth(plotMillimetres(units, PlotScale::corrected)));
    };
    const Lines lines =
        sprintProgram({"PU;", "PA999999999,1;", "PA12345678901,0;", "PA0001,000000000002;"}, parametersWith(false));
    // The ten lines are the four header lines, the lift of PU, three travels, then M5 and M30.
    // There is no final lift because the pen stays up.
    ASSERT_EQ(10u, lines.size());
    EXPECT_EQ("G0 X" + text(999999999) + " Y" + text(1), lines[5]) << "nine digits, read as the line is read";
    EXPECT_EQ("G0 X" + text(12345678901) + " Y0", lines[6]) << "eleven digits go through the number conversion";
    EXPECT_EQ("G0 X0.025 Y0.05", lines[7]) << "leading zeros";
}

TEST(SprintPlotProgram, TypedTextsAreCopiedAsTheyStand) {
    // The inner braces give feed, safe height and depth in that order, as the expected "G1 F600",
    // "G0 Z2.5" and "G1 Z-0.1" show.
    Lines lines =
        sprintProgram({"PU;", "PA1,2;", "PD;", "PA3,4;", "PU;"}, SprintPlotParameters{{"600", "2.5", "-0.1"}, false});
    EXPECT_EQ((Lines{"%", "G90", "M3 S30000", "G1 F600", "G0 Z2.5", "G0 X0.025 Y0.05", "G1 Z-0.1", "G1 X0.075 Y0.1",
                     "G0 Z2.5", "M5", "M30"}),
              lines);
}

// All the points sit inside PU and PD, so the reader finds no PA. The warnings overload of the
// runner collects the two messages in the order given.
TEST(SprintPlotProgram, APlotWithoutMovesPlungesNowhere) {
    std::vector<std::string> warnings;
    const Lines lines = testing::runProgram(
        [&](ProgramText& program, Job& job) {
            makeSprintPlotProgram(SourceList(Lines{"IN;SP1;PU0,0;PD100,100;PD200,0;PU0,0;SP0;IN; "}),
                                  parametersWith(true), program, job);
        },
        warnings);
    EXPECT_EQ((Lines{"%", "G90", "M3 S30000", "G1 F1000", "G0 Z2", "G40", "M5", "M30"}), lines)
        << "an Inkscape-style plot has its points in PU and PD, which the board program's reader does not follow: "
           "no move, so no plunge";
    EXPECT_EQ(
        (std::vector<std::string>{"Not followed: 2 PD with coordinates, 2 PU with coordinates", "no moves found"}),
        warnings);
}

// The plot ends with the pen down. The tool is lifted to the safe height before "G40", so
// compensation never ends with the tool in the board.
TEST(SprintPlotProgram, AnEndWithThePenDownIsLiftedBeforeTheCompensationEnds) {
    EXPECT_EQ((Lines{"%", "G90", "M3 S30000", "G1 F1000", "G0 Z2", "G42 D1", "G0 X2.499 Y4.999", "G1 Z-2",
                     "G1 X7.498 Y4.999", "G0 Z2", "G40", "M5", "M30"}),
              sprintProgram({"PU;", "PA100,200;", "PD;", "PA300,200;"}, parametersWith(true)));
}

// The error's line number counts from 1: "PA;" is the fourth plot line. Progress, by contrast, is
// reported from 0 before each line. The three finished lines before the failure each yielded once.
TEST(SprintPlotProgram, FailureKeepsTheLinesWrittenAndStopsAtTheFailingLine) {
    ProgramText program;
    ScriptedJob job;
    Lines plot = {"PU;", "PA100,200;", "PD;", "PA;", "PA300,200;"};
    try {
        makeSprintPlotProgram(SourceList(plot), parametersWith(true), program, job);
        FAIL() << "PA; has the X text ;";
    } catch (const NumberConversionError& error) {
        EXPECT_EQ("';' is not a valid floating point value", std::string(error.what()));
        EXPECT_EQ(4u, error.line()) << "the error names the line of PA;";
    }
    EXPECT_EQ((Lines{"%", "G90", "M3 S30000", "G1 F1000", "G0 Z2", "G42 D1", "G0 X2.499 Y4.999"}),
              programLines(program))
        << "what was written stays; no G40, M5, M30; the plunge of PD waited for a cut that never came";
    EXPECT_EQ((std::vector<int>{0, 1, 2, 3}), job.progress) << "the progress stays at the failing line";
    EXPECT_EQ(3, job.yields) << "messages ran after each finished line";
}

// "G42 D1" is missing from the lines written, which shows that the failing conversion comes before
// it.
TEST(SprintPlotProgram, NoCompensationLineWhenTheFirstMoveFails) {
    ProgramText program;
    ScriptedJob job;
    EXPECT_THROW(makeSprintPlotProgram(SourceList(Lines{"PA1,2,3,4;"}), parametersWith(true), program, job),
                 NumberConversionError);
    EXPECT_EQ((Lines{"%", "G90", "M3 S30000", "G1 F1000"}), programLines(program))
        << "the coordinates are converted before G42 D1 is written";
}

// The progress maximum is the number of plot lines. Progress is set to each line's index before
// that line, then back to 0 at the end, and messages run once per line.
TEST(SprintPlotProgram, ProgressAndMessagesOncePerLine) {
    ProgramText program;
    ScriptedJob job;
    makeSprintPlotProgram(SourceList(kWorkedPlot), parametersWith(false), program, job);
    EXPECT_EQ(8, job.progressMax);
    EXPECT_EQ((std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 0}), job.progress);
    EXPECT_EQ(8, job.yields);
}

}  // namespace
}  // namespace tornel::core

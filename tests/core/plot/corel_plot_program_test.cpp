// The program from a CorelDraw plot: the worked example, the order of lines within a plot line
// and the failure of a pen pair without numbers.
#include "plot/corel_plot_program.h"

#include <gtest/gtest.h>

#include <ostream>

#include "base/command_error.h"
#include "support/program_lines.h"

namespace tornel::core {
namespace {

using testing::programLines;
using testing::ScriptedJob;

using Lines = std::vector<std::string>;

// Runs makeCorelPlotProgram on the plot through testing::runProgram and returns the program as
// lines. The defaults give feed 1000, a lift to Z2 and a plunge to Z-2, as the line-order cases
// below show.
Lines corelProgram(const Lines& plot, const CorelPlotParameters& parameters = {}) {
    return testing::runProgram(
        [&](ProgramText& program, Job& job) { makeCorelPlotProgram(SourceList(plot), parameters, program, job); });
}

// One plot unit is 0.0254 mm, so 1000 becomes 25.4 and 3000 becomes 76.2. Each PD line writes its
// own plunge before its cut, even when the tool is already down, and the closing PU lifts before
// it travels.
TEST(CorelPlotProgram, WorkedExample) {
    const Lines expected = {"%",         "G90",
                            "M3 S30000", "G1 F1000",
                            "G0 Z2",     "G0 X25.4 Y50.8",
                            "G1 Z-0.5",  "G1 X25.4 Y76.2",
                            "G1 Z-0.5",  "G1 X50.8 Y76.2",
                            "G0 Z2",     "G0 X50.8 Y76.2",
                            "M5",        "M30"};
    // The three parameter texts turn into the feed F1000, the lift height Z2 and the cut depth
    // Z-0.5 of the expected program.
    EXPECT_EQ(expected, corelProgram({"PU1000 2000;", "PD1000 3000;", "PD2000 3000;", "PU2000 3000;"},
                                     CorelPlotParameters{"1000", "2", "-0.5"}));
}

// IN; and SP1; write nothing, so all that is left is the frame: opening, spindle, feed, then M5
// and M30.
TEST(CorelPlotProgram, PlotWithoutPairsGivesTheFrameOnly) {
    EXPECT_EQ((Lines{"%", "G90", "M3 S30000", "G1 F1000", "M5", "M30"}), corelProgram({"IN;", "SP1;", "pd1 2;"}))
        << "no PU or PD, and lower-case pairs are not recognised";
}

// Heights come before the move of their line; in a line with both pairs the height of the later
// pair, which carries the move, comes last.
struct LineOrderCase {
    const char* name;
    // The plot lines handed to the program.
    Lines plot;
    // Holds only the moves, because the test adds the same opening and closing lines around it for
    // every case.
    Lines body;  // the program between "G1 F1000" and "M5"
    // Shown when the case fails, to say which order rule broke.
    const char* why;
};

// Gives each case its name in test output, instead of a dump of its bytes.
void PrintTo(const LineOrderCase& c, std::ostream* os) { *os << c.name; }

class CorelPlotLineOrder : public ::testing::TestWithParam<LineOrderCase> {};

// Builds the whole expected program from the fixed frame and the case's body, so each case lists
// only its moves.
TEST_P(CorelPlotLineOrder, KeepsTheToolWhereThePenIs) {
    const LineOrderCase& c = GetParam();
    Lines expected = {"%", "G90", "M3 S30000", "G1 F1000"};
    expected.insert(expected.end(), c.body.begin(), c.body.end());
    expected.insert(expected.end(), {"M5", "M30"});
    EXPECT_EQ(expected, corelProgram(c.plot)) << c.why;
}

// In TravelAfterACutLine, Y5 is 5 × 0.0254 = 0.127 mm. The label case ends its text with byte 03,
// so the PU inside LBPUMP is read as label text.
const LineOrderCase kLineOrderCases[] = {
    {"LiftPlungeThenCut",
     {"PU100 200;PD300 400;"},
     {"G0 Z2", "G1 Z-2", "G1 X7.62 Y10.16", "G0 Z2"},
     "the later pair PD makes the move a cut, so its plunge comes last; the plot ends with the pen down, the "
     "program lifted"},
    {"PlungeLiftThenTravel",
     {"PD100 200;PU300 400;"},
     {"G0 Z2", "G0 X7.62 Y10.16"},
     "the later pair PU makes the move a travel: the earlier PD cuts nothing, so nothing plunges"},
    {"TravelAfterACutLine",
     {"PU0 0;", "PD100 200;", "PD100 200;PU300 400;", "PD300 5;"},
     {"G0 Z2", "G0 X0 Y0", "G1 Z-2", "G1 X2.54 Y5.08", "G0 Z2", "G0 X7.62 Y10.16", "G1 Z-2", "G1 X7.62 Y0.127",
      "G0 Z2"},
     "lines with one pair keep the order they always had around the mixed one (a short Y number,"
     " as the ; kept from the mixed line bounds later Y numbers)"},
    {"PairInsideALabelMovesNothing",
     {"PU0 0;", "PD100 200;", "LBPUMP\x03;", "PD300 200;", "PU300 200;"},
     {"G0 Z2", "G0 X0 Y0", "G1 Z-2", "G1 X2.54 Y5.08", "G1 Z-2", "G1 X7.62 Y5.08", "G0 Z2", "G0 X7.62 Y5.08"},
     "the PU in the label's text is no pen instruction: no lift and no move in the middle of the cut"},
};

// The name lambda makes each case's name part of the test's name.
INSTANTIATE_TEST_SUITE_P(Lines, CorelPlotLineOrder, ::testing::ValuesIn(kLineOrderCases),
                         [](const ::testing::TestParamInfo<LineOrderCase>& info) { return info.param.name; });

// "PU;" has no numbers, so the conversion is handed ";" as its X text and throws. PD100 100; on
// the next line is never reached.
TEST(CorelPlotProgram, PenUpWithoutNumbersFailsAfterItsLift) {
    ProgramText program;
    ScriptedJob job;
    try {
        makeCorelPlotProgram(SourceList(Lines{"IN;", "PU;", "PD100 100;"}), {}, program, job);
        FAIL() << "PU; has the X text ;";
    } catch (const NumberConversionError& error) {
        // The message quotes the refused text as it stands.
        EXPECT_EQ("';' is not a valid floating point value", std::string(error.what()));
        EXPECT_EQ(2u, error.line()) << "the error names the line of PU;";
    }
    // Only the lift of the failing line was written before the throw, and the closing M5 and M30
    // are missing.
    EXPECT_EQ((Lines{"%", "G90", "M3 S30000", "G1 F1000", "G0 Z2"}), programLines(program))
        << "the lift of the failing line was already written; no M5, M30";
    // The job saw only the progress values 0 and 1, so it never moved past the line of PU;.
    EXPECT_EQ((std::vector<int>{0, 1}), job.progress) << "the progress stays at the failing line";
}

}  // namespace
}  // namespace tornel::core

// The program from a CorelDraw plot: the worked example, the order of lines within a plot line
// and the failure of a pen pair without numbers.
#include "vector/corel_plot_program.h"

#include <gtest/gtest.h>

#include "gcode/command_error.h"
#include "support/program_lines.h"

namespace tornel::core {
namespace {

using testing::programLines;
using testing::ScriptedJob;

using Lines = std::vector<std::string>;

// Runs makeCorelPlotProgram over the given plot lines and returns the written program as lines;
// the default parameters give F1000, a safe height of 2 and a depth of -2.
Lines corelProgram(const Lines& plot, const CorelPlotParameters& parameters = {}) {
    return testing::runProgram(
        [&](ProgramText& program, Job& job) { makeCorelPlotProgram(SourceList(plot), parameters, program, job); });
}

TEST(CorelPlotProgram, WorkedExample) {
    const Lines expected = {"%",         "G90",
                            "M3 S30000", "G1 F1000",
                            "G0 Z2",     "G0 X25.4 Y50.8",
                            "G1 Z-0.5",  "G1 X25.4 Y76.2",
                            "G1 Z-0.5",  "G1 X50.8 Y76.2",
                            "G0 Z2",     "G0 X50.8 Y76.2",
                            "M5",        "M30"};
    // Plot units are scaled by 0.0254, so 1000 becomes 25.4 and 3000 becomes 76.2. Each PU writes
    // a lift and then a rapid move, and each PD writes a plunge and then a feed move, even when
    // the pen is already down.
    EXPECT_EQ(expected, corelProgram({"PU1000 2000;", "PD1000 3000;", "PD2000 3000;", "PU2000 3000;"},
                                     CorelPlotParameters{"1000", "2", "-0.5"}));
}

TEST(CorelPlotProgram, PlotWithoutPairsGivesTheFrameOnly) {
    // The frame is written even when no line holds a PU or PD pair.
    EXPECT_EQ((Lines{"%", "G90", "M3 S30000", "G1 F1000", "M5", "M30"}), corelProgram({"IN;", "SP1;", "pd1 2;"}))
        << "no PU or PD, and lower-case pairs are not recognised";
}

// PU100 200 adds only its lift, with no move; PD300 400 adds the plunge and the move to 7.62,
// 10.16.
TEST(CorelPlotProgram, BothPairsInOneLineLiftPlungeThenMoveWithTheLaterPen) {
    EXPECT_EQ((Lines{"%", "G90", "M3 S30000", "G1 F1000", "G0 Z2", "G1 Z-2", "G1 X7.62 Y10.16", "M5", "M30"}),
              corelProgram({"PU100 200;PD300 400;"}))
        << "height lines come before the move, safe height first; the later pair PD makes it a feed move";
}

TEST(CorelPlotProgram, PenUpWithoutNumbersFailsAfterItsLift) {
    ProgramText program;
    ScriptedJob job;
    try {
        // The line "PU;" leaves ";" as its X text, and that text fails to convert to a number.
        makeCorelPlotProgram(SourceList(Lines{"IN;", "PU;", "PD100 100;"}), {}, program, job);
        FAIL() << "PU; has the X text ;";
    } catch (const NumberConversionError& error) {
        EXPECT_EQ("';' is not a valid floating point value", std::string(error.what()));
    }
    // The earlier lines and the lift of the PU line are already in the program when the conversion
    // throws.
    EXPECT_EQ((Lines{"%", "G90", "M3 S30000", "G1 F1000", "G0 Z2"}), programLines(program))
        << "the lift of the failing line was already written; no M5, M30";
    EXPECT_EQ((std::vector<int>{0, 1}), job.progress) << "the progress stays at the failing line";
}

}  // namespace
}  // namespace tornel::core

// Plots that are no plots: NUL bytes, huge lines. Each ends in a program or in the error of its
// first bad number, never in a crash or a hang.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/command_error.h"
#include "plot/corel_plot_program.h"
#include "plot/sprint_plot_program.h"
#include "support/program_lines.h"

namespace tornel::core {
namespace {

using namespace tornel::testing;

using Lines = std::vector<std::string>;

TEST(PlotBadInput, NulBytesAreOrdinaryCharactersOfTheQuotedText) {
    const std::string line("PA1\0,2;", 7);
    ProgramText program;
    ScriptedJob job;
    try {
        makeSprintPlotProgram(SourceList(Lines{line}), {}, program, job);
        FAIL() << "the X text holds a NUL byte";
    } catch (const NumberConversionError& error) {
        EXPECT_EQ(std::string("1\0", 2), error.text()) << "the text is quoted whole, not cut at the NUL";
    }
}

TEST(PlotBadInput, TenMegabyteLineIsReadToItsEnd) {
    const std::string digits(10'000'000, '7');
    ProgramText program;
    ScriptedJob job;
    try {
        makeCorelPlotProgram(SourceList(Lines{"PD" + digits + " 5;"}), {}, program, job);
        FAIL() << "ten million digits overflow the extended range";
    } catch (const NumberConversionError& error) {
        EXPECT_EQ(digits.size() + 1, error.text().size()) << "the X text runs up to and including the blank";
    }
    const std::string markerless = "IN" + std::string(10'000'000, 'x');
    makeSprintPlotProgram(SourceList(Lines{markerless, "PA0." + digits + ",40;", markerless}), {}, program, job);
    EXPECT_EQ((Lines{"%", "G90", "M3 S30000", "G1 F1000", "G0 Z2", "G0 X0.019 Y1", "M5", "M30"}), programLines(program))
        << "a fraction of ten million digits is read whole: 0.777... units are 0.019 mm, and 40 units round to 1 mm";
}

}  // namespace
}  // namespace tornel::core

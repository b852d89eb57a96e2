// Drilling programs read by a real controller's interpreter.
#include <gtest/gtest.h>

#include "gcode/excellon_drill.h"
#include "rs274_runner.h"
#include "support/program_lines.h"

namespace tornel::core {
namespace {

ProgramText drillProgram(const std::vector<std::string>& file, const DrillParameters& parameters = {}) {
    ProgramText program;
    testing::ScriptedJob job;
    makeDrillProgram(SourceList(file), parameters, program, job);
    return program;
}

void expectAccepted(const ProgramText& program) {
    testing::Rs274Result result = testing::runRs274(program.text());
    if (!result.available) GTEST_SKIP() << "rs274 (LinuxCNC) is not installed";
    EXPECT_EQ(0, result.exitCode) << result.output.substr(result.output.size() > 2000 ? result.output.size() - 2000
                                                                                      : 0);
}

TEST(DrillProgramOnRs274, WorkedExampleIsAccepted) {
    expectAccepted(drillProgram(
        {"M48", "T01C0.800", "T02C1.000", "%", "T01", "X10000Y20000", "X15500Y20000", "T02", "X30000Y5000", "M30"}));
}

TEST(DrillProgramOnRs274, SpindlePerHoleIsAccepted) {
    DrillParameters parameters;
    parameters.spindlePerHole = true;
    expectAccepted(drillProgram({"T01C0.800", "%", "T01", "X10000Y20000", "X-15500Y2000"}, parameters));
}

TEST(DrillProgramOnRs274, LargeBoardWithManyToolsIsAccepted) {
    std::vector<std::string> file = {"M48", "METRIC"};
    for (int tool = 1; tool <= 12; ++tool)
        file.push_back("T" + std::to_string(tool) + "C0." + std::to_string(tool + 3));
    file.push_back("%");
    for (int tool = 1; tool <= 12; ++tool) {
        file.push_back("T" + std::to_string(tool));
        for (int hole = 0; hole < 400; ++hole)
            file.push_back("X" + std::to_string(hole * 1270) + "Y" + std::to_string(tool * 2540 + hole % 7 * 100));
    }
    file.push_back("M30");
    ProgramText program = drillProgram(file);
    ASSERT_GT(program.lineCount(), 19000u);
    expectAccepted(program);
}

TEST(DrillProgramOnRs274, TheInterpreterDoesRejectAFaultyProgram) {
    ProgramText faulty;
    faulty.addLine("G90");
    faulty.addLine("G1 X1");  // a feed move before any feed word
    testing::Rs274Result result = testing::runRs274(faulty.text());
    if (!result.available) GTEST_SKIP() << "rs274 (LinuxCNC) is not installed";
    EXPECT_NE(0, result.exitCode) << "the harness must be able to see a rejection";
}

}  // namespace
}  // namespace tornel::core

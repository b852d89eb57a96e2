// Drilling programs read by a real controller's interpreter.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <sstream>
#include <tuple>

#include "drill/drill_programs_per_tool.h"
#include "drill/excellon_drill.h"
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

// Leaves the interpreter's canonical calls in calls, to check that it read what we meant.
void expectAccepted(const ProgramText& program, std::string* calls = nullptr) {
    testing::Rs274Result result = testing::runRs274(program.text());
    if (!result.available) GTEST_SKIP() << "rs274 (LinuxCNC) is not installed";
    EXPECT_EQ(0, result.exitCode) << result.output.substr(result.output.size() > 2000 ? result.output.size() - 2000
                                                                                      : 0);
    if (calls) *calls = result.output;
}

struct Hole {
    int tool = 0;
    double x = 0, y = 0;
};

// The holes as the interpreter drills them: each feed move down to the drilling depth, with the
// tool of the last CHANGE_TOOL call (0 before any).
std::vector<Hole> holesDrilled(const std::string& calls, double depth) {
    std::vector<Hole> holes;
    std::istringstream in(calls);
    std::string line;
    int tool = 0;
    while (std::getline(in, line)) {
        if (std::size_t at = line.find("CHANGE_TOOL("); at != std::string::npos) tool = std::stoi(line.substr(at + 12));
        std::size_t at = line.find("STRAIGHT_FEED(");
        if (at == std::string::npos) continue;
        double x = 0, y = 0, z = 0;
        char comma = 0;
        std::istringstream numbers(line.substr(at + 14));
        numbers >> x >> comma >> y >> comma >> z;
        if (z == depth) holes.push_back({tool, x, y});
    }
    return holes;
}

std::string dataFile(const std::string& name) {
    std::ifstream in(std::string(TORNEL_TEST_DATA) + "/drill/" + name, std::ios::binary);
    EXPECT_TRUE(in.good()) << name;
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

enum class HoleOrder { AsListed, AnyOrder };

// Every hole of the list beside the drill file name (NAME.holes), with its tool, and nothing else:
// in the list's order, or in any order where several programs drill them.
void expectHolesOfTheList(const std::string& name, std::vector<Hole> drilled, HoleOrder order = HoleOrder::AsListed) {
    std::vector<Hole> expected;
    std::istringstream list(dataFile(name + ".holes"));
    for (Hole hole; list >> hole.tool >> hole.x >> hole.y;) expected.push_back(hole);
    ASSERT_FALSE(expected.empty());
    if (order == HoleOrder::AnyOrder) {
        auto byToolAndPlace = [](const Hole& a, const Hole& b) {
            return std::tie(a.tool, a.x, a.y) < std::tie(b.tool, b.x, b.y);
        };
        std::sort(expected.begin(), expected.end(), byToolAndPlace);
        std::sort(drilled.begin(), drilled.end(), byToolAndPlace);
    }
    ASSERT_EQ(expected.size(), drilled.size()) << "no rout move, slot or zero set is drilled";
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(expected[i].tool, drilled[i].tool) << "hole " << i << " is drilled with the tool the file selected";
        // The interpreter prints four decimals.
        EXPECT_NEAR(expected[i].x, drilled[i].x, 0.00006) << "hole " << i;
        EXPECT_NEAR(expected[i].y, drilled[i].y, 0.00006) << "hole " << i;
    }
}

// Drill files written the way other board CAD tools write them (made by
// tests/data/drill/make_cad_drill_files.py), each beside the list of holes it must give.
class CadDrillFileOnRs274 : public ::testing::TestWithParam<const char*> {};

TEST_P(CadDrillFileOnRs274, IsAcceptedAndDrillsExactlyItsHoles) {
    const std::string name = GetParam();
    ProgramText program;
    testing::ScriptedJob job;
    makeDrillProgram(SourceList::fromBytes(dataFile(name + ".drl")), {}, program, job);
    std::string calls;
    expectAccepted(program, &calls);
    if (IsSkipped()) return;

    expectHolesOfTheList(name, holesDrilled(calls, -2));
}

INSTANTIATE_TEST_SUITE_P(Files, CadDrillFileOnRs274,
                         ::testing::Values("cad_metric_tz", "cad_tools_out_of_order", "cad_rout_and_zero_set",
                                           "cad_inch", "cad_decimal_metric", "kicad_inch_lz",
                                           "parameters_after_diameter"),
                         [](const ::testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

// One program per tool: the interpreter reads each whole, changes to that tool alone, and the
// programs together drill every hole of the file with its tool.
class CadDrillFilePerToolOnRs274 : public ::testing::TestWithParam<const char*> {};

TEST_P(CadDrillFilePerToolOnRs274, EachProgramIsAcceptedAndTogetherTheyDrillTheFilesHoles) {
    const std::string name = GetParam();
    testing::ScriptedJob job;
    const std::vector<ToolProgram> programs =
        makeDrillProgramsPerTool(SourceList::fromBytes(dataFile(name + ".drl")), {}, job);
    std::vector<Hole> drilled;
    for (const ToolProgram& made : programs) {
        SCOPED_TRACE("T" + made.tool);
        std::string calls;
        expectAccepted(made.program, &calls);
        if (IsSkipped()) return;
        std::vector<int> changes;
        std::istringstream in(calls);
        for (std::string line; std::getline(in, line);)
            if (std::size_t at = line.find("CHANGE_TOOL("); at != std::string::npos)
                changes.push_back(std::stoi(line.substr(at + 12)));
        EXPECT_EQ(std::vector<int>{std::stoi(made.tool)}, changes);
        const std::vector<Hole> holes = holesDrilled(calls, -2);
        EXPECT_FALSE(holes.empty());
        drilled.insert(drilled.end(), holes.begin(), holes.end());
    }
    expectHolesOfTheList(name, drilled, HoleOrder::AnyOrder);
}

INSTANTIATE_TEST_SUITE_P(Files, CadDrillFilePerToolOnRs274,
                         ::testing::Values("cad_tools_out_of_order", "cad_metric_tz", "kicad_inch_lz"),
                         [](const ::testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

// The bit is changed by hand and its tip left anywhere: after every tool change, with or without
// the move to the tool change height, the interpreter lifts it straight up to the safe height
// before it travels to the next hole.
TEST(DrillProgramOnRs274, EveryToolChangeIsFollowedByALiftBeforeTheNextHole) {
    for (bool toolChangeMove : {true, false}) {
        DrillParameters parameters;
        parameters.toolChangeMove = toolChangeMove;
        std::string calls;
        expectAccepted(drillProgram({"T1C0.8", "T2C1.0", "%", "T1", "X10000Y20000", "T2", "X30000Y5000"}, parameters),
                       &calls);
        if (IsSkipped()) return;
        std::istringstream in(calls);
        bool changed = false;
        int lifts = 0;
        double lastX = 0, lastY = 0;
        for (std::string line; std::getline(in, line);) {
            if (line.find("CHANGE_TOOL(") != std::string::npos) changed = true;
            const std::size_t at = line.find("STRAIGHT_TRAVERSE(");
            if (at == std::string::npos) continue;
            double x = 0, y = 0, z = 0;
            char comma = 0;
            std::istringstream numbers(line.substr(at + 18));
            numbers >> x >> comma >> y >> comma >> z;
            if (changed) {
                EXPECT_TRUE(x == lastX && y == lastY && z == 2) << "the first motion after a tool change: " << line;
                changed = false;
                ++lifts;
            }
            lastX = x;
            lastY = y;
        }
        EXPECT_EQ(2, lifts) << "tool change move " << toolChangeMove;
    }
}

TEST(DrillProgramOnRs274, CommentsWithParenthesesInTheFileAreAccepted) {
    expectAccepted(drillProgram({"T1C0.8(PTH)", "%", "T1", "X1000Y1000"}));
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
    testing::Rs274Result result = testing::runRs274(faulty.text(), testing::SafetyCheck::SkippedForAFaultyProgram);
    if (!result.available) GTEST_SKIP() << "rs274 (LinuxCNC) is not installed";
    EXPECT_NE(0, result.exitCode) << "the harness must be able to see a rejection";
}

}  // namespace
}  // namespace tornel::core

// Programs from plots and drawings read by a real controller's interpreter: the worked examples,
// cutter compensation, the circles and arcs of DXF drawings, and the ezdxf drawings.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "rs274_runner.h"
#include "support/program_lines.h"
#include "vector/corel_plot_program.h"
#include "vector/dxf_milling_program.h"
#include "vector/sprint_plot_program.h"

namespace tornel::core {
namespace {

using Lines = std::vector<std::string>;

// Leaves the interpreter's canonical calls in calls, to check that it read what we meant.
void expectAccepted(const ProgramText& program, std::string* calls = nullptr) {
    testing::Rs274Result result = testing::runRs274(program.text());
    if (!result.available) GTEST_SKIP() << "rs274 (LinuxCNC) is not installed";
    EXPECT_EQ(0, result.exitCode) << result.output.substr(result.output.size() > 2000 ? result.output.size() - 2000
                                                                                      : 0);
    if (calls) *calls = result.output;
}

ProgramText sprintProgram(const Lines& plot, const SprintPlotParameters& parameters) {
    ProgramText program;
    testing::ScriptedJob job;
    makeSprintPlotProgram(SourceList(plot), parameters, program, job);
    return program;
}

ProgramText dxfProgram(const SourceList& source) {
    ProgramText program;
    testing::ScriptedJob job;
    makeDxfProgram(source, {}, program, job);
    return program;
}

SourceList fixture(const std::string& name) {
    std::ifstream in(std::string(TORNEL_TEST_DATA) + "/dxf/" + name, std::ios::binary);
    EXPECT_TRUE(in.good()) << name;
    return SourceList::fromBytes(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()));
}

const Lines kSprintWorkedPlot = {"IN;", "SP1;", "PU;", "PA100,200;", "PD;", "PA300,200;", "PA300,400;", "PU;"};

TEST(VectorProgramOnRs274, SprintWorkedExampleUnderCompensationIsAccepted) {
    ProgramText program = sprintProgram(kSprintWorkedPlot, SprintPlotParameters{"1000", "2", "-0.35", true});
    ASSERT_NE(std::string::npos, program.text().find("G42 D1\r\n"));
    ASSERT_NE(std::string::npos, program.text().find("G40\r\n"));
    std::string calls;
    expectAccepted(program, &calls);
    if (IsSkipped()) return;
    EXPECT_NE(std::string::npos, calls.find("cutter radius compensation on right"))
        << "the interpreter switched compensation on, to the right of the path";
}

TEST(VectorProgramOnRs274, SprintBoardOutlineUnderCompensationIsAccepted) {
    // A closed board outline as SprintLayout plots it, cut to the right of the path. (The entry
    // move must have a length: a plot that starts at the origin cannot be compensated.)
    Lines plot = {"IN;",          "SP1;",         "PU;",          "PA1000,1000;", "PD;",
                  "PA5000,1000;", "PA5000,4000;", "PA1000,4000;", "PA1000,1000;", "PU;"};
    expectAccepted(sprintProgram(plot, SprintPlotParameters{"600", "3", "-1.6", true}));
}

TEST(VectorProgramOnRs274, CorelWorkedExampleIsAccepted) {
    ProgramText program;
    testing::ScriptedJob job;
    makeCorelPlotProgram(SourceList(Lines{"PU1000 2000;", "PD1000 3000;", "PD2000 3000;", "PU2000 3000;"}),
                         CorelPlotParameters{"1000", "2", "-0.5"}, program, job);
    expectAccepted(program);
}

TEST(VectorProgramOnRs274, DxfWorkedExampleWithItsCircleIsAccepted) {
    Lines file = {"  0", "SECTION", "  2", "ENTITIES", "  0", "LINE", " 10", "0.0", " 20", "0.0",    " 11", "10.0",
                  " 21", "0.0",     "  0", "LINE",     " 10", "10.0", " 20", "0.0", " 11", "10.0",   " 21", "5.0",
                  "  0", "CIRCLE",  " 10", "5.0",      " 20", "5.0",  " 40", "2.0", "  0", "ENDSEC", "  0", "EOF"};
    ProgramText program = dxfProgram(SourceList(file));
    ASSERT_NE(std::string::npos, program.text().find("G2 X7 Y5 R2 F1000\r\n"));
    expectAccepted(program);
}

TEST(VectorProgramOnRs274, DxfArcsOfAllSpansAreAccepted) {
    // Arcs of a quarter, of more than half a turn, through zero degrees, and of a large radius:
    // the rounded end points must still lie on the radius the interpreter is given.
    Lines file = {"ENTITIES"};
    const char* arcs[][5] = {{"0", "0", "10", "0", "90"},
                             {"5", "5", "2.5", "30", "300"},
                             {"-3", "4", "7", "315", "45"},
                             {"0", "0", "1000", "10", "80"},
                             {"12.5", "-7.25", "0.8", "180", "359"}};
    for (const auto& arc : arcs) {
        Lines entity = {"  0", "ARC", " 10", arc[0], " 20", arc[1], " 40", arc[2], " 50", arc[3], " 51", arc[4]};
        file.insert(file.end(), entity.begin(), entity.end());
    }
    file.push_back("ENDSEC");
    ProgramText program = dxfProgram(SourceList(file));
    ASSERT_EQ(4u + 5 * 4 + 4, program.lineCount());
    expectAccepted(program);
}

TEST(VectorProgramOnRs274, EzdxfDrawingsAreAccepted) {
    for (const char* name : {"shapes_r2000.dxf", "board_outline_r2000.dxf"}) {
        SCOPED_TRACE(name);
        ProgramText program = dxfProgram(fixture(name));
        ASSERT_GT(program.lineCount(), 20u);
        expectAccepted(program);
    }
}

}  // namespace
}  // namespace tornel::core

// The programs this project makes are drawn whole: every one reads without a failure into a
// path; engraving and milling paths hold cuts, drilling paths only the moves between holes (a
// hole is a descent without X or Y, no point of the path).
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <ostream>
#include <sstream>
#include <string>

#include "drill/excellon_drill.h"
#include "dxf/dxf_milling_program.h"
#include "files/source_list.h"
#include "plot/sprint_plot_program.h"
#include "support/case_names.h"
#include "support/program_lines.h"
#include "viewer/program_reading.h"

namespace tornel::core {
namespace {

// Reads the whole file in binary, so CR LF bytes reach SourceList::fromBytes unchanged. A file
// that cannot be opened fails the test and gives an empty string.
std::string fileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    EXPECT_TRUE(in) << path;
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

enum class Maker { Drilling, Engraving, DxfMilling };

// cuts says whether the drawn path must hold cutting points; it is false for the drilling
// programs.
struct ProjectProgram {
    const char* name;
    Maker maker;
    std::string source;
    bool cuts;
};

std::ostream& operator<<(std::ostream& out, const ProjectProgram& p) { return out << p.name; }

// TORNEL_EXAMPLES and TORNEL_TEST_DATA are string literals joined with each path at compile time.
const ProjectProgram kPrograms[] = {
    {"drilling board", Maker::Drilling, TORNEL_EXAMPLES "/board.drl", false},
    {"drilling drawing example", Maker::Drilling, TORNEL_TEST_DATA "/cli/drawing_example.drl", false},
    {"engraving worked example", Maker::Engraving, TORNEL_TEST_DATA "/cli/sprint_worked_example.plt", true},
    {"engraving drawing example", Maker::Engraving, TORNEL_TEST_DATA "/cli/sprint_drawing_example.plt", true},
    {"milling shapes", Maker::DxfMilling, TORNEL_TEST_DATA "/dxf/shapes_r2000.dxf", true},
    {"milling arcs", Maker::DxfMilling, TORNEL_TEST_DATA "/dxf/arcs_r2000.dxf", true},
    {"milling polylines", Maker::DxfMilling, TORNEL_TEST_DATA "/dxf/polylines_bulges_r2000.dxf", true},
    {"milling board outline", Maker::DxfMilling, TORNEL_TEST_DATA "/dxf/board_outline_r2000.dxf", true},
};

class ProjectProgramsDrawn : public ::testing::TestWithParam<ProjectProgram> {};

TEST_P(ProjectProgramsDrawn, WithoutAFailure) {
    const ProjectProgram& p = GetParam();
    const SourceList source = SourceList::fromBytes(fileBytes(p.source));
    ProgramText program;
    // The same three scripted replies are given to whichever maker runs.
    testing::ScriptedJob job({std::string("10000"), std::string("300"), std::string("10000")});
    switch (p.maker) {
    case Maker::Drilling:
        // Each maker runs with default-constructed parameters and writes its output into program.
        makeDrillProgram(source, DrillParameters{}, program, job);
        break;
    case Maker::Engraving:
        makeSprintPlotProgram(source, SprintPlotParameters{}, program, job);
        break;
    case Maker::DxfMilling:
        makeDxfProgram(source, DxfMillingParameters{}, program, job);
        break;
    }
    // The program as the window holds it after saving and opening it again.
    const ViewerReading reading = readViewerProgram(SourceList::fromBytes(program.text()));
    // lineIndex is zero-based; adding 1 reports the line as it is numbered in an editor.
    ASSERT_FALSE(reading.failure) << "line " << reading.failure->lineIndex + 1 << ": " << reading.failure->message;
    // Both flags gather over every point of the path; every program must travel somewhere, but
    // only the case's cuts flag decides whether cutting must appear.
    bool cuts = false, travels = false;
    for (const PathPoint& point : reading.path) {
        cuts |= point.colour == PathColour::Cutting;
        travels |= point.colour == PathColour::Travel;
    }
    EXPECT_EQ(cuts, p.cuts);
    EXPECT_TRUE(travels);
    EXPECT_FALSE(reading.path.empty());
}

INSTANTIATE_TEST_SUITE_P(Viewer, ProjectProgramsDrawn, ::testing::ValuesIn(kPrograms),
                         [](const auto& info) { return testing::caseName(info.index, info.param.name); });

}  // namespace
}  // namespace tornel::core

// Milling programs from drawings as CAD programs export them (tests/data/dxf/real, written by its
// make_real_drawings.py in each program's layout): LibreCAD's long R2000 header with handles and
// subclass markers, OpenSCAD's minimal one without a unit and its numbers in exponent form, KiCad's
// board outline in millimetres with corner arcs. Each is milled whole: no entity passed over,
// every arc cut as an arc, and the cuts reaching the drawing's extents in millimetres.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "base/numbers.h"
#include "dxf/dxf_milling_program.h"
#include "support/program_lines.h"

namespace tornel::core {
namespace {

using Lines = std::vector<std::string>;

struct Extents {
    double minX = std::numeric_limits<double>::max(), minY = std::numeric_limits<double>::max();
    double maxX = std::numeric_limits<double>::lowest(), maxY = std::numeric_limits<double>::lowest();
};

struct RealDrawing {
    const char* name;  // tests/data/dxf/real/NAME.dxf
    Extents cuts;      // of the cut moves' end points, in millimetres
    // G2 and G3 lines: arcs, half turns in two, circles in four; nothing where curves are cut in
    // as many arcs as their flattening takes.
    std::optional<int> arcMoves;
    // How far the end points' extents may lie from the drawing's: a fitted curve's extreme may
    // fall inside an arc rather than at an end point.
    double extentsTolerance = 0.001;
};

std::string drawingBytes(const std::string& name) {
    std::ifstream in(std::string(TORNEL_TEST_DATA) + "/dxf/real/" + name + ".dxf", std::ios::binary);
    EXPECT_TRUE(in.good()) << name << ".dxf is missing; run tests/data/dxf/real/make_real_drawings.py";
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The number after letter in a move line ("G1 X10.5 Y-3" and 'Y' give -3).
double wordValue(const std::string& line, char letter) {
    const std::size_t at = line.find(std::string(" ") + letter);
    EXPECT_NE(std::string::npos, at) << "no " << letter << " in " << line;
    const std::size_t end = line.find(' ', at + 2);
    return static_cast<double>(
        textToNumber(line.substr(at + 2, end == std::string::npos ? std::string::npos : end - at - 2)));
}

class DxfRealDrawing : public ::testing::TestWithParam<RealDrawing> {};

TEST_P(DxfRealDrawing, IsMilledWholeWithItsArcs) {
    const RealDrawing& drawing = GetParam();
    const SourceList source = SourceList::fromBytes(drawingBytes(drawing.name));
    std::vector<std::string> warnings;
    const Lines program =
        testing::runProgram([&](ProgramText& text, Job& job) { makeDxfProgram(source, {}, text, job); }, warnings);
    for (const std::string& warning : warnings)
        EXPECT_EQ(std::string::npos, warning.find("Not milled")) << "an entity of the drawing was passed over";

    Extents cuts;
    auto reach = [&cuts](double x, double y) {
        cuts = {std::min(cuts.minX, x), std::min(cuts.minY, y), std::max(cuts.maxX, x), std::max(cuts.maxY, y)};
    };
    int arcMoves = 0;
    std::string travel;  // the last rapid move over the work: where a plunge starts a cut
    for (const std::string& line : program) {
        if (line.rfind("G0 X", 0) == 0) travel = line;
        // An open outline starts where the tool plunged, reached by a rapid move.
        if (line.rfind("G1 Z-", 0) == 0 && !travel.empty()) reach(wordValue(travel, 'X'), wordValue(travel, 'Y'));
        const bool arc = line.rfind("G2 X", 0) == 0 || line.rfind("G3 X", 0) == 0;
        if (!arc && line.rfind("G1 X", 0) != 0) continue;
        arcMoves += arc ? 1 : 0;
        reach(wordValue(line, 'X'), wordValue(line, 'Y'));
    }
    if (drawing.arcMoves) EXPECT_EQ(*drawing.arcMoves, arcMoves) << "every ARC, CIRCLE and bulge cut as an arc";
    const double tolerance = drawing.extentsTolerance;
    EXPECT_NEAR(drawing.cuts.minX, cuts.minX, tolerance) << "the drawing's left edge, in millimetres";
    EXPECT_NEAR(drawing.cuts.minY, cuts.minY, tolerance) << "its bottom edge";
    EXPECT_NEAR(drawing.cuts.maxX, cuts.maxX, tolerance) << "its right edge";
    EXPECT_NEAR(drawing.cuts.maxY, cuts.maxY, tolerance) << "its top edge";
}

const RealDrawing kRealDrawings[] = {
    // Two corner arcs, a circle in four quarters and a slot whose half-circle ends are cut in two
    // halves each; $INSUNITS 4 among a hundred header variables.
    {"librecad_bracket", {0, 0, 100, 50}, 2 + 4 + 4},
    // Faceted outlines only; no unit named, read as millimetres; points such as 9.79717e-17.
    {"openscad_plate", {-30, -20, 30, 20}, 0},
    // Four corner arcs, a half-round tab in two halves and two holes in four quarters each, in
    // millimetres at the page's place with Y turned over.
    {"kicad_edge_cuts_mm", {100, -100, 160, -54}, 4 + 2 + 2 * 4},
    // Cubic, quadratic and rational splines and whole and partial ellipses, cut as fitted arcs
    // and lines; the extents are ezdxf's flattening of them.
    {"librecad_curves", {0, 0, 115.207, 58.776}, std::nullopt, 0.02},
};

INSTANTIATE_TEST_SUITE_P(CadPrograms, DxfRealDrawing, ::testing::ValuesIn(kRealDrawings),
                         [](const ::testing::TestParamInfo<RealDrawing>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
}  // namespace tornel::core

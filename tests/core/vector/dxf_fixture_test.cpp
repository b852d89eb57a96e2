// Milling programs from DXF drawings written by an independent writer (ezdxf, AutoCAD 2000
// format; tests/data/dxf/make_fixtures.py): real header, tables and blocks sections, handles,
// layers and subclass markers around the entities; and the same drawing with its group codes
// stripped of their blanks, as other CAD programs write them.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "dxf_drawing_builder.h"
#include "support/program_lines.h"
#include "vector/dxf_milling_program.h"

namespace tornel::core {
namespace {

using namespace tornel::testing;

// Reads a file from the test data folder in binary mode. A missing file fails the test but still
// returns an empty string, so the caller carries on.
std::string fixtureBytes(const std::string& name) {
    std::ifstream in(std::string(TORNEL_TEST_DATA) + "/dxf/" + name, std::ios::binary);
    EXPECT_TRUE(in.good()) << name << " is missing; run tests/data/dxf/make_fixtures.py";
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Splits the raw file bytes into lines and returns the milling program made with the default
// parameters.
Lines fixtureProgram(const std::string& name) {
    const SourceList source = SourceList::fromBytes(fixtureBytes(name));
    return testing::runProgram([&](ProgramText& program, Job& job) { makeDxfProgram(source, {}, program, job); });
}

const Lines kOpening = {"%", "G90", "M3 S30000", "G1 F1000"};
// Unlike the Corel program, the DXF program ends with a lift and a rapid move to the origin before
// M5 and M30.
const Lines kClosing = {"G0 Z2", "G0 X0 Y0", "M5", "M30"};

// Same as above, and also collects the warnings the job reports.
Lines fixtureProgram(const std::string& name, std::vector<std::string>& warnings) {
    const SourceList source = SourceList::fromBytes(fixtureBytes(name));
    return testing::runProgram([&](ProgramText& program, Job& job) { makeDxfProgram(source, {}, program, job); },
                               warnings);
}

// A circle at 5, 5 with radius 2: reached with a lift at its top point, then four clockwise
// quarter arcs at 7,5, 5,3 and 3,5 and back to the top; the feed rate appears only on the first
// arc.
const Lines kCircleAt55Radius2 = {"G0 Z2",       "G0 X5 Y7",    "G1 Z-2",     "G2 X7 Y5 R2 F1000",
                                  "G2 X5 Y3 R2", "G2 X3 Y5 R2", "G2 X5 Y7 R2"};

TEST(DxfFixture, ShapesBecomeTheirMovesAndEverythingElseIsPassedOver) {
    const Lines expected = joined({kOpening,
                                   {// two joined lines, the first plunged at the origin
                                    "G0 Z2", "G0 X0 Y0", "G1 Z-2", "G1 X10 Y0", "G1 X10 Y5"},
                                   kCircleAt55Radius2,
                                   {// the arc
                                    "G0 Z2", "  G0 X25 Y20", "G1 Z-2", "G3 X20 Y25 R5",
                                    // the closed polyline with bulges on its first two vertices
                                    "G0 Z2", "G0 X30 Y0", "G1 Z-2", "G3 X40 Y0 R6.25", "G2 X40 Y10 R5", "G1 X30 Y0",
                                    // insert, text and point give nothing; the polyline closed at
                                    // its first vertex, so the line from its last one is lifted to
                                    "G0 Z2", "G0 X40 Y10", "G1 Z-2", "G1 X45 Y15",
                                    // a line elsewhere, rounded to three decimals
                                    "G0 Z2", "G0 X1.235 Y2.346", "G1 Z-2", "G1 X3.457 Y4.568"},
                                   kClosing});
    std::vector<std::string> warnings;
    // The order of the moves follows the entities in the fixture; the lift before the line at 40,
    // 10 shows that a polyline leaves the tool somewhere other than the point the next line is
    // measured from.
    EXPECT_EQ(expected, fixtureProgram("shapes_r2000.dxf", warnings))
        << "the block MARK (a line to 200,200 and a circle) lies in the blocks section and gives nothing";
    // A single warning counts every type that is not milled, with its number.
    EXPECT_EQ(std::vector<std::string>{"Not milled: 1 INSERT, 1 TEXT, 1 POINT"}, warnings);
}

TEST(DxfFixture, BoardOutlineIsCutWithoutALiftBetweenItsLinesAndCornerArcs) {
    const Lines expected = joined({kOpening,
                                   {"G0 Z2",
                                    "G0 X4 Y0",
                                    "G1 Z-2",
                                    "G1 X76 Y0",
                                    "G0 Z2",
                                    "  G0 X76 Y0",
                                    "G1 Z-2",
                                    "G3 X80 Y4 R4",
                                    "G1 X80 Y46",
                                    "G0 Z2",
                                    "  G0 X80 Y46",
                                    "G1 Z-2",
                                    "G3 X76 Y50 R4",
                                    "G1 X4 Y50",
                                    "G0 Z2",
                                    "  G0 X4 Y50",
                                    "G1 Z-2",
                                    "G3 X0 Y46 R4",
                                    "G1 X0 Y4",
                                    "G0 Z2",
                                    "  G0 X0 Y4",
                                    "G1 Z-2",
                                    "G3 X4 Y0 R4",
                                    "G0 Z2",
                                    "G0 X6.5 Y8.1",
                                    "G1 Z-2",
                                    "G2 X8.1 Y6.5 R1.6 F1000",
                                    "G2 X6.5 Y4.9 R1.6",
                                    "G2 X4.9 Y6.5 R1.6",
                                    "G2 X6.5 Y8.1 R1.6",
                                    "G0 Z2",
                                    "G0 X73.5 Y45.1",
                                    "G1 Z-2",
                                    "G2 X75.1 Y43.5 R1.6 F1000",
                                    "G2 X73.5 Y41.9 R1.6",
                                    "G2 X71.9 Y43.5 R1.6",
                                    "G2 X73.5 Y45.1 R1.6"},
                                   kClosing});
    // A line needs no lift because it starts where the last line or polyline left the end point;
    // an arc is reached with a lift and a rapid move even when the tool already stands at its
    // start, for example at 76, 0.
    EXPECT_EQ(expected, fixtureProgram("board_outline_r2000.dxf"))
        << "each line starts where the corner arc before it ended, at depth; an arc itself is always reached"
           " with a lift and a two-blank rapid move";
}

TEST(DxfFixture, GroupCodesWithoutTheirBlanksAreRead) {
    const std::string bytes = fixtureBytes("unaligned_codes.dxf");
    // rfind with a position of 0 tests only the start of the file, which must begin with "0" and a
    // blank instead of the usual "  0".
    ASSERT_EQ(0u, bytes.rfind("0 \n", 0)) << "the fixture's codes must have lost their leading blanks";
    // Same shapes as in shapes_r2000.dxf, but without the insert, text and point, and the last
    // line follows the polyline with no lift.
    const Lines expected = joined({kOpening,
                                   {"G0 Z2", "G0 X0 Y0", "G1 Z-2", "G1 X10 Y0", "G1 X10 Y5"},
                                   kCircleAt55Radius2,
                                   {"G0 Z2", "  G0 X25 Y20", "G1 Z-2", "G3 X20 Y25 R5", "G0 Z2", "G0 X30 Y0", "G1 Z-2",
                                    "G3 X40 Y0 R6.25", "G2 X40 Y10 R5", "G1 X30 Y0", "G1 X10 Y20"},
                                   kClosing});
    std::vector<std::string> warnings;
    // The codes are matched with their blanks removed, so this file gives the same moves as the
    // aligned one.
    EXPECT_EQ(expected, fixtureProgram("unaligned_codes.dxf", warnings));
    EXPECT_EQ(std::vector<std::string>{}, warnings) << "nothing was passed over";
}

TEST(DxfFixture, EntitiesNotMilledAreNamedWithTheirCounts) {
    std::vector<std::string> warnings;
    EXPECT_EQ(joined({kOpening, {"G0 Z2", "G0 X0 Y0", "G1 Z-2", "G1 X10 Y0"}, kClosing}),
              fixtureProgram("not_milled_r2000.dxf", warnings))
        << "the block TAG's circle is inserted twice but not milled";
    // Each entity counts once, however often its block is inserted; the attribute of the insert
    // and the vertices of the POLYLINE are not counted separately.
    EXPECT_EQ(std::vector<std::string>{"Not milled: 2 ELLIPSE, 2 INSERT, 1 SPLINE, 1 POLYLINE, 1 TEXT"}, warnings)
        << "the insert's attribute and the heavy polyline's vertices are parts of those entities";
}

}  // namespace
}  // namespace tornel::core

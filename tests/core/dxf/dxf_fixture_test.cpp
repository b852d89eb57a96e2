// Milling programs from DXF drawings written by an independent writer (ezdxf, AutoCAD 2000
// format; tests/data/dxf/make_fixtures.py): real header, tables and blocks sections, handles,
// layers and subclass markers around the entities; and the same drawing with its group codes
// stripped of their blanks, as other CAD programs write them.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>

#include "dxf/dxf_milling_program.h"
#include "dxf_drawing_builder.h"
#include "support/program_lines.h"

namespace tornel::core {
namespace {

using namespace tornel::testing;

// Reads the file whole, in binary mode, so its line ends and bytes reach SourceList as written. A
// missing file fails the test but still returns an empty text, so the comparison that follows
// fails too rather than the run stopping.
std::string fixtureBytes(const std::string& name) {
    std::ifstream in(std::string(TORNEL_TEST_DATA) + "/dxf/" + name, std::ios::binary);
    EXPECT_TRUE(in.good()) << name << " is missing; run tests/data/dxf/make_fixtures.py";
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// For tests that do not look at the warnings; {} gives makeDxfProgram the same settings in every
// fixture test.
Lines fixtureProgram(const std::string& name) {
    const SourceList source = SourceList::fromBytes(fixtureBytes(name));
    return testing::runProgram([&](ProgramText& program, Job& job) { makeDxfProgram(source, {}, program, job); });
}

// Every program opens in absolute coordinates (G90), with the spindle on at 30000 and a feed of
// 1000. It closes by lifting to Z2, going back to the origin, stopping the spindle and ending.
const Lines kOpening = {"%", "G90", "M3 S30000", "G1 F1000"};
const Lines kClosing = {"G0 Z2", "G0 X0 Y0", "M5", "M30"};

// The same run, handing the program's warnings back in warnings.
Lines fixtureProgram(const std::string& name, std::vector<std::string>& warnings) {
    const SourceList source = SourceList::fromBytes(fixtureBytes(name));
    return testing::runProgram([&](ProgramText& program, Job& job) { makeDxfProgram(source, {}, program, job); },
                               warnings);
}

// The circle of centre (5, 5) and radius 2: reached at its top, (5, 7), then cut in four clockwise
// quarters back there, with the feed written on the first quarter only.
const Lines kCircleAt55Radius2 = {"G0 Z2",       "G0 X5 Y7",    "G1 Z-2",     "G2 X7 Y5 R2 F1000",
                                  "G2 X5 Y3 R2", "G2 X3 Y5 R2", "G2 X5 Y7 R2"};

// Each path is reached by lifting to Z2, a rapid move and a plunge to Z-2, except where a line
// goes on from the end of the move before it.
TEST(DxfFixture, ShapesBecomeTheirMovesAndEverythingElseIsPassedOver) {
    // The arc's rapid move is the one written with two leading blanks. The insert's line runs from
    // (150, 150) to (250, 250), and its circle of radius 1 sits at (50, 50), starting with F1000
    // like every circle here.
    const Lines expected =
        joined({kOpening,
                {// two joined lines, the first plunged at the origin
                 "G0 Z2", "G0 X0 Y0", "G1 Z-2", "G1 X10 Y0", "G1 X10 Y5"},
                kCircleAt55Radius2,
                {// the arc
                 "G0 Z2", "  G0 X25 Y20", "G1 Z-2", "G3 X20 Y25 R5",
                 // the closed polyline with bulges on its first two vertices
                 // (the half circle in two halves)
                 "G0 Z2", "G0 X30 Y0", "G1 Z-2", "G3 X40 Y0 R6.25", "G2 X35 Y5 R5", "G2 X40 Y10 R5", "G1 X30 Y0",
                 // the insert of MARK at 50,50: its line and its circle moved there
                 "G0 Z2", "G0 X150 Y150", "G1 Z-2", "G1 X250 Y250", "G0 Z2", "G0 X50 Y51", "G1 Z-2",
                 "G2 X51 Y50 R1 F1000", "G2 X50 Y49 R1", "G2 X49 Y50 R1", "G2 X50 Y51 R1",
                 // the text gives nothing, the point is drilled; the polyline closed at
                 // its first vertex, so the line from its last one is lifted to
                 "G0 Z2", "G0 X70 Y70", "G1 Z-2 (drilled point)", "G0 Z2", "G0 X40 Y10", "G1 Z-2", "G1 X45 Y15",
                 // a line elsewhere, rounded to three decimals
                 "G0 Z2", "G0 X1.235 Y2.346", "G1 Z-2", "G1 X3.457 Y4.568"},
                kClosing});
    std::vector<std::string> warnings;
    EXPECT_EQ(expected, fixtureProgram("shapes_r2000.dxf", warnings))
        << "the block MARK (a line to 200,200 and a circle) is cut where its insert places it";
    // The drilled point is not among what was not milled; it is counted in its own warning, after
    // the TEXT's.
    EXPECT_EQ((std::vector<std::string>{"Not milled: 1 TEXT", "1 point drilled as a plunge to the cutting depth"}),
              warnings);
}

// The outline is lines and corner arcs of radius 4 on a plate 80 by 50, followed by two holes of
// radius 1.6. A line after an arc needs no lift, but each arc is lifted to even when the tool
// already stands at its start, as at (76, 0).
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
    EXPECT_EQ(expected, fixtureProgram("board_outline_r2000.dxf"))
        << "each line starts where the corner arc before it ended, at depth; an arc itself is always reached"
           " with a lift and a two-blank rapid move";
}

TEST(DxfFixture, GroupCodesWithoutTheirBlanksAreRead) {
    const std::string bytes = fixtureBytes("unaligned_codes.dxf");
    // The file must begin with the code 0 written without blanks before it; otherwise the test
    // would prove nothing about reading such codes.
    ASSERT_EQ(0u, bytes.rfind("0 \n", 0)) << "the fixture's codes must have lost their leading blanks";
    // The lines, circle, arc and polyline come out as they do from shapes_r2000.dxf. The last
    // line, to (10, 20), goes on from the polyline's closing vertex at (30, 0) without a lift.
    const Lines expected = joined({kOpening,
                                   {"G0 Z2", "G0 X0 Y0", "G1 Z-2", "G1 X10 Y0", "G1 X10 Y5"},
                                   kCircleAt55Radius2,
                                   {"G0 Z2", "  G0 X25 Y20", "G1 Z-2", "G3 X20 Y25 R5", "G0 Z2", "G0 X30 Y0", "G1 Z-2",
                                    "G3 X40 Y0 R6.25", "G2 X35 Y5 R5", "G2 X40 Y10 R5", "G1 X30 Y0", "G1 X10 Y20"},
                                   kClosing});
    std::vector<std::string> warnings;
    EXPECT_EQ(expected, fixtureProgram("unaligned_codes.dxf", warnings));
    // An empty list: this drawing has nothing to pass over or drill.
    EXPECT_EQ(std::vector<std::string>{}, warnings) << "nothing was passed over";
}

// Whether program holds run as consecutive lines.
bool holdsRun(const Lines& program, const Lines& run) {
    return std::search(program.begin(), program.end(), run.begin(), run.end()) != program.end();
}

TEST(DxfFixture, EntitiesOfEveryKindAreMilledAndOnlyTheTextIsNamed) {
    std::vector<std::string> warnings;
    const Lines program = fixtureProgram("not_milled_r2000.dxf", warnings);
    EXPECT_EQ(std::vector<std::string>{"Not milled: 1 TEXT"}, warnings)
        << "the insert's attribute is part of it, the block's attribute definition stands for it";
    // The line, then TAG's circle of radius 1 at (20, 20) and at (30, 20), cut one after the
    // other; only the start of the second circle is checked.
    EXPECT_TRUE(holdsRun(program, {"G0 Z2", "G0 X0 Y0", "G1 Z-2", "G1 X10 Y0", "G0 Z2", "G0 X20 Y21", "G1 Z-2",
                                   "G2 X21 Y20 R1 F1000", "G2 X20 Y19 R1", "G2 X19 Y20 R1", "G2 X20 Y21 R1", "G0 Z2",
                                   "G0 X30 Y21", "G1 Z-2", "G2 X31 Y20 R1 F1000"}))
        << "the line, then the block TAG's circle at each of its two inserts";
    EXPECT_TRUE(holdsRun(program, {"G0 Z2", "G0 X5 Y0", "G1 Z-2"})) << "the first ellipse from its major axis's end";
    EXPECT_TRUE(holdsRun(program, {"G0 Z2", "G0 X40 Y3", "G1 Z-2"})) << "the second one, its major axis upright";
    const Lines polyline = {"G0 Z2", "G0 X0 Y30", "G1 Z-2", "G1 X10 Y30", "G1 X10 Y40"};
    ASSERT_TRUE(holdsRun(program, polyline));
    // Where the polyline's run starts; the line just before its lift is the last cut of the
    // spline.
    const auto polylineAt = std::search(program.begin(), program.end(), polyline.begin(), polyline.end());
    // That last cut is an arc, since it carries R, and it ends at (15, 5).
    EXPECT_NE(std::string::npos, (polylineAt - 1)->find(" X15 Y5 R")) << "the spline ends in an arc at its last point";
}

// Drawings about units, extrusion and truncation: each gives its whole program, and warns once.
struct FixtureCase {
    std::string name;  // the file, without ".dxf"
    Lines body;        // between the opening and the closing lines
    std::vector<std::string> warnings;
    const char* why;
};
// Lets gtest print a failing case by its file name.
void PrintTo(const FixtureCase& c, std::ostream* out) { *out << c.name; }

class DxfFixtureProgram : public ::testing::TestWithParam<FixtureCase> {};

TEST_P(DxfFixtureProgram, IsMilledWhereTheDrawingHasItsShapes) {
    const FixtureCase& c = GetParam();
    std::vector<std::string> warnings;
    // The whole program is compared, so any extra lift or any difference in rounding fails the
    // case.
    EXPECT_EQ(joined({kOpening, c.body, kClosing}), fixtureProgram(c.name + ".dxf", warnings)) << c.why;
    EXPECT_EQ(c.warnings, warnings);
}

// In inches every number is multiplied by 25.4: the corner radius 0.125 gives 3.175, and its
// corners, being polyline bulges, follow the lines at depth, unlike the board outline's separate
// arcs. In centimetres every number is multiplied by 10: a circle of radius 1.2 at (4, 2.5)
// becomes radius 12 at (40, 25). With only $MEASUREMENT, numbers such as 2.4 stay as written,
// rounded to three decimals. Seen from below, every X is negative. The truncated file is cut up to
// the last whole vertex, without closing the polyline.
INSTANTIATE_TEST_SUITE_P(
    Files, DxfFixtureProgram,
    ::testing::Values(
        FixtureCase{"units_inches_r2000",
                    {"G0 Z2",
                     "G0 X3.175 Y0",
                     "G1 Z-2",
                     "G1 X47.625 Y0",
                     "G3 X50.8 Y3.175 R3.175",
                     "G1 X50.8 Y34.925",
                     "G3 X47.625 Y38.1 R3.175",
                     "G1 X3.175 Y38.1",
                     "G3 X0 Y34.925 R3.175",
                     "G1 X0 Y3.175",
                     "G3 X3.175 Y0 R3.175",
                     "G0 Z2",
                     "G0 X6.35 Y7.938",
                     "G1 Z-2",
                     "G2 X7.938 Y6.35 R1.588 F1000",
                     "G2 X6.35 Y4.762 R1.588",
                     "G2 X4.762 Y6.35 R1.588",
                     "G2 X6.35 Y7.938 R1.588",
                     "G0 Z2",
                     "G0 X12.7 Y19.05",
                     "G1 Z-2",
                     "G1 X38.1 Y19.05",
                     "G0 Z2",
                     "  G0 X38.1 Y19.05",
                     "G1 Z-2",
                     "G3 X25.4 Y31.75 R12.7"},
                    {"The drawing is in inches ($INSUNITS 1): its numbers are converted to millimetres"},
                    "a plate of 2 by 1.5 inches is 50.8 by 38.1 mm; the hole's radius of 1/16 inch rounds to"
                    " 1.588"},
        FixtureCase{"units_centimetres_r2000",
                    {"G0 Z2",          "G0 X0 Y0",       "G1 Z-2",
                     "G1 X80 Y0",      "G1 X80 Y50",     "G0 Z2",
                     "G0 X40 Y37",     "G1 Z-2",         "G2 X52 Y25 R12 F1000",
                     "G2 X40 Y13 R12", "G2 X28 Y25 R12", "G2 X40 Y37 R12",
                     "G0 Z2",          "  G0 X20 Y25",   "G1 Z-2",
                     "G3 X15 Y20 R5",  "G0 Z2",          "G0 X0 Y60",
                     "G1 Z-2",         "G1 X30 Y60",     "G3 X50 Y75 R15.625"},
                    {"The drawing is in centimetres ($INSUNITS 5): its numbers are converted to millimetres"},
                    "ten times every length"},
        FixtureCase{"kicad_inches",
                    {"G0 Z2", "G0 X0.5 Y-1.7", "G1 Z-2", "G1 X2.4 Y-1.7", "G1 X2.4 Y-0.7", "G0 Z2", "  G0 X2.4 Y-0.7",
                     "G1 Z-2", "G3 X2.2 Y-0.5 R0.2", "G1 X0.5 Y-0.5", "G1 X0.5 Y-1.7", "G0 Z2", "G0 X0.7 Y-1.437",
                     "G1 Z-2", "G2 X0.763 Y-1.5 R0.063 F1000", "G2 X0.7 Y-1.563 R0.063", "G2 X0.637 Y-1.5 R0.063",
                     "G2 X0.7 Y-1.437 R0.063"},
                    {"The drawing names no unit and its header says imperial ($MEASUREMENT 0): milled as written,"
                     " its numbers may be inches"},
                    "a header that says only imperial is no unit to convert from: the numbers stay as written"},
        FixtureCase{"extruded_polylines_r2000",
                    {"G0 Z2", "G0 X-10 Y10", "G1 Z-2", "G2 X-30 Y10 R12.5", "G1 X-30 Y20",
                     "G3 X-20 Y25 R7.90587719359952", "G1 X-10 Y10", "G0 Z2", "G0 X-40 Y0", "G1 Z-2", "G2 X-45 Y-5 R5",
                     "G2 X-50 Y0 R5", "G1 X-50 Y8", "G0 Z2", "G0 X-30 Y10", "G1 Z-2", "G1 X-30 Y0"},
                    {},
                    "seen from below: X mirrored and the bulges turning the other way, the slot's half circle in two"
                    " halves"},
        FixtureCase{"truncated_r2000",
                    {"G0 Z2", "G0 X0 Y0", "G1 Z-2", "G1 X10 Y0", "G0 Z2", "G0 X5 Y7", "G1 Z-2", "G2 X7 Y5 R2 F1000",
                     "G2 X5 Y3 R2", "G2 X3 Y5 R2", "G2 X5 Y7 R2", "G0 Z2", "G0 X20 Y0", "G1 Z-2", "G1 X30 Y0"},
                    {"The drawing ends at line 1885 without its EOF: it may be cut short"},
                    "the line, the circle, and the polyline up to its last whole vertex, not closed"}),
    [](const ::testing::TestParamInfo<FixtureCase>& info) { return info.param.name; });

}  // namespace
}  // namespace tornel::core

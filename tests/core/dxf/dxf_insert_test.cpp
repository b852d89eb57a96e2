// Blocks placed by INSERT: moved, turned, scaled (mirrored and unevenly), seen from below, in
// arrays and nested; their circles kept round or made ellipses; their layers; and the inserts the
// program refuses: of a block it does not define, of a block inside itself, nested too deep,
// placing too much, scaled to nothing.
#include <gtest/gtest.h>

#include <algorithm>

#include "dxf_block_drawings.h"
#include "dxf_program_frame.h"
#include "support/case_names.h"

namespace tornel::core {
namespace {

using namespace tornel::testing;

// The lift to Z2, the rapid move to "X.. Y.." and the plunge to Z-2 that begin each cut in the
// expected bodies below.
Lines plungeAt(const std::string& xy) { return {"G0 Z2", "G0 " + xy, "G1 Z-2"}; }

// A bar from the block's origin ten units along its X, under one insert.
struct PlacementCase {
    // Becomes part of the generated test name, so it may hold only letters and digits.
    std::string name;
    const char* baseX;  // the block's base point
    Lines insertCodes;  // after the insert's point (100, 50)
    Lines body;         // the program between its opening and closing lines
};
// When a case fails, gtest prints it through this overload, as its name rather than as raw bytes.
void PrintTo(const PlacementCase& c, std::ostream* out) { *out << c.name; }

class DxfInsertPlacement : public ::testing::TestWithParam<PlacementCase> {};

// Each case places BAR, a bar from (0, 0) to (10, 0), by one insert at (100, 50). The program must
// equal the expected body inside the opening and closing lines, and no warning may be given.
TEST_P(DxfInsertPlacement, BlocksEntitiesLandWhereTheInsertPutsThem) {
    const PlacementCase& c = GetParam();
    // BAR's base point is (baseX, 0). That point of the block lands on the insert point, so a base
    // of 5 shifts the bar 5 to the left.
    const Lines file = withBlocks(drawing({insertEntity("BAR", "100", "50", c.insertCodes)}),
                                  {blockDefinition("BAR", c.baseX, "0", {lineEntity("0", "0", "10", "0")})});
    std::vector<std::string> warnings;
    EXPECT_EQ(framed(c.body), dxfProgram(file, warnings));
    EXPECT_EQ(std::vector<std::string>{}, warnings);
}

// In the insert codes, 41 and 42 scale X and Y, 50 turns in degrees, 70 and 71 count columns and
// rows, 44 and 45 space them, and 210, 220 and 230 give the extrusion. Worked example: with base 5
// the bar runs from -5 to 5; scaled by 2 it runs from -10 to 10; turned 180 degrees, from 10 to
// -10; moved, from X110 to X90. Seen from below, the insert point is mirrored as well, to X-100.
// In the turned array, the column step (20, 0) becomes (0, 20) and the row step (0, 30) becomes
// (-30, 0), and a row's columns are cut before the next row.
INSTANTIATE_TEST_SUITE_P(
    Placements, DxfInsertPlacement,
    ::testing::Values(
        PlacementCase{"Moved", "0", {}, joined({plungeAt("X100 Y50"), {"G1 X110 Y50"}})},
        PlacementCase{"AboutItsBasePoint", "5", {}, joined({plungeAt("X95 Y50"), {"G1 X105 Y50"}})},
        PlacementCase{"TurnedAQuarter", "0", {" 50", "90"}, joined({plungeAt("X100 Y50"), {"G1 X100 Y60"}})},
        PlacementCase{"MirroredInX", "0", {" 41", "-1"}, joined({plungeAt("X100 Y50"), {"G1 X90 Y50"}})},
        PlacementCase{"StretchedAndTurnedHalfway",
                      "5",
                      {" 41", "2", " 42", "3", " 50", "180"},
                      joined({plungeAt("X110 Y50"), {"G1 X90 Y50"}})},
        PlacementCase{"SeenFromBelow",
                      "0",
                      {"210", "0", "220", "0", "230", "-1"},
                      joined({plungeAt("X-100 Y50"), {"G1 X-110 Y50"}})},
        // Three columns with no spacing lie on each other: cut once.
        PlacementCase{"ArrayWithoutSpacing", "0", {" 70", "3"}, joined({plungeAt("X100 Y50"), {"G1 X110 Y50"}})},
        // Two columns 20 apart and two rows 30 apart, the grid turned with the insert.
        PlacementCase{"ArrayTurnedAQuarter",
                      "0",
                      {" 50", "90", " 70", "2", " 71", "2", " 44", "20", " 45", "30"},
                      joined({plungeAt("X100 Y50"),
                              {"G1 X100 Y60"},
                              plungeAt("X100 Y70"),
                              {"G1 X100 Y80"},
                              plungeAt("X70 Y50"),
                              {"G1 X70 Y60"},
                              plungeAt("X70 Y70"),
                              {"G1 X70 Y80"}})}),
    [](const ::testing::TestParamInfo<PlacementCase>& info) { return info.param.name; });

// The inner transforms apply first. Inside PAIR, the turned bar runs from (10, 0) to (10, 10);
// doubled, from (20, 0) to (20, 20); moved by (100, 0), from (120, 0) to (120, 20). The first bar,
// doubled and moved, ends at (120, 0), so no lift comes between the two bars.
TEST(DxfInsert, NestedInsertsCompose) {
    // PAIR holds BAR twice, the second at its end turned a quarter; PAIR itself is doubled.
    const Lines file = withBlocks(
        drawing({insertEntity("PAIR", "100", "0", {" 41", "2", " 42", "2"})}),
        {blockDefinition("BAR", "0", "0", {lineEntity("0", "0", "10", "0")}),
         blockDefinition("PAIR", "0", "0",
                         joined({insertEntity("BAR", "0", "0"), insertEntity("BAR", "10", "0", {" 50", "90"})}))});
    EXPECT_EQ(framed(joined({plungeAt("X100 Y0"), {"G1 X120 Y0", "G1 X120 Y20"}})), dxfProgram(file))
        << "the second bar starts where the first ended, at depth: the path goes on";
}

// RING holds a circle of radius 1 and an arc of radius 2 from 0 to 90 degrees, both about the
// block's origin, and is placed at (10, 10) with the given codes.
Lines ringDrawing(const Lines& insertCodes) {
    return withBlocks(drawing({insertEntity("RING", "10", "10", insertCodes)}),
                      {blockDefinition("RING", "0", "0",
                                       joined({circleEntity("0", "0", "1"), arcEntity("0", "0", "2", "0", "90")}))});
}

// Scaled by 2 on both axes, the circle has radius 2 about (10, 10) and is cut as four clockwise
// quarters from its top, (10, 12). The arc has radius 4 and runs counter-clockwise from (14, 10)
// to (10, 14).
TEST(DxfInsert, CirclesAndArcsStayArcsUnderAnEvenScale) {
    EXPECT_EQ(framed({"G0 Z2", "G0 X10 Y12", "G1 Z-2", "G2 X12 Y10 R2 F1000", "G2 X10 Y8 R2", "G2 X8 Y10 R2",
                      "G2 X10 Y12 R2", "G0 Z2", "  G0 X14 Y10", "G1 Z-2", "G3 X10 Y14 R4"}),
              dxfProgram(ringDrawing({" 41", "2", " 42", "2"})));
    // With X scaled by -1, the centre stays on the insert point and the radius stays 1. The arc's
    // start (2, 0) and end (0, 2) become (8, 10) and (10, 12).
    EXPECT_EQ(framed({"G0 Z2", "G0 X10 Y11", "G1 Z-2", "G2 X11 Y10 R1 F1000", "G2 X10 Y9 R1", "G2 X9 Y10 R1",
                      "G2 X10 Y11 R1", "G0 Z2", "  G0 X8 Y10", "G1 Z-2", "G2 X10 Y12 R2"}),
              dxfProgram(ringDrawing({" 41", "-1"})))
        << "mirrored, the arc from 0 to 90 degrees runs clockwise from the left";
}

// With X scaled by 2 and Y by 1, the circle becomes an ellipse with semi-axes 2 and 1, and the arc
// one with semi-axes 4 and 2. The expected moves are not written out: the checks find the two
// ellipses by their rapid moves.
TEST(DxfInsert, ACircleUnderAnUnevenScaleIsCutAsItsEllipse) {
    const Lines program = dxfProgram(ringDrawing({" 41", "2"}));
    const auto entry = std::find(program.begin(), program.end(), "G0 X12 Y10");
    ASSERT_NE(program.end(), entry) << "the ellipse starts at the end of its long axis, 2 from the centre";
    const auto arcEntry = std::find(entry, program.end(), "G0 X14 Y10");
    ASSERT_NE(program.end(), arcEntry) << "the arc's ellipse starts 4 right of the centre";
    // A circle cut as four quarters would put the arc's rapid move 7 lines after the circle's: the
    // plunge, four arcs and the lift. More than 8 lines shows the ellipse was cut with more moves.
    EXPECT_GT(arcEntry - entry, 8) << "the ellipse takes more than four arcs";
    // Two lines before the arc's rapid move, past its lift, stands the ellipse's last cut. The
    // blank after Y10 shows that more words follow its end point.
    EXPECT_NE(std::string::npos, (arcEntry - 2)->find(" X12 Y10 ")) << "and ends where it began";
    EXPECT_EQ(program.end(), std::find(program.begin(), program.end(), "G2 X12 Y10 R1 F1000"))
        << "no circle of the block's own radius";
}

// BAR holds one line on layer 0 and one on TOP, and is placed once on PADS and once on layer 0.
// With only PADS chosen, only the layer-0 line under the PADS insert is cut. The warning counts
// placed entities, not definitions: the TOP line under the first insert and both lines under the
// second, 3 in all.
TEST(DxfInsert, EntitiesOnLayerZeroTakeTheLayerOfTheirInsert) {
    Lines line = lineEntity("0", "0", "10", "0");
    Lines onTop = lineEntity("0", "5", "10", "5");
    // Index 3 holds the value of this line's layer group; setting it puts the line on TOP.
    onTop[3] = "TOP";
    const Lines file =
        withBlocks(drawing({insertEntity("BAR", "100", "0", {}, "PADS"), insertEntity("BAR", "200", "0")}),
                   {blockDefinition("BAR", "0", "0", joined({line, onTop}))});
    DxfMillingOptions options;
    options.onlyLayers = {"PADS"};
    std::vector<std::string> warnings;
    // The layer choice reaches makeDxfProgram through the options; runProgram returns the
    // program's lines and fills the warnings.
    const Lines program = runProgram(
        [&](ProgramText& out, Job& job) { makeDxfProgram(SourceList(file), {}, options, out, job); }, warnings);
    EXPECT_EQ(framed(joined({plungeAt("X100 Y0"), {"G1 X110 Y0"}})), program)
        << "the block's layer-0 line under the insert on PADS; the line on TOP and the insert on layer 0 are not";
    EXPECT_EQ(std::vector<std::string>{"Not milled: 3 entities on layers not chosen"}, warnings);
}

// An insert the program refuses, the drawing, and the warnings it must give, where {line} stands
// for the line of the given occurrence of "INSERT" in the drawing.
struct RefusedCase {
    std::string name;
    Lines file;
    // Counts from 0 over every line reading INSERT in the file, including those inside block
    // definitions.
    std::size_t insertOccurrence;
    std::vector<std::string> warnings;
};
void PrintTo(const RefusedCase& c, std::ostream* out) { *out << c.name; }

// Returns the 1-based number of the line holding the given occurrence of INSERT, or "?" if there
// are fewer. The postfix decrement compares the count before lowering it, so occurrence 1 passes
// the first INSERT and matches the second.
std::string lineOfInsert(const Lines& file, std::size_t occurrence) {
    for (std::size_t i = 0; i < file.size(); ++i)
        if (file[i] == "INSERT" && occurrence-- == 0) return std::to_string(i + 1);
    return "?";
}

// Builds blocks B0 to B(length - 1). Each block but the last inserts the next one at (1, 0), and
// the last holds one line. For 20 this gives B0 to B19, so B0 placed from the drawing nests 20
// deep. Length must be at least 1.
Lines blockChain(std::size_t length) {
    Lines blocks;
    for (std::size_t i = 0; i + 1 < length; ++i) {
        const std::string next = "B" + std::to_string(i + 1);
        const Lines definition =
            blockDefinition(("B" + std::to_string(i)).c_str(), "0", "0", insertEntity(next.c_str(), "1", "0"));
        blocks.insert(blocks.end(), definition.begin(), definition.end());
    }
    const Lines last =
        blockDefinition(("B" + std::to_string(length - 1)).c_str(), "0", "0", lineEntity("0", "0", "1", "1"));
    blocks.insert(blocks.end(), last.begin(), last.end());
    return blocks;
}

class DxfRefusedInsert : public ::testing::TestWithParam<RefusedCase> {};

// A refused insert must leave its warning, with its own line number, and the line after it in the
// drawing must still be cut.
TEST_P(DxfRefusedInsert, IsNamedInAWarningAndTheRestIsMilled) {
    const RefusedCase& c = GetParam();
    std::vector<std::string> warnings;
    const Lines program = dxfProgram(c.file, warnings);
    const std::string line = lineOfInsert(c.file, c.insertOccurrence);
    std::vector<std::string> expected = c.warnings;
    // Replaces the 6 characters of "{line}" with "line N", N being the line that lineOfInsert
    // found.
    for (std::string& warning : expected)
        if (const std::size_t at = warning.find("{line}"); at != std::string::npos)
            warning.replace(at, 6, "line " + line);
    EXPECT_EQ(expected, warnings);
    EXPECT_NE(program.end(), std::find(program.begin(), program.end(), "G1 X5 Y0")) << "the line after it is cut";
}

// The line from (0, 0) to (5, 0), whose cut "G1 X5 Y0" shows that milling went on past the refused
// insert.
const Lines kLineAfter = lineEntity("0", "0", "5", "0");

// For NestedTooDeep, occurrence 15 is the INSERT that places B16, one level past the bound of 16
// that the warning names. A million columns by a million rows would place 10^12 copies, far past
// 10,000,000. A scale of 0 in X leaves the block no width.
INSTANTIATE_TEST_SUITE_P(
    Refused, DxfRefusedInsert,
    ::testing::Values(
        RefusedCase{"OfAMissingBlock",
                    drawing({insertEntity("NOPE", "0", "0"), kLineAfter}),
                    0,
                    {"Not milled: 1 INSERT of blocks the drawing does not define ({line}, places 'NOPE')"}},
        RefusedCase{"OfABlockInsideItself",
                    withBlocks(drawing({insertEntity("LOOP", "0", "0"), kLineAfter}),
                               {blockDefinition("LOOP", "0", "0", insertEntity("LOOP", "1", "1"))}),
                    0,
                    {"Not milled: 1 INSERT of a block inside itself ({line}, places 'LOOP')"}},
        RefusedCase{"OfABlockInsideItselfThroughAnother",
                    withBlocks(drawing({insertEntity("A", "0", "0"), kLineAfter}),
                               {blockDefinition("A", "0", "0", insertEntity("B", "1", "1")),
                                blockDefinition("B", "0", "0", insertEntity("A", "1", "1"))}),
                    1,
                    {"Not milled: 1 INSERT of a block inside itself ({line}, places 'A')"}},
        RefusedCase{"NestedTooDeep",
                    withBlocks(drawing({insertEntity("B0", "0", "0"), kLineAfter}), {blockChain(20)}),
                    15,
                    {"Not milled: 1 INSERT nested deeper than 16 blocks ({line}, places 'B16')"}},
        RefusedCase{
            "AnArrayOfATrillion",
            withBlocks(drawing({insertEntity("BAR", "0", "0", {" 70", "1000000", " 71", "1000000"}), kLineAfter}),
                       {blockDefinition("BAR", "0", "0", lineEntity("0", "0", "1", "0"))}),
            0,
            {"Not milled: the inserts from {line} on, which would place more than 10000000 entities"}},
        RefusedCase{"ScaledToNothing",
                    withBlocks(drawing({insertEntity("BAR", "0", "0", {" 41", "0"}), kLineAfter}),
                               {blockDefinition("BAR", "0", "0", lineEntity("0", "0", "1", "0"))}),
                    0,
                    {"Not milled: 1 INSERT ({line}: it scales its block to nothing)"}}),
    [](const ::testing::TestParamInfo<RefusedCase>& info) { return info.param.name; });

// OUTER places 1000 by 1000 = 1,000,000 copies and INNER's array 3000, each under 10,000,000, but
// together they make 3,000,000,000. The bound must therefore hold for the product. INNER is empty,
// so the warning rests on the count of placements alone, since nothing would be cut.
TEST(DxfInsert, ArraysOfArraysStopAtTheBoundWithoutPlacingThemAll) {
    // Each array alone fits the bound; a thousand of the inner one do not.
    const Lines file =
        withBlocks(drawing({insertEntity("OUTER", "0", "0", {" 70", "1000", " 71", "1000"}), kLineAfter}),
                   {blockDefinition("INNER", "0", "0", {}),
                    blockDefinition("OUTER", "0", "0", insertEntity("INNER", "0", "0", {" 70", "3000"}))});
    std::vector<std::string> warnings;
    // Only the warning is checked here, not the program.
    dxfProgram(file, warnings);
    EXPECT_EQ(std::vector<std::string>{"Not milled: the inserts from line " + lineOfInsert(file, 0) +
                                       " on, which would place more than 10000000 entities"},
              warnings);
}

}  // namespace
}  // namespace tornel::core

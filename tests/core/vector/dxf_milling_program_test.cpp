// The milling program from a DXF drawing: the worked example, when a line is reached with a lift,
// circles and arcs, polylines, what is not recognised, and the failures.
#include "vector/dxf_milling_program.h"

#include <gtest/gtest.h>

#include "dxf_drawing_builder.h"
#include "gcode/command_error.h"
#include "support/program_lines.h"

namespace tornel::core {
namespace {

using namespace tornel::testing;

const Lines kOpening = {"%", "G90", "M3 S30000", "G1 F1000"};
const Lines kClosing = {"G0 Z2", "G0 X0 Y0", "M5", "M30"};

// Puts the body between the opening lines and the closing lines shared by every successful
// program.
Lines framed(const Lines& body) { return joined({kOpening, body, kClosing}); }

// Runs makeDxfProgram over the given lines and returns the program; the default parameters give
// F1000, a safe height of 2 and a depth of -2.
Lines dxfProgram(const Lines& file, const DxfMillingParameters& parameters = {}) {
    return testing::runProgram(
        [&](ProgramText& program, Job& job) { makeDxfProgram(SourceList(file), parameters, program, job); });
}

// Runs a drawing that must fail; returns the message and leaves the program written so far.
std::string failure(const Lines& file, Lines& written) {
    // runFailingProgram returns the message of the thrown error and fills written with the lines
    // the program held when it threw.
    return testing::runFailingProgram(
        [&](ProgramText& program, Job& job) { makeDxfProgram(SourceList(file), {}, program, job); }, written);
}

// The lines for the circle at 5, 5 with radius 2 in the default program: a lift, a rapid move to
// its top, a plunge and four clockwise quarter arcs.
const Lines kCircleAt55Radius2 = {"G0 Z2",       "G0 X5 Y7",    "G1 Z-2",     "G2 X7 Y5 R2 F1000",
                                  "G2 X5 Y3 R2", "G2 X3 Y5 R2", "G2 X5 Y7 R2"};

TEST(DxfMillingProgram, WorkedExample) {
    Lines file = drawing({lineEntity("0.0", "0.0", "10.0", "0.0"), lineEntity("10.0", "0.0", "10.0", "5.0"),
                          circleEntity("5.0", "5.0", "2.0")});
    // The first line starts at 0, 0, where the end point starts, so it needs no lift or plunge;
    // the circle is reached with its own lift.
    EXPECT_EQ(framed(joined({{"G1 X10 Y0", "G1 X10 Y5"}, kCircleAt55Radius2})),
              dxfProgram(file, DxfMillingParameters{"1000", "2", "-2"}))
        << "the first line starts at the initial end point (0, 0), the second where the first ended";
}

TEST(DxfMillingProgram, ALineStartingElsewhereInEitherCoordinateIsReachedWithALift) {
    Lines file = drawing({lineEntity("0", "0", "1", "1"), lineEntity("1", "2", "3", "3"),
                          lineEntity("4", "3", "5", "5"), lineEntity("5.0004", "4.9996", "6", "6")});
    // (1,1) to (1,2) differs only in Y and (3,3) to (4,3) only in X; 5.0004, 4.9996 rounds to 5,
    // 5, which equals the last end, so there is no lift.
    EXPECT_EQ(framed({"G1 X1 Y1", "G0 Z2", "G0 X1 Y2", "G1 Z-2", "G1 X3 Y3", "G0 Z2", "G0 X4 Y3", "G1 Z-2", "G1 X5 Y5",
                      "G1 X6 Y6"}),
              dxfProgram(file))
        << "a start differing in Y only, then in X only, gets the lift; the last start equals the end point"
           " once both are rounded to three decimals";
}

TEST(DxfMillingProgram, CirclesAndArcsLeaveTheLastEndPoint) {
    Lines file = drawing({lineEntity("0", "0", "1", "1"), circleEntity("5", "5", "2"),
                          arcEntity("0", "0", "10", "0", "90"), lineEntity("1", "1", "2", "2")});
    // Circles and arcs leave the end point at 1, 1, so the last line is cut straight from the
    // arc's end at 0, 10 to 2, 2, with no lift.
    EXPECT_EQ(framed(joined(
                  {{"G1 X1 Y1"}, kCircleAt55Radius2, {"G0 Z2", "  G0 X10 Y0", "G1 Z-2", "G3 X0 Y10 R10", "G1 X2 Y2"}})),
              dxfProgram(file))
        << "the last line starts where the first line ended, so it is cut from where the arc left the tool";
}

TEST(DxfMillingProgram, CircleOfRadiusZeroStillWritesAllItsLines) {
    // With radius 0 the top point and all four arc ends are the centre, 1.5, -2.
    EXPECT_EQ(framed({"G0 Z2", "G0 X1.5 Y-2", "G1 Z-2", "G2 X1.5 Y-2 R0 F1000", "G2 X1.5 Y-2 R0", "G2 X1.5 Y-2 R0",
                      "G2 X1.5 Y-2 R0"}),
              dxfProgram(drawing({circleEntity("1.5", "-2", "0")})));
}

struct ArcCase {
    const char* radius;
    const char* startAngle;
    const char* endAngle;
    Lines expectedMoves;  // the rapid move to the start and the arc
    const char* why;
};

class DxfArc : public ::testing::TestWithParam<ArcCase> {};

TEST_P(DxfArc, IsCutCounterClockwiseWithAPositiveRadius) {
    const ArcCase& c = GetParam();
    Lines lines = dxfProgram(drawing({arcEntity("0", "0", c.radius, c.startAngle, c.endAngle)}));
    // 4 opening lines, then lift, rapid move, plunge and arc, then 4 closing lines: 12 in all.
    ASSERT_EQ(12u, lines.size());
    EXPECT_EQ("G0 Z2", lines[4]);
    EXPECT_EQ("G1 Z-2", lines[6]) << "the plunge comes between the rapid move and the arc";
    EXPECT_EQ(c.expectedMoves, (Lines{lines[5], lines[7]})) << c.why;
}

INSTANTIATE_TEST_SUITE_P(
    Arcs, DxfArc,
    ::testing::Values(
        ArcCase{"10", "0", "90", {"  G0 X10 Y0", "G3 X0 Y10 R10"}, "a quarter arc; the rapid move has two blanks"},
        ArcCase{"10",
                "0",
                "270",
                {"  G0 X10 Y0", "G3 X0 Y-10 R10"},
                "an arc over more than 180 degrees keeps the same positive R"},
        ArcCase{"100000",
                "0",
                "90",
                {"  G0 X100000 Y0", "G3 X0.133 Y100000 R100000"},
                "angles become radians with the constant 3.14159, which shows at large radii"},
        ArcCase{"2.0004",
                "45.5",
                "-30",
                {"  G0 X1.402 Y1.426", "G3 X1.732 Y-1 R2"},
                "the radius is rounded before use, the angles are not; with a full pi Y would be 1.427"}));

TEST(DxfMillingProgram, PolylineVerticesAreFeedMovesWithoutBulgesOrClosing) {
    Lines file = drawing({lineEntity("0", "0", "1", "0"),
                          polylineEntity({{"5", "5", "0.5"}, {"6", "5", "-1"}, {"6", "6"}}, true),
                          lineEntity("6", "6", "7", "7"), polylineEntity({{"8", "8"}}, false)});
    // The polyline writes only G1 moves to 5,5, 6,5 and 6,6; the bulges of 0.5 and -1 and the
    // closed flag change nothing, and a single-vertex polyline gives one move.
    EXPECT_EQ(framed({"G1 X1 Y0", "G1 X5 Y5", "G1 X6 Y5", "G1 X6 Y6", "G1 X7 Y7", "G1 X8 Y8"}), dxfProgram(file))
        << "the first vertex is reached by a feed move at the current height; bulges become straight moves;"
           " the closed flag adds no move back; a line from the last vertex needs no lift; one vertex, one move";
}

TEST(DxfMillingProgram, OnlyExactLinesInsideTheEntitySectionCount) {
    // The block section holds a valid line and circle, and another valid line follows ENDSEC; only
    // the entities between ENTITIES and ENDSEC are read.
    Lines file = joined({{"  0", "SECTION", "  2", "BLOCKS", "  0", "BLOCK"},
                         lineEntity("0", "0", "9", "9"),
                         circleEntity("1", "1", "1"),
                         {"  0", "ENDBLK", "  0", "ENDSEC"},
                         drawing({{"  0", "LINE ", " 10", "1", " 20", "1", " 11", "2", " 21", "2"},
                                  {"  0", "line", " 10", "1", " 20", "1", " 11", "2", " 21", "2"},
                                  {"  0", "POINT", " 10", "1", " 20", "1"}}),
                         lineEntity("0", "0", "9", "9")});
    EXPECT_EQ(framed({}), dxfProgram(file))
        << "entities in the blocks section and after ENDSEC, \"LINE \" and \"line\" and other entity types"
           " produce nothing";
}

TEST(DxfMillingProgram, AnEntityWithoutItsCompletingCodeTakesTheValuesOfTheNext) {
    // The circle never gets its radius; the arc's codes then go to the circle first, and a code
    // the circle consumed is no longer a code for the arc.
    Lines file = drawing({{"  0", "CIRCLE", " 10", "1", " 20", "1"}, arcEntity("5", "5", "2", "0", "90")});
    Lines written;
    EXPECT_EQ("'' is not a valid floating point value", failure(file, written))
        << "the arc's centre and radius went to the circle, so the arc completes with empty texts";
    // The circle completed before the failure, so its lines stay.
    EXPECT_EQ(joined({kOpening, kCircleAt55Radius2}), written);
}

TEST(DxfMillingProgram, GroupCodeOnTheLastLineHasAnEmptyValue) {
    Lines written;
    EXPECT_EQ("'' is not a valid floating point value",
              failure({"ENTITIES", "LINE", " 10", "0", " 20", "0", " 11", "4", " 21"}, written));
    EXPECT_EQ(kOpening, written) << "no closing lines after a failure";
}

TEST(DxfMillingProgram, ValueThatIsNoNumberStopsWithTheLinesWrittenSoFar) {
    Lines file = drawing({lineEntity("0", "0", "1", "1"), lineEntity("1", "1", "2,5", "3")});
    Lines written;
    // A decimal comma is not accepted; the first line's move is already written.
    EXPECT_EQ("'2,5' is not a valid floating point value", failure(file, written));
    EXPECT_EQ(joined({kOpening, {"G1 X1 Y1"}}), written);
}

TEST(DxfMillingProgram, PolylineRunningOffTheEndStopsWithAClearError) {
    Lines file = {"  0", "SECTION", "  2", "ENTITIES", "  0", "LWPOLYLINE", " 10",
                  "1",   " 20",     "2",   " 10",      "3",   " 20",        "4"};
    Lines written;
    // The line number counts from 1: LWPOLYLINE is the sixth line of the file.
    EXPECT_EQ("The drawing ends inside a polyline (line 6)", failure(file, written))
        << "the vertex list never meets its \"  0\" line";
    // Each vertex is written as soon as it has its X and Y, before the end of the vertex list is
    // reached.
    EXPECT_EQ(joined({kOpening, {"G1 X1 Y2", "G1 X3 Y4"}}), written) << "the vertices read before the end stay";
}

TEST(DxfMillingProgram, APolylineLineInsideAnotherVertexListReadsItsRestAgain) {
    // The outer reading goes on after the first polyline's line, so the second "LWPOLYLINE"
    // starts a vertex list of its own over the same lines, with the X text the first one left.
    Lines file = {"ENTITIES", "LWPOLYLINE", " 10", "1",   "LWPOLYLINE", " 20", "2",     " 10",
                  "3",        " 20",        "4",   " 10", "9",          "  0", "ENDSEC"};
    // The first list gives 1,2 and 3,4, and its X text "9" has no Y. The second LWPOLYLINE, at the
    // fifth line, keeps that 9 and pairs it with the next " 20", giving 9,2 and then 3,4 again.
    EXPECT_EQ(framed({"G1 X1 Y2", "G1 X3 Y4", "G1 X9 Y2", "G1 X3 Y4"}), dxfProgram(file));
}

TEST(DxfMillingProgram, ProgressMovesButNoMessagesRun) {
    Lines file = drawing({lineEntity("0", "0", "1", "1")});
    ProgramText program;
    ScriptedJob job;
    makeDxfProgram(SourceList(file), {}, program, job);
    // The progress maximum is the number of lines in the file.
    EXPECT_EQ(static_cast<int>(file.size()), job.progressMax);
    ASSERT_EQ(file.size() + 1, job.progress.size()) << "one position per line, then 0";
    // The last line reports its zero-based index, one less than the line count; a final 0 follows.
    EXPECT_EQ(static_cast<int>(file.size()) - 1, job.progress[file.size() - 1]);
    EXPECT_EQ(0, job.progress.back());
    EXPECT_EQ(0, job.yields) << "the DXF program lets no window messages run";
}

}  // namespace
}  // namespace tornel::core

// The milling program from a DXF drawing: the worked example, where the tool is lifted and
// plunged, entities with nothing to cut, circles and arcs (in halves near half a turn), polylines
// with their bulges, closing and extrusion, the units a header names, drawings cut short, group
// codes as other writers lay them out, what is passed over, and the failures with the lines they
// name.
#include "dxf/dxf_milling_program.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "base/command_error.h"
#include "dxf_drawing_builder.h"
#include "dxf_program_frame.h"
#include "support/program_lines.h"

namespace tornel::core {
namespace {

using namespace tornel::testing;

// The lift, the rapid move and the plunge that bring the tool down at "X.. Y..".
Lines plungeAt(const std::string& xy) { return {"G0 Z2", "G0 " + xy, "G1 Z-2"}; }

// Runs a drawing that must fail; returns the message and leaves the program written so far.
std::string failure(const Lines& file, Lines& written) {
    return testing::runFailingProgram(
        [&](ProgramText& program, Job& job) { makeDxfProgram(SourceList(file), {}, program, job); }, written);
}

// Cases are named in test names and, when one fails, by PrintTo rather than as a dump of bytes.
template <typename Case>
std::string caseName(const ::testing::TestParamInfo<Case>& info) {
    return info.param.name;
}

// A circle of radius 2 about (5, 5). It is reached at its top (5, 7), then cut as four clockwise
// quarters through (7, 5), (5, 3) and (3, 5) back to the top, with F1000 only on the first arc.
const Lines kCircleAt55Radius2 = {"G0 Z2",       "G0 X5 Y7",    "G1 Z-2",     "G2 X7 Y5 R2 F1000",
                                  "G2 X5 Y3 R2", "G2 X3 Y5 R2", "G2 X5 Y7 R2"};

// The three parameters match the F1000, Z2 and Z-2 in the expected lines.
TEST(DxfMillingProgram, WorkedExample) {
    // The circle needs its own lift: the second line ends at (10, 5), not at the circle's top (5,
    // 7).
    Lines file = drawing({lineEntity("0.0", "0.0", "10.0", "0.0"), lineEntity("10.0", "0.0", "10.0", "5.0"),
                          circleEntity("5.0", "5.0", "2.0")});
    EXPECT_EQ(framed(joined({plungeAt("X0 Y0"), {"G1 X10 Y0", "G1 X10 Y5"}, kCircleAt55Radius2})),
              dxfProgram(file, DxfMillingParameters{"1000", "2", "-2"}))
        << "the first line is plunged at its start, though that is the origin; the second starts where the first"
           " ended";
}

// 5.0004 and 4.9996 both round to 5 at three decimals, the point (5, 5) where the third line
// ended, so the fourth line joins without a lift. (1, 2) after (1, 1) and (4, 3) after (3, 3) each
// get a lift.
TEST(DxfMillingProgram, ALineStartingElsewhereInEitherCoordinateIsReachedWithALift) {
    Lines file = drawing({lineEntity("0", "0", "1", "1"), lineEntity("1", "2", "3", "3"),
                          lineEntity("4", "3", "5", "5"), lineEntity("5.0004", "4.9996", "6", "6")});
    EXPECT_EQ(framed(joined({plungeAt("X0 Y0"),
                             {"G1 X1 Y1"},
                             plungeAt("X1 Y2"),
                             {"G1 X3 Y3"},
                             plungeAt("X4 Y3"),
                             {"G1 X5 Y5", "G1 X6 Y6"}})),
              dxfProgram(file))
        << "a start differing in Y only, then in X only, gets the lift; the last start equals the end point"
           " once both are rounded to three decimals";
}

// Where the tool stands at depth after each kind of entity, and what the next cut makes of it.
struct ToolPositionCase {
    std::string name;
    Lines file;
    Lines body;  // between the opening and the closing lines
    // Shown when the comparison fails, to say why the body lifts where it does.
    const char* why;
};
void PrintTo(const ToolPositionCase& c, std::ostream* out) { *out << c.name; }

class DxfToolPosition : public ::testing::TestWithParam<ToolPositionCase> {};

// Each case puts entities in a row and checks whether the next cut starts with a lift and a
// plunge, or goes on with a feed move from where the tool was left at depth.
TEST_P(DxfToolPosition, ACutStartsWithoutALiftOnlyWhereTheToolStandsAtDepth) {
    const ToolPositionCase& c = GetParam();
    EXPECT_EQ(framed(c.body), dxfProgram(c.file)) << c.why;
}

// A circle of radius 2 about (5, 5) ends at its top, (5, 7). An arc from 0 to 90 degrees of radius
// 10 ends at (0, 10). Seen from below, the circle's centre becomes (-5, 5) and its top (-5, 7). A
// polyline starting where the tool stands still writes a feed move to its first vertex, which
// repeats "G1 X1 Y0". An arc's rapid move carries two leading blanks.
INSTANTIATE_TEST_SUITE_P(
    Cuts, DxfToolPosition,
    ::testing::Values(
        ToolPositionCase{"FirstLineAtTheOrigin", drawing({lineEntity("0", "0", "1", "1")}),
                         joined({plungeAt("X0 Y0"), {"G1 X1 Y1"}}),
                         "nothing stands at depth before the first cut: the tool is plunged even at (0, 0)"},
        ToolPositionCase{"LineFromACirclesTopPoint",
                         drawing({circleEntity("5", "5", "2"), lineEntity("5", "7", "9", "9")}),
                         joined({kCircleAt55Radius2, {"G1 X9 Y9"}}), "a circle ends at its top point, at depth"},
        ToolPositionCase{
            "LineFromTheLineBeforeACircle",
            drawing({lineEntity("0", "0", "1", "1"), circleEntity("5", "5", "2"), lineEntity("1", "1", "2", "2")}),
            joined({plungeAt("X0 Y0"), {"G1 X1 Y1"}, kCircleAt55Radius2, plungeAt("X1 Y1"), {"G1 X2 Y2"}}),
            "after the circle the tool no longer stands where the first line ended: without a lift it"
            " would cut straight across from the circle"},
        ToolPositionCase{"LineFromAnArcsEndPoint",
                         drawing({arcEntity("0", "0", "10", "0", "90"), lineEntity("0", "10", "5", "5")}),
                         {"G0 Z2", "  G0 X10 Y0", "G1 Z-2", "G3 X0 Y10 R10", "G1 X5 Y5"},
                         "an arc ends at its end point, at depth"},
        ToolPositionCase{
            "LineFromAnArcsStartPoint",
            drawing({arcEntity("0", "0", "10", "0", "90"), lineEntity("10", "0", "5", "5")}),
            joined({{"G0 Z2", "  G0 X10 Y0", "G1 Z-2", "G3 X0 Y10 R10"}, plungeAt("X10 Y0"), {"G1 X5 Y5"}}),
            "the arc's start point is behind the tool"},
        ToolPositionCase{"PolylineStartingElsewhere",
                         drawing({lineEntity("0", "0", "1", "0"), polylineEntity({{"5", "5"}, {"6", "5"}}, false)}),
                         joined({plungeAt("X0 Y0"), {"G1 X1 Y0"}, plungeAt("X5 Y5"), {"G1 X6 Y5"}}),
                         "the first vertex is reached above the work, not by a cut from the line's end"},
        ToolPositionCase{"PolylineGoingOnFromALine",
                         drawing({lineEntity("0", "0", "1", "0"), polylineEntity({{"1", "0"}, {"2", "0"}}, false)}),
                         joined({plungeAt("X0 Y0"), {"G1 X1 Y0", "G1 X1 Y0", "G1 X2 Y0"}}),
                         "where the tool stands at the first vertex, the path goes on with a feed move to it"},
        ToolPositionCase{
            "SecondPolyline",
            drawing({polylineEntity({{"0", "0"}, {"1", "0"}}, false), polylineEntity({{"5", "5"}, {"6", "6"}}, false)}),
            joined({plungeAt("X0 Y0"), {"G1 X1 Y0"}, plungeAt("X5 Y5"), {"G1 X6 Y6"}}),
            "each polyline starts with its own plunge"},
        ToolPositionCase{
            "LineFromAClosedPolylinesFirstVertex",
            drawing({polylineEntity({{"0", "0"}, {"4", "0"}, {"4", "4"}}, true), lineEntity("0", "0", "-1", "-1")}),
            joined({plungeAt("X0 Y0"), {"G1 X4 Y0", "G1 X4 Y4", "G1 X0 Y0", "G1 X-1 Y-1"}}),
            "a closed polyline ends back at its first vertex"},
        ToolPositionCase{"LineFromATurnedOverCirclesTopPoint",
                         drawing({circleEntity("5", "5", "2", true), lineEntity("-5", "7", "0", "0")}),
                         {"G0 Z2", "G0 X-5 Y7", "G1 Z-2", "G2 X-3 Y5 R2 F1000", "G2 X-5 Y3 R2", "G2 X-7 Y5 R2",
                          "G2 X-5 Y7 R2", "G1 X0 Y0"},
                         "a circle seen from below has its centre mirrored in X, and ends at its mirrored top point"}),
    caseName<ToolPositionCase>);

// An entity whose moves all end where they start has nothing to cut: no plunge is written for
// it (a plunge alone would drill a hole the drawing does not have, and a controller refuses an
// arc of radius 0), the tool stays where it stood, and one warning counts such entities.
struct NothingToCutCase {
    std::string name;
    Lines entity;
    const char* why;
};
void PrintTo(const NothingToCutCase& c, std::ostream* out) { *out << c.name; }

class DxfNothingToCut : public ::testing::TestWithParam<NothingToCutCase> {};

// The entity sits between a line ending at (1, 1) and a line starting there. Because the entity
// writes nothing, the second line follows with no lift.
TEST_P(DxfNothingToCut, WritesNoPlungeAndLeavesTheToolWhereItStood) {
    const Lines& entity = GetParam().entity;
    const Lines file = drawing({lineEntity("0", "0", "1", "1"), entity, lineEntity("1", "1", "2", "2")});
    // The warning names the line of the entity's first X.
    const std::size_t entityStart = std::search(file.begin(), file.end(), entity.begin(), entity.end()) - file.begin();
    const std::size_t firstX = entityStart + (std::find(entity.begin(), entity.end(), " 10") - entity.begin()) + 1;
    std::vector<std::string> warnings;
    EXPECT_EQ(framed(joined({plungeAt("X0 Y0"), {"G1 X1 Y1", "G1 X2 Y2"}})), dxfProgram(file, warnings))
        << GetParam().why << "; the second line goes on from where the first ended";
    EXPECT_EQ(std::vector<std::string>{"Passed over 1 entity too small to cut (the first is line " +
                                       std::to_string(firstX + 1) + ")"},
              warnings);
}

// 8.0004 rounds to 8. A radius of 0.0004 rounds to 0. An arc of 0.01 degree on radius 1 ends near
// (0.99999998, 0.000175), which rounds to its start, (1, 0).
INSTANTIATE_TEST_SUITE_P(
    Entities, DxfNothingToCut,
    ::testing::Values(
        NothingToCutCase{"PolylineOfOneVertex", polylineEntity({{"8", "8"}}, false), "a single vertex is a point"},
        NothingToCutCase{"PolylineOfEqualVertices", polylineEntity({{"8", "8", "1"}, {"8", "8"}}, true),
                         "an arc between equal vertices ends where it starts"},
        NothingToCutCase{"LineOfNoLength", lineEntity("8", "8", "8.0004", "8"), "its ends round to one point"},
        NothingToCutCase{"CircleOfRadiusZero", circleEntity("1.5", "-2", "0"), "four arcs of radius 0"},
        NothingToCutCase{"CircleOfARadiusThatRoundsToZero", circleEntity("1.5", "-2", "0.0004"),
                         "the radius is rounded to thousandths first"},
        NothingToCutCase{"ArcTooShortToLeaveItsStart", arcEntity("0", "0", "1", "0", "0.01"),
                         "its ends round to the same point"},
        NothingToCutCase{"WholeTurnOfRadiusZero", arcEntity("4", "4", "0", "0", "360"), "a turn about a point"}),
    caseName<NothingToCutCase>);

TEST(DxfMillingProgram, APlungeWaitsForTheFirstVertexThatLeavesTheStartPoint) {
    EXPECT_EQ(framed(joined({plungeAt("X3 Y3"), {"G1 X5 Y3"}})),
              dxfProgram(drawing({polylineEntity({{"3", "3"}, {"3", "3"}, {"5", "3"}}, false)})))
        << "a repeated first vertex writes nothing, and the plunge at it still comes before the cut";
}

// A polyline of one vertex and a circle of radius 0 are both points. Only the frame is written,
// and the warning counts both and names the line of the first.
TEST(DxfMillingProgram, ADrawingOfPointsOnlyIsLiftedAtOnceAndSaysSo) {
    std::vector<std::string> warnings;
    EXPECT_EQ(framed({}),
              dxfProgram(drawing({polylineEntity({{"8", "8"}}, false), circleEntity("1", "1", "0")}), warnings))
        << "no plunge: the program only lifts and goes home";
    EXPECT_EQ(
        (std::vector<std::string>{"Passed over 2 entities too small to cut (the first is line 28)", "no moves found"}),
        warnings);
}

// arcEntity takes the centre, the radius, the start and end angles in degrees, and true for an
// extrusion seen from below.
struct ArcCase {
    std::string name;
    Lines arc;
    Lines body;  // from the lift on
    const char* why;
};
void PrintTo(const ArcCase& c, std::ostream* out) { *out << c.name; }

class DxfArc : public ::testing::TestWithParam<ArcCase> {};

// Each arc is drawn alone, so its body starts with the lift and a rapid move to its start point.
TEST_P(DxfArc, IsCutFromItsStartPointInItsDirection) {
    const ArcCase& c = GetParam();
    // Turned over, the centre (3, 1) is mirrored to (-3, 1). The quarter from 0 to 90 degrees
    // starts at (-5, 1) and ends at (-3, 3), clockwise. The half turn meets its middle at (-3, 3)
    // and ends at (-1, 1).
    EXPECT_EQ(framed(c.body), dxfProgram(drawing({c.arc}))) << c.why;
}

// Sweeps from 150 to 210 degrees are cut as two halves meeting at the middle angle. Shorter sweeps
// are one move with a positive R, longer ones one move with a negative R. 150 degrees is halved at
// 75: (10 cos 75, 10 sin 75) = (2.588, 9.659), then (-8.66, 5). 181 degrees is halved at 90.5, at
// (-0.087, 10). From 45.5 to -30 degrees the sweep is -75.5 + 360 = 284.5. At radius 100000, 90
// degrees with pi as 3.14159 falls 1.3e-6 radians short, which is 0.133 in X.
INSTANTIATE_TEST_SUITE_P(
    Arcs, DxfArc,
    ::testing::Values(
        ArcCase{"Quarter",
                arcEntity("0", "0", "10", "0", "90"),
                {"G0 Z2", "  G0 X10 Y0", "G1 Z-2", "G3 X0 Y10 R10"},
                "counter-clockwise; the rapid move has two blanks"},
        ArcCase{"HalfTurn",
                arcEntity("0", "0", "10", "0", "180"),
                {"G0 Z2", "  G0 X10 Y0", "G1 Z-2", "G3 X0 Y10 R10", "G3 X-10 Y0 R10"},
                "near half a turn the rounded ends and R leave the centre to chance: two halves meeting at the"
                " arc's middle"},
        ArcCase{"JustOverHalfATurn",
                arcEntity("0", "0", "10", "0", "181"),
                {"G0 Z2", "  G0 X10 Y0", "G1 Z-2", "G3 X-0.087 Y10 R10", "G3 X-9.998 Y-0.174 R10"},
                "each half is short, with a positive R"},
        ArcCase{"JustUnderTheHalvedSweeps",
                arcEntity("0", "0", "10", "0", "149"),
                {"G0 Z2", "  G0 X10 Y0", "G1 Z-2", "G3 X-8.572 Y5.15 R10"},
                "149 degrees is far enough from half a turn"},
        ArcCase{"FirstOfTheHalvedSweeps",
                arcEntity("0", "0", "10", "0", "150"),
                {"G0 Z2", "  G0 X10 Y0", "G1 Z-2", "G3 X2.588 Y9.659 R10", "G3 X-8.66 Y5 R10"},
                "150 degrees is halved, at 75"},
        ArcCase{"LastOfTheHalvedSweeps",
                arcEntity("0", "0", "10", "0", "210"),
                {"G0 Z2", "  G0 X10 Y0", "G1 Z-2", "G3 X-2.588 Y9.659 R10", "G3 X-8.66 Y-5 R10"},
                "210 degrees is halved, at 105"},
        ArcCase{"JustOverTheHalvedSweeps",
                arcEntity("0", "0", "10", "0", "211"),
                {"G0 Z2", "  G0 X10 Y0", "G1 Z-2", "G3 X-8.572 Y-5.15 R-10"},
                "past the halved sweeps the negative R asks the controller for the long arc"},
        ArcCase{"HalfTurnThroughZeroDegrees",
                arcEntity("0", "0", "10", "270", "90"),
                {"G0 Z2", "  G0 X0 Y-10", "G1 Z-2", "G3 X10 Y0 R10", "G3 X0 Y10 R10"},
                "the middle of 270 on through 0 to 90 degrees is 0"},
        ArcCase{"TurnedOverHalfTurn",
                arcEntity("3", "1", "2", "0", "180", true),
                {"G0 Z2", "  G0 X-5 Y1", "G1 Z-2", "G2 X-3 Y3 R2", "G2 X-1 Y1 R2"},
                "mirrored, clockwise, in halves"},
        ArcCase{"ThreeQuarters",
                arcEntity("0", "0", "10", "0", "270"),
                {"G0 Z2", "  G0 X10 Y0", "G1 Z-2", "G3 X0 Y-10 R-10"},
                "with a positive R the controller would cut the quarter on the other side"},
        ArcCase{"ThroughZeroDegrees",
                arcEntity("0", "0", "10", "315", "45"),
                {"G0 Z2", "  G0 X7.071 Y-7.071", "G1 Z-2", "G3 X7.071 Y7.071 R10"},
                "from 315 on through 0 to 45 degrees is a quarter"},
        ArcCase{"RoundedRadiusAndShortPi",
                arcEntity("0", "0", "2.0004", "45.5", "-30"),
                {"G0 Z2", "  G0 X1.402 Y1.426", "G1 Z-2", "G3 X1.732 Y-1 R-2"},
                "284.5 degrees; the radius is rounded before use, the angles are not; with a full pi Y would be"
                " 1.427"},
        ArcCase{"LargeRadius",
                arcEntity("0", "0", "100000", "0", "90"),
                {"G0 Z2", "  G0 X100000 Y0", "G1 Z-2", "G3 X0.133 Y100000 R100000"},
                "angles become radians with the constant 3.14159, which shows at large radii"},
        ArcCase{
            "WholeTurn",
            arcEntity("0", "0", "10", "0", "360"),
            {"G0 Z2", "  G0 X10 Y0", "G1 Z-2", "G3 X0 Y10 R10", "G3 X-10 Y0 R10", "G3 X0 Y-10 R10", "G3 X10 Y0 R10"},
            "an arc that ends where it starts is no arc to a controller: four quarters, counter-clockwise"},
        ArcCase{
            "WholeTurnFromItsStartAngle",
            arcEntity("0", "0", "10", "90", "450"),
            {"G0 Z2", "  G0 X0 Y10", "G1 Z-2", "G3 X-10 Y0 R10", "G3 X0 Y-10 R10", "G3 X10 Y0 R10", "G3 X0 Y10 R10"},
            "the quarters start at the start angle"},
        ArcCase{"EqualAnglesAreAWholeTurn",
                arcEntity("0", "0", "10", "30", "30"),
                {"G0 Z2", "  G0 X8.66 Y5", "G1 Z-2", "G3 X-5 Y8.66 R10", "G3 X-8.66 Y-5 R10", "G3 X5 Y-8.66 R10",
                 "G3 X8.66 Y5 R10"},
                "an arc never has no length"},
        ArcCase{"AlmostAWholeTurn",
                arcEntity("0", "0", "1", "0", "359.99"),
                {"G0 Z2", "  G0 X1 Y0", "G1 Z-2", "G3 X0 Y1 R1", "G3 X-1 Y0 R1", "G3 X0 Y-1 R1", "G3 X1 Y0 R1"},
                "its ends round to the same point"},
        ArcCase{"TurnedOverQuarter",
                arcEntity("3", "1", "2", "0", "90", true),
                {"G0 Z2", "  G0 X-5 Y1", "G1 Z-2", "G2 X-3 Y3 R2"},
                "seen from below: X mirrored, and the arc runs clockwise seen from above"},
        ArcCase{"TurnedOverThreeQuarters",
                arcEntity("3", "1", "2", "45", "315", true),
                {"G0 Z2", "  G0 X-4.414 Y2.414", "G1 Z-2", "G2 X-4.414 Y-0.414 R-2"},
                "mirrored and long"},
        ArcCase{"TurnedOverWholeTurn",
                arcEntity("3", "1", "2", "0", "360", true),
                {"G0 Z2", "  G0 X-5 Y1", "G1 Z-2", "G2 X-3 Y3 R2", "G2 X-1 Y1 R2", "G2 X-3 Y-1 R2", "G2 X-5 Y1 R2"},
                "four quarters, clockwise"}),
    caseName<ArcCase>);

// polylineEntity takes vertices as X, Y and an optional bulge, then true for closed or a flags
// text, then true for an extrusion seen from below.
struct PolylineCase {
    std::string name;
    Lines polyline;
    Lines body;  // from the plunge on
    const char* why;
};
void PrintTo(const PolylineCase& c, std::ostream* out) { *out << c.name; }

class DxfPolyline : public ::testing::TestWithParam<PolylineCase> {};

// Each polyline is drawn alone, so its body starts with a plunge at its first vertex.
TEST_P(DxfPolyline, IsCutFromItsFirstVertex) {
    const PolylineCase& c = GetParam();
    EXPECT_EQ(framed(c.body), dxfProgram(drawing({c.polyline}))) << c.why;
}

// With a bulge of 0.5 on a chord of 10, R = 10 x 1.25 / 2 = 6.25. A bulge of 0.8 gives 5.125, with
// the middle 0.8 x 5 = 4 off the chord, at (5, -4). A bulge of 1.4 gives 5.2857, past half a turn,
// so R is negative. A positive bulge from (0, 0) to (1, 1) has its middle at (1, 0), right of the
// path, and R = 1.414 x 2 / 4 = 0.7071. Flags 129 are 128 + 1, so bit 1 closes the polyline.
INSTANTIATE_TEST_SUITE_P(
    Polylines, DxfPolyline,
    ::testing::Values(
        PolylineCase{"Open", polylineEntity({{"0", "0"}, {"4", "0"}, {"4", "3"}}, false),
                     joined({plungeAt("X0 Y0"), {"G1 X4 Y0", "G1 X4 Y3"}}), "one feed move a vertex"},
        PolylineCase{"Closed", polylineEntity({{"0", "0"}, {"4", "0"}, {"4", "3"}}, true),
                     joined({plungeAt("X0 Y0"), {"G1 X4 Y0", "G1 X4 Y3", "G1 X0 Y0"}}),
                     "bit 1 of the flags closes it with a move back to the first vertex"},
        PolylineCase{"ClosedAmongOtherFlags", polylineEntity({{"0", "0"}, {"4", "0"}}, "   129"),
                     joined({plungeAt("X0 Y0"), {"G1 X4 Y0", "G1 X0 Y0"}}), "129 is closed, with the line type flag"},
        PolylineCase{"OpenAmongOtherFlags", polylineEntity({{"0", "0"}, {"4", "0"}}, "   128"),
                     joined({plungeAt("X0 Y0"), {"G1 X4 Y0"}}), "128 is the line type flag alone"},
        PolylineCase{"PositiveBulge", polylineEntity({{"0", "0", "0.5"}, {"10", "0"}}, false),
                     joined({plungeAt("X0 Y0"), {"G3 X10 Y0 R6.25"}}),
                     "counter-clockwise, R = chord (1 + bulge^2) / (4 bulge)"},
        PolylineCase{"NegativeBulge", polylineEntity({{"0", "0", "-0.5"}, {"10", "0"}}, false),
                     joined({plungeAt("X0 Y0"), {"G2 X10 Y0 R6.25"}}), "clockwise"},
        PolylineCase{"HalfCircle", polylineEntity({{"0", "0", "1"}, {"10", "0", "-1"}, {"20", "0"}}, false),
                     joined({plungeAt("X0 Y0"), {"G3 X5 Y-5 R5", "G3 X10 Y0 R5", "G2 X15 Y5 R5", "G2 X20 Y0 R5"}}),
                     "a bulge of 1 is half a turn: two halves meeting at the arc's middle, on the right of the way"
                     " counter-clockwise and on the left clockwise"},
        PolylineCase{"BulgeJustUnderTheHalvedSweeps", polylineEntity({{"0", "0", "0.76"}, {"10", "0"}}, false),
                     joined({plungeAt("X0 Y0"), {"G3 X10 Y0 R5.18947368421053"}}), "0.76 is 148.6 degrees"},
        PolylineCase{"BulgeOfTheHalvedSweeps", polylineEntity({{"0", "0", "0.8"}, {"10", "0"}}, false),
                     joined({plungeAt("X0 Y0"), {"G3 X5 Y-4 R5.125", "G3 X10 Y0 R5.125"}}),
                     "0.8 is 154.6 degrees; the middle lies off the chord by the sagitta, 0.8 times half the chord"},
        PolylineCase{"BulgeOverTheHalvedSweeps", polylineEntity({{"0", "0", "1.4"}, {"10", "0"}}, false),
                     joined({plungeAt("X0 Y0"), {"G3 X10 Y0 R-5.28571428571429"}}),
                     "1.4 is 217.9 degrees, the long arc"},
        PolylineCase{"BulgeAboveOne", polylineEntity({{"0", "0", "2"}, {"10", "0"}}, false),
                     joined({plungeAt("X0 Y0"), {"G3 X10 Y0 R-6.25"}}),
                     "more than half a turn: the long arc, with a negative R"},
        PolylineCase{"BulgeShapesTheSegmentAfterItsVertex",
                     polylineEntity({{"0", "0"}, {"10", "0", "1"}, {"10", "10"}}, false),
                     joined({plungeAt("X0 Y0"), {"G1 X10 Y0", "G3 X15 Y5 R5", "G3 X10 Y10 R5"}}), "not the one before"},
        PolylineCase{"LastBulgeShapesTheClosingSegment", polylineEntity({{"0", "0"}, {"10", "0", "-1"}}, true),
                     joined({plungeAt("X0 Y0"), {"G1 X10 Y0", "G2 X5 Y-5 R5", "G2 X0 Y0 R5"}}),
                     "a slot's round end as the closing segment"},
        PolylineCase{"DiagonalChord", polylineEntity({{"0", "0", "1"}, {"1", "1"}}, false),
                     joined({plungeAt("X0 Y0"), {"G3 X1 Y0 R0.707106781186548", "G3 X1 Y1 R0.707106781186548"}}),
                     "R is not rounded to a thousandth: a half circle's rounded radius would move its centre or fall"
                     " short of the chord"},
        PolylineCase{"ZeroBulge", polylineEntity({{"0", "0", "0"}, {"10", "0"}}, false),
                     joined({plungeAt("X0 Y0"), {"G1 X10 Y0"}}), "straight"},
        PolylineCase{"BulgeBetweenEqualVertices", polylineEntity({{"1", "1", "1"}, {"1", "1"}, {"2", "1"}}, false),
                     joined({plungeAt("X1 Y1"), {"G1 X2 Y1"}}),
                     "an arc that ends where it starts is refused by a controller; nothing is there to cut"},
        PolylineCase{"TurnedOver", polylineEntity({{"1", "2"}, {"4", "2"}, {"4", "6"}}, true, true),
                     joined({plungeAt("X-1 Y2"), {"G1 X-4 Y2", "G1 X-4 Y6", "G1 X-1 Y2"}}),
                     "seen from below (its extrusion after its vertices): X mirrored"},
        PolylineCase{"TurnedOverBulgesTurnTheOtherWay",
                     polylineEntity({{"0", "0", "0.5"}, {"10", "0", "-0.5"}, {"20", "0"}}, false, true),
                     joined({plungeAt("X0 Y0"), {"G2 X-10 Y0 R6.25", "G3 X-20 Y0 R6.25"}}),
                     "counter-clockwise below is clockwise above"},
        PolylineCase{"TurnedOverHalfCircle", polylineEntity({{"0", "0", "1"}, {"10", "0"}}, true, true),
                     joined({plungeAt("X0 Y0"), {"G2 X-5 Y-5 R5", "G2 X-10 Y0 R5", "G1 X0 Y0"}}),
                     "the middle mirrored with the rest"}),
    caseName<PolylineCase>);

// The unit the header names: every length becomes millimetres, and one warning names the unit.
struct UnitsCase {
    std::string name;
    Lines header;
    Lines line;  // the moves of the line from (1, 2) to (3, 4)
    std::vector<std::string> warnings;
};
void PrintTo(const UnitsCase& c, std::ostream* out) { *out << c.name; }

class DxfUnits : public ::testing::TestWithParam<UnitsCase> {};

// A line from (1, 2) to (3, 4) under each header. The expected moves are its points times the
// unit's factor, rounded to thousandths.
TEST_P(DxfUnits, LengthsBecomeMillimetres) {
    const UnitsCase& c = GetParam();
    std::vector<std::string> warnings;
    // The second argument of drawing puts the case's header variables into the drawing.
    EXPECT_EQ(framed(c.line), dxfProgram(drawing({lineEntity("1", "2", "3", "4")}, {c.header}), warnings));
    EXPECT_EQ(c.warnings, warnings);
}

// The line as written, for headers that convert nothing.
const Lines kLineAsWritten = joined({plungeAt("X1 Y2"), {"G1 X3 Y4"}});
// The warning given once a unit is converted, naming the unit and the code as the header wrote it.
std::vector<std::string> convertedFrom(const std::string& unitAndCode) {
    return {"The drawing is in " + unitAndCode + ": its numbers are converted to millimetres"};
}

// US survey feet are 1200/3937 metres, or 304.8006 mm, so 1 becomes 304.801 and 4 becomes
// 1219.2024, rounded to 1219.202. A mil is 0.0254 mm, so 2 becomes 0.0508, rounded to 0.051.
// $INSUNITS decides even when $MEASUREMENT says imperial; $MEASUREMENT alone only warns. $LUNITS
// and $AUNITS also carry group 70 and must not be read as $INSUNITS. A code written with leading
// blanks, "     1", reads as 1.
INSTANTIATE_TEST_SUITE_P(
    Header, DxfUnits,
    ::testing::Values(
        UnitsCase{"Inches", headerVariable("$INSUNITS", "     1"),
                  joined({plungeAt("X25.4 Y50.8"), {"G1 X76.2 Y101.6"}}), convertedFrom("inches ($INSUNITS 1)")},
        UnitsCase{"Feet", headerVariable("$INSUNITS", "2"), joined({plungeAt("X304.8 Y609.6"), {"G1 X914.4 Y1219.2"}}),
                  convertedFrom("feet ($INSUNITS 2)")},
        UnitsCase{"Centimetres", headerVariable("$INSUNITS", "5"), joined({plungeAt("X10 Y20"), {"G1 X30 Y40"}}),
                  convertedFrom("centimetres ($INSUNITS 5)")},
        UnitsCase{"Metres", headerVariable("$INSUNITS", "6"), joined({plungeAt("X1000 Y2000"), {"G1 X3000 Y4000"}}),
                  convertedFrom("metres ($INSUNITS 6)")},
        UnitsCase{"Mils", headerVariable("$INSUNITS", "9"), joined({plungeAt("X0.025 Y0.051"), {"G1 X0.076 Y0.102"}}),
                  convertedFrom("mils ($INSUNITS 9)")},
        UnitsCase{"Microns", headerVariable("$INSUNITS", "13"),
                  joined({plungeAt("X0.001 Y0.002"), {"G1 X0.003 Y0.004"}}), convertedFrom("microns ($INSUNITS 13)")},
        UnitsCase{"UsSurveyFeet", headerVariable("$INSUNITS", "21"),
                  joined({plungeAt("X304.801 Y609.601"), {"G1 X914.402 Y1219.202"}}),
                  convertedFrom("US survey feet ($INSUNITS 21)")},
        UnitsCase{"Millimetres", headerVariable("$INSUNITS", "     4"), kLineAsWritten, {}},
        UnitsCase{"NoUnit", headerVariable("$INSUNITS", "     0"), kLineAsWritten, {}},
        UnitsCase{"UnknownCode",
                  headerVariable("$INSUNITS", "99"),
                  kLineAsWritten,
                  {"The drawing names a unit this program does not know ($INSUNITS 99): milled as written"}},
        UnitsCase{"CodeThatIsNoNumber",
                  headerVariable("$INSUNITS", "mm"),
                  kLineAsWritten,
                  {"The drawing names a unit this program does not know ($INSUNITS mm): milled as written"}},
        UnitsCase{"ImperialWithoutAUnit",
                  headerVariable("$MEASUREMENT", "     0"),
                  kLineAsWritten,
                  {"The drawing names no unit and its header says imperial ($MEASUREMENT 0): milled as written, its"
                   " numbers may be inches"}},
        UnitsCase{"MetricWithoutAUnit", headerVariable("$MEASUREMENT", "     1"), kLineAsWritten, {}},
        UnitsCase{"ImperialInMillimetres",
                  joined({headerVariable("$MEASUREMENT", "0"), headerVariable("$INSUNITS", "4")}),
                  kLineAsWritten,
                  {}},
        UnitsCase{"ImperialInInches", joined({headerVariable("$MEASUREMENT", "0"), headerVariable("$INSUNITS", "1")}),
                  joined({plungeAt("X25.4 Y50.8"), {"G1 X76.2 Y101.6"}}), convertedFrom("inches ($INSUNITS 1)")},
        UnitsCase{"OtherVariablesWithGroup70",
                  joined({headerVariable("$LUNITS", "1"), headerVariable("$AUNITS", "1")}),
                  kLineAsWritten,
                  {}}),
    caseName<UnitsCase>);

// The circle of radius 0.25 about (1, 1) becomes radius 6.35 about (25.4, 25.4), with its top at
// (25.4, 31.75). The bulge of 0.5 on a chord of 1 inch (25.4 mm) gives R = 25.4 x 1.25 / 2 =
// 15.875.
TEST(DxfMillingProgram, InInchesEveryLengthIsConvertedButNoAngleOrBulge) {
    const Lines file =
        drawing({lineEntity("1", "0.5", "2", "0.5"), circleEntity("1", "1", "0.25"),
                 arcEntity("0", "0", "1", "0", "90"), polylineEntity({{"0", "2", "0.5"}, {"1", "2"}}, false)},
                {headerVariable("$INSUNITS", "1")});
    EXPECT_EQ(framed(joined({plungeAt("X25.4 Y12.7"),
                             {"G1 X50.8 Y12.7", "G0 Z2", "G0 X25.4 Y31.75", "G1 Z-2", "G2 X31.75 Y25.4 R6.35 F1000",
                              "G2 X25.4 Y19.05 R6.35", "G2 X19.05 Y25.4 R6.35", "G2 X25.4 Y31.75 R6.35", "G0 Z2",
                              "  G0 X25.4 Y0", "G1 Z-2", "G3 X0 Y25.4 R25.4"},
                             plungeAt("X0 Y50.8"),
                             {"G3 X25.4 Y50.8 R15.875"}})),
              dxfProgram(file))
        << "the arc still ends at 90 degrees; the polyline's arc is still a quarter of a turn wide times the chord";
}

// Writers that do not right-align their group codes in three places, as AutoCAD does.
struct CodeLayoutCase {
    std::string name;
    // Turns a right-aligned group code text into the layout under test.
    std::string (*recode)(const std::string&);
};
void PrintTo(const CodeLayoutCase& c, std::ostream* out) { *out << c.name; }

class DxfCodeLayout : public ::testing::TestWithParam<CodeLayoutCase> {};

// The arc ends at (0, 10), the polyline's first vertex, so the polyline goes on with a feed move
// there. Its bulge of -1 is a clockwise half circle to (0, 20), halved at (-5, 15), left of the
// upward path.
TEST_P(DxfCodeLayout, GroupCodesAreRecognisedWhateverTheirBlanks) {
    // Values that look like group codes ("10", "0", the layer "0") must stay values.
    const Lines file =
        drawing({lineEntity("10", "0", "20", "0"), circleEntity("5", "5", "2"), arcEntity("0", "0", "10", "0", "90"),
                 polylineEntity({{"0", "10", "-1"}, {"0", "20"}, {"10", "20"}}, true), otherEntity("HATCH")});
    const Lines expected = framed(joined({plungeAt("X10 Y0"),
                                          {"G1 X20 Y0"},
                                          kCircleAt55Radius2,
                                          {"G0 Z2", "  G0 X10 Y0", "G1 Z-2", "G3 X0 Y10 R10", "G1 X0 Y10",
                                           "G2 X-5 Y15 R5", "G2 X0 Y20 R5", "G1 X10 Y20", "G1 X0 Y10"}}));
    std::vector<std::string> warnings;
    EXPECT_EQ(expected, dxfProgram(recoded(file, GetParam().recode), warnings));
    EXPECT_EQ(std::vector<std::string>{"Not milled: 1 HATCH"}, warnings) << "and no line is passed over";
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, DxfCodeLayout,
    ::testing::Values(CodeLayoutCase{"RightAligned", [](const std::string& code) { return code; }},
                      CodeLayoutCase{"WithoutBlanks", withoutBlanks},
                      CodeLayoutCase{"BlankAfter", [](const std::string& code) { return withoutBlanks(code) + " "; }},
                      CodeLayoutCase{"RightAlignedInSix",
                                     [](const std::string& code) {
                                         // Pads the bare code to six columns on the left, a width
                                         // that DXF group codes of up to four digits fit.
                                         const std::string bare = withoutBlanks(code);
                                         return std::string(6 - bare.size(), ' ') + bare;
                                     }}),
    caseName<CodeLayoutCase>);

TEST(DxfMillingProgram, ALineThatHoldsNoGroupCodeIsPassedOverAndTheReadingFindsItsStepAgain) {
    Lines file = drawing({lineEntity("0", "0", "1", "1")});
    const auto at = std::find(file.begin(), file.end(), " 11");
    // The stray line goes in just before the line's " 11" code, between its start and its end.
    file.insert(at, "a line too many");
    std::vector<std::string> warnings;
    // The end point (1, 1) is still read after the stray line, so reading has found its step
    // again.
    EXPECT_EQ(framed(joined({plungeAt("X0 Y0"), {"G1 X1 Y1"}})), dxfProgram(file, warnings));
    EXPECT_EQ(std::vector<std::string>{"Passed over 1 line holding no group code (the first is line " +
                                       std::to_string(at - file.begin() + 1) + ")"},
              warnings);
}

// A group code damaged by an editor or a broken export (" 10abc"): its line and its value are
// passed over, and the reading takes up its step at a group code followed by a value of its kind
// and another such pair, never at a value that merely looks like a group code ("0", "10"). The
// entity that lost the pair is not milled (a LINE would take the start of the LINE before it), and
// the warning names it; the entities after it are milled as ezdxf's recover mode reads them.
struct DamagedCodeCase {
    const char* name;
    Lines file;
    std::size_t damagedLine;  // which LINE entity, from 0, has its " 10" damaged
    Lines expected;
};

// The index of the line that holds the nth occurrence of text, from 0.
std::size_t nthLine(const Lines& file, const std::string& text, std::size_t n) {
    auto at = std::find(file.begin(), file.end(), text);
    for (; n > 0 && at != file.end(); --n) at = std::find(at + 1, file.end(), text);
    return static_cast<std::size_t>(at - file.begin());
}

void PrintTo(const DamagedCodeCase& c, std::ostream* out) { *out << c.name; }

class DxfDamagedGroupCode : public ::testing::TestWithParam<DamagedCodeCase> {};

// Appending "abc" to the chosen " 10" leaves that line holding no group code. That line and its
// value are the two lines the first warning counts, and the second warning names the LINE's type
// line.
TEST_P(DxfDamagedGroupCode, PassesOverTheEntityThatLostAPairAndMillsTheRest) {
    const DamagedCodeCase& c = GetParam();
    Lines file = c.file;
    const std::size_t damaged = nthLine(file, " 10", c.damagedLine);
    ASSERT_LT(damaged, file.size());
    file[damaged] += "abc";
    std::vector<std::string> warnings;
    EXPECT_EQ(c.expected, dxfProgram(file, warnings));
    EXPECT_EQ((std::vector<std::string>{
                  "Passed over 2 lines holding no group code (the first is line " + std::to_string(damaged + 1) + ")",
                  "Not milled: the LINE of line " + std::to_string(nthLine(file, "LINE", c.damagedLine) + 1) +
                      ", which lost a group code and its value"}),
              warnings);
}

// The second case damages the second of three lines. Reading must not give that line the third
// line's start, so the first and third lines are cut, each with its own plunge.
INSTANTIATE_TEST_SUITE_P(
    Cases, DxfDamagedGroupCode,
    ::testing::Values(
        // Whole values, as hand-written drawings hold them: after " 10abc" comes "0", a group code
        // whose value " 20" is none of its kind; before, that shift swallowed the next "  0".
        DamagedCodeCase{"ValuesThatLookLikeGroupCodes",
                        drawing({lineEntity("0", "0", "10", "0"), lineEntity("10", "0", "10", "5")}), 0,
                        framed(joined({plungeAt("X10 Y0"), {"G1 X10 Y5"}}))},
        DamagedCodeCase{"SecondLineNotMilledFromTheFirstOnesStart",
                        drawing({lineEntity("0.0", "0.0", "1.0", "1.0"), lineEntity("5.0", "5.0", "6.0", "6.0"),
                                 lineEntity("7.0", "7.0", "8.0", "8.0")}),
                        1, framed(joined({plungeAt("X0 Y0"), {"G1 X1 Y1"}, plungeAt("X7 Y7"), {"G1 X8 Y8"}}))}),
    caseName<DamagedCodeCase>);

// The INSERT has group 66, so the ATTRIB and SEQEND after it belong to it. The POLYLINE's flag 8
// makes it a 3D polyline, and its VERTEX and SEQEND entities are not counted apart. The INSERT of
// an undefined block gets a warning of its own.
TEST(DxfMillingProgram, EntitiesNotMilledAreCountedInOneWarning) {
    Lines file = drawing({otherEntity("HATCH"),
                          lineEntity("0", "0", "1", "1"),
                          {"  0", "INSERT", "  2", "TAG", " 66", "1"},
                          {"  0", "ATTRIB", "  1", "R1"},
                          {"  0", "SEQEND"},
                          otherEntity("HATCH"),
                          {"  0", "POLYLINE", " 70", "     8"},  // a 3D polyline
                          otherEntity("VERTEX"),
                          otherEntity("VERTEX"),
                          {"  0", "SEQEND"},
                          otherEntity("HATCH")});
    std::vector<std::string> warnings;
    EXPECT_EQ(framed(joined({plungeAt("X0 Y0"), {"G1 X1 Y1"}})), dxfProgram(file, warnings));
    const std::string insertLine = std::to_string(std::find(file.begin(), file.end(), "INSERT") - file.begin() + 1);
    EXPECT_EQ((std::vector<std::string>{"Not milled: 3 HATCH, 1 POLYLINE",
                                        "Not milled: 1 INSERT of blocks the drawing does not define (line " +
                                            insertLine + ", places 'TAG')"}),
              warnings)
        << "by kind, in the order they first come; attributes and vertices belong to the entity before them";
}

TEST(DxfMillingProgram, ManyKindsNotMilledAreListedUpToSixteen) {
    const std::vector<std::string> names = {"A", "B", "C", "D", "E", "F", "G", "H", "I",
                                            "J", "K", "L", "M", "N", "O", "P", "Q", "R"};
    Lines file = drawing({lineEntity("0", "0", "1", "1")});
    // Each name goes in before the drawing's last four lines, inside the entity section, as two
    // entities of that kind. With 18 kinds of 2 entities each, the first 16 kinds are listed and Q
    // and R make the 4 of other kinds.
    for (const std::string& name : names) file.insert(file.end() - 4, {"  0", name, "  0", name});
    std::vector<std::string> warnings;
    dxfProgram(file, warnings);
    EXPECT_EQ(std::vector<std::string>{"Not milled: 2 A, 2 B, 2 C, 2 D, 2 E, 2 F, 2 G, 2 H, 2 I, 2 J, 2 K, 2 L, 2 M,"
                                       " 2 N, 2 O, 2 P and 4 of other kinds"},
              warnings);
}

TEST(DxfMillingProgram, ADrawingWithoutMovesStillMakesItsProgramAndSaysSo) {
    std::vector<std::string> warnings;
    EXPECT_EQ(framed({}), dxfProgram(drawing({otherEntity("HATCH")}), warnings));
    EXPECT_EQ((std::vector<std::string>{"Not milled: 1 HATCH", "no moves found"}), warnings);
    // An empty file still gets the opening and closing lines.
    EXPECT_EQ(framed({}), dxfProgram(Lines{}, warnings));
    EXPECT_EQ(std::vector<std::string>{"no moves found"}, warnings) << "an empty file, not called cut short";
}

// The block is defined but placed by no insert, and the entities after ENDSEC lie outside any
// section. Entity names are matched exactly: "LINE " with its trailing blank is counted as a kind
// of its own.
TEST(DxfMillingProgram, OnlyExactNamesInsideTheEntitySectionCount) {
    Lines file = joined({{"  0", "SECTION", "  2", "BLOCKS", "  0", "BLOCK"},
                         lineEntity("0", "0", "9", "9"),
                         circleEntity("1", "1", "1"),
                         otherEntity("ELLIPSE"),
                         {"  0", "ENDBLK", "  0", "ENDSEC"},
                         drawing({{"  0", "LINE ", " 10", "1", " 20", "1", " 11", "2", " 21", "2"},
                                  {"  0", "line", " 10", "1", " 20", "1", " 11", "2", " 21", "2"},
                                  {"  0", "TEXT", " 10", "1", " 20", "1"}}),
                         lineEntity("0", "0", "9", "9")});
    std::vector<std::string> warnings;
    EXPECT_EQ(framed({}), dxfProgram(file, warnings))
        << "entities in the blocks section and after ENDSEC, \"LINE \" and \"line\" and other entity types"
           " produce nothing";
    EXPECT_EQ((std::vector<std::string>{"Not milled: 1 LINE , 1 line, 1 TEXT", "no moves found"}), warnings)
        << "only the entity section counts; the block is placed by no insert";
}

// The circle reads 1, 1 as its centre, then takes the arc's centre 5, 5 and radius 2, and is cut
// as the circle about (5, 5). The arc, left with only its angles, reads empty texts for its centre
// and radius and fails on them.
TEST(DxfMillingProgram, AnEntityWithoutItsCompletingCodeTakesTheValuesOfTheNext) {
    // The circle never gets its radius; the arc's codes then go to the circle first, and a code
    // the circle consumed is no longer a code for the arc.
    Lines file = drawing({{"  0", "CIRCLE", " 10", "1", " 20", "1"}, arcEntity("5", "5", "2", "0", "90")});
    Lines written;
    EXPECT_EQ("'' is not a valid floating point value", failure(file, written))
        << "the arc's centre and radius went to the circle, so the arc completes with empty texts";
    // Written before the failure: the opening lines and the circle about (5, 5) of radius 2.
    EXPECT_EQ(joined({kOpening, kCircleAt55Radius2}), written);
}

// A value that is no number: the error names it and is placed at its line (the command line
// names that line), though the entity is written only once it has ended, lines later.
struct BadValueCase {
    std::string name;
    Lines entity;
    Lines writtenOfIt = {};  // a polyline's moves before the bad value
    // The drawing breaks off this many lines after the value, inside the entity, which is then
    // completed once the list has ended; 0: the drawing goes on.
    std::size_t breaksOffAfter = 0;
};
void PrintTo(const BadValueCase& c, std::ostream* out) { *out << c.name; }

class DxfBadValue : public ::testing::TestWithParam<BadValueCase> {};

// The bad value sits between two good lines. The first line is written before the error; the line
// after the bad value never is.
TEST_P(DxfBadValue, NamesTheLineThatHoldsIt) {
    Lines file = drawing({lineEntity("0", "0", "1", "1"), GetParam().entity, lineEntity("7", "7", "8", "8")});
    // The 0-based index of the bad value; each case holds "2,5" exactly once.
    const std::size_t valueLine = std::find(file.begin(), file.end(), "2,5") - file.begin();
    ASSERT_LT(valueLine, file.size());
    // Cutting the drawing short leaves the entity open until the list ends, where it is completed
    // and the error is raised.
    if (GetParam().breaksOffAfter != 0) file.resize(valueLine + 1 + GetParam().breaksOffAfter);
    ProgramText program;
    ScriptedJob job;
    // Only NumberConversionError is caught; any other exception fails the test as uncaught.
    try {
        makeDxfProgram(SourceList(file), {}, program, job);
        FAIL() << "the drawing holds \"2,5\"";
    } catch (const NumberConversionError& error) {
        EXPECT_EQ("'2,5' is not a valid floating point value", error.message());
        EXPECT_EQ(valueLine + 1, error.line()) << "the 1-based line of the value, not of the line being read";
    }
    ASSERT_FALSE(job.progress.empty());
    // Progress is reported by 0-based line index, so a position past valueLine shows that reading
    // went beyond the value before the entity ended and the error was raised.
    EXPECT_GT(job.progress.back(), static_cast<int>(valueLine)) << "the entity ends after its value";
    // Only the lines written before the throw are present, with no closing lines.
    EXPECT_EQ(joined({kOpening, plungeAt("X0 Y0"), {"G1 X1 Y1"}, GetParam().writtenOfIt}), programLines(program));
}

// The polyline cases start at (1, 1), where the first line ended, so their moves begin with the
// feed move G1 X1 Y1 instead of a plunge. A bad flags value still lets both vertices be written.
INSTANTIATE_TEST_SUITE_P(
    Values, DxfBadValue,
    ::testing::Values(
        BadValueCase{"LineStartX", lineEntity("2,5", "1", "3", "3")},
        BadValueCase{"LineEndY", lineEntity("1", "1", "3", "2,5")},
        BadValueCase{"CircleCentreY", circleEntity("1", "2,5", "1")},
        BadValueCase{"CircleRadius", circleEntity("1", "1", "2,5")},
        BadValueCase{"CircleExtrusion", joined({circleEntity("1", "1", "1"), {"230", "2,5"}})},
        BadValueCase{"ArcStartAngle", arcEntity("0", "0", "1", "2,5", "90")},
        BadValueCase{"ArcEndAngle", arcEntity("0", "0", "1", "0", "2,5")},
        BadValueCase{"PolylineFirstX", polylineEntity({{"2,5", "1"}, {"3", "3"}}, false)},
        BadValueCase{"PolylineBulge", polylineEntity({{"1", "1", "2,5"}, {"3", "3"}}, false), {"G1 X1 Y1"}},
        BadValueCase{"PolylineFlags", polylineEntity({{"1", "1"}, {"3", "3"}}, "2,5"), {"G1 X1 Y1", "G1 X3 Y3"}},
        // Broken off after the next vertex's X, two lines after the bad Y.
        BadValueCase{"PolylineTheDrawingBreaksOffIn",
                     polylineEntity({{"1", "1"}, {"3", "2,5"}, {"4", "4"}}, false),
                     {"G1 X1 Y1"},
                     2},
        // An old-style polyline is cut once its SEQEND has come, lines after its vertices.
        BadValueCase{"OldStylePolylineVertexY",
                     {"  0", "POLYLINE", " 70", "     0", "  0", "VERTEX", " 10", "1", " 20", "1", "  0", "VERTEX",
                      " 10", "3", " 20", "2,5", "  0", "SEQEND"},
                     {"G1 X1 Y1"}}),
    caseName<BadValueCase>);

// The error stops the program: the first line is written, and the second line, holding "2,5", is
// not.
TEST(DxfMillingProgram, ValueThatIsNoNumberStopsWithTheLinesWrittenSoFar) {
    Lines file = drawing({lineEntity("0", "0", "1", "1"), lineEntity("1", "1", "2,5", "3")});
    Lines written;
    EXPECT_EQ("'2,5' is not a valid floating point value", failure(file, written));
    EXPECT_EQ(joined({kOpening, plungeAt("X0 Y0"), {"G1 X1 Y1"}}), written);
}

// A drawing whose file ends before its EOF (a copy or download that broke off) still gives the
// program of what it holds, and a warning that it may be cut short.
struct CutShortCase {
    std::string name;
    Lines file;
    Lines body;  // between the opening and the closing lines
    const char* why;
};
void PrintTo(const CutShortCase& c, std::ostream* out) { *out << c.name; }

class DxfCutShort : public ::testing::TestWithParam<CutShortCase> {};

// The warning names the file's size as the line it ends at, which is its last line, 1-based.
TEST_P(DxfCutShort, GivesItsProgramAndAWarning) {
    const CutShortCase& c = GetParam();
    std::vector<std::string> warnings;
    EXPECT_EQ(framed(c.body), dxfProgram(c.file, warnings)) << c.why;
    EXPECT_EQ(std::vector<std::string>{"The drawing ends at line " + std::to_string(c.file.size()) +
                                       " without its EOF: it may be cut short"},
              warnings);
}

// The drawing of two joined lines and a closed square, cut after `keep` lines.
Lines cutAfter(std::size_t keep) {
    // Two lines joined at (1, 1), then a closed square from (5, 5), kept up to the first keep
    // lines.
    Lines file = drawing({lineEntity("0", "0", "1", "1"), lineEntity("1", "1", "2", "2"),
                          polylineEntity({{"5", "5"}, {"9", "5"}, {"9", "9"}, {"5", "9"}}, true)});
    file.resize(keep);
    return file;
}
constexpr std::size_t kUpToTheSecondLine = 14 + 18;              // header, entity section start, a line
constexpr std::size_t kUpToTheSquare = kUpToTheSecondLine + 18;  // and the second line
// This offset lies past the square's opening lines and its first two vertices. The cases add 2 to
// keep the third vertex's X code and value, and 3 to keep its Y code as well.
constexpr std::size_t kUpToTheThirdVertex = kUpToTheSquare + 12 + 2 * 4;
const Lines kTwoLines = joined({plungeAt("X0 Y0"), {"G1 X1 Y1", "G1 X2 Y2"}});

// AfterTheEntitySection adds the square's 28 lines and the 2 lines of ENDSEC to reach the end of
// the section.
INSTANTIATE_TEST_SUITE_P(
    Files, DxfCutShort,
    ::testing::Values(
        CutShortCase{"AfterAnEntity", cutAfter(kUpToTheSquare), kTwoLines,
                     "no ENDSEC, no EOF: the lines are milled all the same"},
        CutShortCase{"InsideALine", cutAfter(kUpToTheSecondLine + 14), joined({plungeAt("X0 Y0"), {"G1 X1 Y1"}}),
                     "a line whose end point never came is not milled"},
        CutShortCase{"AfterTheEntitySection", cutAfter(kUpToTheSquare + 28 + 2),
                     joined({kTwoLines, plungeAt("X5 Y5"), {"G1 X9 Y5", "G1 X9 Y9", "G1 X5 Y9", "G1 X5 Y5"}}),
                     "ENDSEC came, EOF did not"},
        CutShortCase{"InsideAPolyline", cutAfter(kUpToTheThirdVertex + 2),
                     joined({kTwoLines, plungeAt("X5 Y5"), {"G1 X9 Y5"}}),
                     "the vertices read are cut; the square is not closed, as its closing move would cut across"
                     " where its missing vertices lie; the third vertex's X alone makes no vertex"},
        CutShortCase{"OnAGroupCodeWithoutItsValue", cutAfter(kUpToTheThirdVertex + 3),
                     joined({kTwoLines, plungeAt("X5 Y5"), {"G1 X9 Y5"}}),
                     "the last code has no value to read: it is dropped, with no error about an empty value"}),
    caseName<CutShortCase>);

// progressMax is the number of lines. Progress gets one position for each 0-based line index up to
// size - 1, then 0 once done. yields counts how often the job let window messages run.
TEST(DxfMillingProgram, ProgressMovesButNoMessagesRun) {
    Lines file = drawing({lineEntity("0", "0", "1", "1")});
    ProgramText program;
    ScriptedJob job;
    makeDxfProgram(SourceList(file), {}, program, job);
    EXPECT_EQ(static_cast<int>(file.size()), job.progressMax);
    ASSERT_EQ(file.size() + 1, job.progress.size()) << "one position per line, then 0";
    EXPECT_EQ(static_cast<int>(file.size()) - 1, job.progress[file.size() - 1]);
    EXPECT_EQ(0, job.progress.back());
    EXPECT_EQ(0, job.yields) << "the DXF program lets no window messages run";
}

}  // namespace
}  // namespace tornel::core

// POINT, ELLIPSE and SPLINE entities: points drilled as plunges, curves cut as arcs and lines that
// go on from the entity before them, and the curves the program refuses with their reasons.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "base/numbers.h"
#include "dxf_program_frame.h"

namespace tornel::core {
namespace {

using namespace tornel::testing;

// A POINT on layer 0 at (x, y), with its subclass marker and a Z of 0, laid out as the other
// entity builders lay theirs.
inline Lines pointEntity(const char* x, const char* y) {
    return {"  0", "POINT", "  8", "0", "100", "AcDbPoint", " 10", x, " 20", y, " 30", "0.0"};
}

// Group 11/21 is the end of the major axis measured from the centre, 40 the ratio of minor to
// major axis, and 41 and 42 the start and end parameters. The defaults run from 0 to a full turn,
// so leaving them out gives the whole ellipse.
inline Lines ellipseEntity(const char* cx, const char* cy, const char* majorX, const char* majorY, const char* ratio,
                           const char* start = "0.0", const char* end = "6.283185307179586") {
    return {"  0", "ELLIPSE", "  8", "0",    "100", "AcDbEllipse", " 10", cx,    " 20", cy,    " 30", "0.0",
            " 11", majorX,    " 21", majorY, " 31", "0.0",         " 40", ratio, " 41", start, " 42", end};
}

// A clamped spline of the given degree through its first and last control point.
inline Lines splineEntity(const char* degree, std::initializer_list<const char*> knots,
                          std::initializer_list<std::pair<const char*, const char*>> controlPoints) {
    // No counts of knots or control points are written: each knot is one group 40 and each control
    // point a 10, 20, 30 triple, all knots before all points, after the flags 8 and the degree.
    Lines lines = {"  0", "SPLINE", "  8", "0", "100", "AcDbSpline", " 70", "     8", " 71", degree};
    for (const char* knot : knots) lines.insert(lines.end(), {" 40", knot});
    for (const auto& [x, y] : controlPoints) lines.insert(lines.end(), {" 10", x, " 20", y, " 30", "0.0"});
    return lines;
}

// Two points, a line that starts on the second one, and a last point. The line's start is reached
// again with a rapid move and plunged, and the body ends on the last plunge, leaving the lift to
// the closing lines.
TEST(DxfPoint, EachPointIsDrilledAsAPlungeAndTheToolLiftedOnce) {
    std::vector<std::string> warnings;
    EXPECT_EQ(framed({"G0 Z2", "G0 X1 Y2", "G1 Z-2 (drilled point)", "G0 Z2", "G0 X3.5 Y4", "G1 Z-2 (drilled point)",
                      "G0 Z2", "G0 X3.5 Y4", "G1 Z-2", "G1 X5 Y4", "G0 Z2", "G0 X7 Y7", "G1 Z-2 (drilled point)"}),
              dxfProgram(drawing({pointEntity("1", "2"), pointEntity("3.5", "4"), lineEntity("3.5", "4", "5", "4"),
                                  pointEntity("7", "7")}),
                         warnings))
        << "a line from a drilled point is plunged again; the closing lift is not written twice";
    // Three points give one warning that counts them all, not one warning per point.
    EXPECT_EQ(std::vector<std::string>{"3 points drilled as plunges to the cutting depth"}, warnings);
}

// The X and Y of a cut line ("G1 X.. Y..", "G2 X.. Y.. R.."), for checking where a path runs.
bool cutEndOf(const std::string& line, double& x, double& y) {
    // Only cut moves with X right after the code count here; a plunge such as G1 Z-2 and every G0
    // move are passed over.
    if (line.rfind("G1 X", 0) != 0 && line.rfind("G2 X", 0) != 0 && line.rfind("G3 X", 0) != 0) return false;
    const std::size_t yAt = line.find(" Y");
    // X runs from after the four characters of "G1 X" up to " Y"; for "G2 X7 Y5 R2 F1000" that is
    // "7".
    x = std::stod(line.substr(4, yAt - 4));
    // std::stod stops at the first blank, so whatever follows the Y value, such as " R2 F1000", is
    // ignored and y is 5.
    y = std::stod(line.substr(yAt + 2));
    return true;
}

TEST(DxfEllipse, AWholeEllipseIsCutInArcsEndingOnIt) {
    // Centre (10, 5), major axis 6 along a line turned 30 degrees, minor axis 3.
    const double turn = std::numbers::pi / 6;
    // std::to_string writes six decimals, so the axis end goes in as 5.196152 and 3.000000; the
    // tolerance below allows for that rounding.
    const std::string majorX = std::to_string(6 * std::cos(turn)), majorY = std::to_string(6 * std::sin(turn));
    const Lines program = dxfProgram(drawing({ellipseEntity("10", "5", majorX.c_str(), majorY.c_str(), "0.5")}));
    std::size_t arcs = 0;
    for (const std::string& line : program) {
        double x = 0, y = 0;
        if (!cutEndOf(line, x, y)) continue;
        // line[1] is the digit after G, so G2 and G3 count as arcs and G1 does not.
        arcs += line[1] != '1';
        // In the ellipse's own axes the point lies on (u/6)^2 + (v/3)^2 = 1.
        const double u = (x - 10) * std::cos(turn) + (y - 5) * std::sin(turn);
        const double v = -(x - 10) * std::sin(turn) + (y - 5) * std::cos(turn);
        // hypot(u/6, v/3) is exactly 1 on the ellipse, so every end of a cut, line or arc, must
        // lie within a thousandth of it; only end points are checked, not the path between them.
        EXPECT_NEAR(1.0, std::hypot(u / 6, v / 3), 0.001) << line;
    }
    // At least four arcs, so the curve is not cut in lines alone.
    EXPECT_GE(arcs, 4u) << "arcs where the curve allows";
    // program[5] is the rapid move after the four opening lines and the lift. Parameter 0 is the
    // centre plus the major axis, (15.196, 8) here, passed through the same rounding and number
    // text as the program uses.
    EXPECT_EQ(program[5], "G0 X" + numberText(roundToThousandth(10 + 6 * std::cos(turn))) + " Y" +
                              numberText(roundToThousandth(5 + 6 * std::sin(turn))))
        << "it starts at the end of its major axis";
}

// Ratio 1 makes both axes 5. From parameter 0 to half a turn, the path runs counter-clockwise from
// (5, 0) through (0, 5) to (-5, 0).
TEST(DxfEllipse, OneOfEqualAxesIsCutAsItsCircle) {
    EXPECT_EQ(framed({"G0 Z2", "G0 X5 Y0", "G1 Z-2", "G3 X0 Y5 R5", "G3 X-5 Y0 R5"}),
              dxfProgram(drawing({ellipseEntity("0", "0", "5", "0", "1", "0", "3.141592653589793")})))
        << "half a turn is cut in two quarters: an arc's ends and R say little about its centre there";
    // The whole ellipse, with the default parameters, comes back to (5, 0) in four quarters.
    EXPECT_EQ(framed({"G0 Z2", "G0 X5 Y0", "G1 Z-2", "G3 X0 Y5 R5", "G3 X-5 Y0 R5", "G3 X0 Y-5 R5", "G3 X5 Y0 R5"}),
              dxfProgram(drawing({ellipseEntity("0", "0", "5", "0", "1")})));
}

// The line ends at (16, 5), the centre plus the major axis, which is where parameter 0 starts the
// ellipse. Its end at a quarter turn is the centre plus half of 6 along the minor axis, (10, 8).
TEST(DxfEllipse, APartialEllipseGoesOnFromTheLineThatEndsWhereItStarts) {
    // Parameters 0 to a quarter turn: from (16, 5) to (10, 8), counter-clockwise.
    const Lines program = dxfProgram(drawing(
        {lineEntity("20", "5", "16", "5"), ellipseEntity("10", "5", "6", "0", "0.5", "0", "1.5707963267948966")}));
    const Lines start = {"G0 Z2", "G0 X20 Y5", "G1 Z-2", "G1 X16 Y5"};
    // program.begin() + 4 skips the opening lines, so the body must start with exactly this run.
    ASSERT_TRUE(std::equal(start.begin(), start.end(), program.begin() + 4)) << "the line, plunged once";
    // There is one plunge in the whole program: the ellipse follows the line at depth.
    EXPECT_EQ(std::count(program.begin(), program.end(), "G1 Z-2"), 1) << "the ellipse is not reached from above";
    // size() - 5 is the last body line, before the four closing lines.
    EXPECT_NE(std::string::npos, program[program.size() - 5].find(" X10 Y8")) << "it ends at its minor axis";
    // program[8] is the ellipse's first move, right after the line's cut at [7].
    EXPECT_EQ('3', program[8][1]) << "counter-clockwise: " << program[8];
}

TEST(DxfEllipse, TurnedOverItRunsClockwise) {
    Lines ellipse = ellipseEntity("10", "5", "6", "0", "0.5", "0", "1.5707963267948966");
    // The extrusion (0, 0, -1) goes after the ellipse's own codes, so the curve is seen from
    // below.
    ellipse.insert(ellipse.end(), {"210", "0.0", "220", "0.0", "230", "-1.0"});
    const Lines program = dxfProgram(drawing({ellipse}));
    EXPECT_EQ("G0 X16 Y5", program[5]) << "the major axis lies in world coordinates";
    // With the minor axis turned the other way, the quarter turn ends below the centre at (10, 2),
    // not at (10, 8).
    EXPECT_NE(std::string::npos, program[program.size() - 5].find(" X10 Y2")) << "the minor axis below the centre";
    // program[7] is the first cut after the plunge at [6].
    EXPECT_EQ('2', program[7][1]) << "clockwise: " << program[7];
}

TEST(DxfSpline, ACubicThroughItsEndControlPointsIsCutBetweenThem) {
    // The knots 0, 0, 0, 0, 1, 1, 1, 1 with four control points make a single cubic Bézier segment
    // from (0, 0) to (40, 0).
    const Lines program = dxfProgram(drawing({splineEntity("3", {"0", "0", "0", "0", "1", "1", "1", "1"},
                                                           {{"0", "0"}, {"10", "20"}, {"30", "20"}, {"40", "0"}})}));
    EXPECT_EQ("G0 X0 Y0", program[5]);
    EXPECT_NE(std::string::npos, program[program.size() - 5].find(" X40 Y0")) << program[program.size() - 5];
    // The curve's middle, at t = 1/2: (0 + 3*10 + 3*30 + 40) / 8, (3*20 + 3*20) / 8 = (20, 15).
    double nearest = INFINITY;
    for (const std::string& line : program) {
        double x = 0, y = 0;
        // Only the ends of cuts are looked at, so this holds only when the path is cut finely
        // enough near the middle of the curve.
        if (cutEndOf(line, x, y)) nearest = std::min(nearest, std::hypot(x - 20, y - 15));
    }
    EXPECT_LT(nearest, 2.0) << "the path passes by the curve's middle";
}

// Curves the program refuses: the warning says which, where and why; the line after is cut.
struct RefusedCurveCase {
    std::string name;
    Lines entity;
    std::string warning;  // "{line}" stands for the line of the entity's name
};
// Lets gtest print a failing case by its name rather than as raw bytes.
void PrintTo(const RefusedCurveCase& c, std::ostream* out) { *out << c.name; }

class DxfRefusedCurve : public ::testing::TestWithParam<RefusedCurveCase> {};

TEST_P(DxfRefusedCurve, IsNamedWithItsReason) {
    const RefusedCurveCase& c = GetParam();
    // The refused entity comes first, so the line after it must still be cut as if it were alone.
    const Lines file = drawing({c.entity, lineEntity("0", "0", "5", "0")});
    std::vector<std::string> warnings;
    EXPECT_EQ(framed({"G0 Z2", "G0 X0 Y0", "G1 Z-2", "G1 X5 Y0"}), dxfProgram(file, warnings));
    std::string expected = c.warning;
    const std::size_t name = std::find(file.begin(), file.end(), c.entity[1]) - file.begin();
    // 6 is the length of "{line}".
    expected.replace(expected.find("{line}"), 6, "line " + std::to_string(name + 1));
    ASSERT_EQ(1u, warnings.size());
    // Only the start is compared, so a case such as SplineWithTooFewKnots checks the entity and
    // its line while leaving its reason open.
    EXPECT_EQ(expected, warnings[0].substr(0, expected.size()));
}

// Each case's name becomes the name of its test.
INSTANTIATE_TEST_SUITE_P(
    Refused, DxfRefusedCurve,
    ::testing::Values(
        RefusedCurveCase{"EllipseOfRatioZero", ellipseEntity("0", "0", "5", "0", "0"),
                         "Not milled: 1 ELLIPSE ({line}: its ratio of axes 0 is not above 0 and at most 1)"},
        RefusedCurveCase{"EllipseOfRatioAboveOne", ellipseEntity("0", "0", "5", "0", "1.5"),
                         "Not milled: 1 ELLIPSE ({line}: its ratio of axes 1.5 is not above 0 and at most 1)"},
        RefusedCurveCase{"EllipseWithoutAxis", ellipseEntity("0", "0", "0", "0", "0.5"),
                         "Not milled: 1 ELLIPSE ({line}: its major axis has no length)"},
        RefusedCurveCase{"SplineWithTooFewKnots",
                         splineEntity("3", {"0", "0", "1"}, {{"0", "0"}, {"1", "1"}, {"2", "0"}, {"3", "1"}}),
                         "Not milled: 1 SPLINE ({line}: "},
        RefusedCurveCase{"SplineWithoutPoints", splineEntity("3", {}, {}),
                         "Not milled: 1 SPLINE ({line}: it has no control points and fewer than two fit points)"}),
    [](const ::testing::TestParamInfo<RefusedCurveCase>& info) { return info.param.name; });

// Two identical splines with too few knots, and a TEXT. One warning counts them by kind, naming
// TEXT before SPLINE though the TEXT comes after them, and gives the first spline's line.
TEST(DxfSpline, TwoRefusedSplinesNameTheFirst) {
    const Lines bad = splineEntity("3", {"0", "0", "1"}, {{"0", "0"}, {"1", "1"}, {"2", "0"}, {"3", "1"}});
    const Lines file = drawing({bad, bad, otherEntity("TEXT")});
    std::vector<std::string> warnings;
    dxfProgram(file, warnings);
    ASSERT_EQ(2u, warnings.size());
    const std::string first = std::to_string(std::find(file.begin(), file.end(), "SPLINE") - file.begin() + 1);
    const std::string expected = "Not milled: 1 TEXT, 2 SPLINE (the first, line " + first + ": ";
    EXPECT_EQ(expected, warnings[0].substr(0, expected.size()));
    EXPECT_NE(std::string::npos, warnings[0].find("knot")) << warnings[0];
    // Nothing is cut, so a second warning says so.
    EXPECT_EQ("no moves found", warnings[1]);
}

}  // namespace
}  // namespace tornel::core

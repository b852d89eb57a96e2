// Arcs as polylines: the centre from either form a program gives, the direction and the sweep,
// and chords that stay on the circle within the tolerance.
#include "viewer/arc_points.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <ostream>
#include <vector>

#include "support/case_names.h"

namespace tornel::core {
namespace {

constexpr double kPi = std::numbers::pi;

struct ArcCase {
    const char* name;
    ArcGeometry arc;
    PlanePoint centre;
    double sweep;
};

std::ostream& operator<<(std::ostream& out, const ArcCase& c) { return out << c.name; }

// Every case here has two distinct ends and a nonzero radius, so the result holds a value.
ArcGeometry byRadius(PlanePoint start, PlanePoint end, double radius, bool clockwise) {
    return arcFromRadius(start, end, radius, clockwise).value();
}

const ArcCase kArcCases[] = {
    // The DXF milling program's circle: four clockwise quarters with R 2 around (5, 5).
    {"clockwise quarter by radius", byRadius({5, 7}, {7, 5}, 2, true), {5, 5}, -kPi / 2},
    {"counter clockwise quarter by radius", byRadius({7, 5}, {5, 7}, 2, false), {5, 5}, kPi / 2},
    {"negative radius takes the long arc", byRadius({5, 7}, {7, 5}, -2, true), {7, 7}, -3 * kPi / 2},
    {"radius too short puts the centre midway", byRadius({0, 0}, {10, 0}, 4.9, false), {5, 0}, kPi},
    {"full circle clockwise by centre", arcFromCentreOffset({10, 0}, {10, 0}, -10, 0, true), {0, 0}, -2 * kPi},
    {"full circle counter clockwise by centre", arcFromCentreOffset({10, 0}, {10, 0}, -10, 0, false), {0, 0}, 2 * kPi},
    {"three quarters counter clockwise by centre",
     arcFromCentreOffset({0, -3}, {-3, 0}, 0, 3, false),
     {0, 0},
     3 * kPi / 2},
    {"tiny arc", arcFromCentreOffset({0.01, 0}, {0, 0.01}, -0.01, 0, false), {0, 0}, kPi / 2},
    {"large arc", arcFromCentreOffset({1000, 0}, {-1000, 0}, -1000, 0, true), {0, 0}, -kPi},
};

class ArcCases : public ::testing::TestWithParam<ArcCase> {};

TEST_P(ArcCases, CentreAndSweep) {
    const ArcCase& c = GetParam();
    EXPECT_NEAR(c.arc.centre.x, c.centre.x, 1e-9);
    EXPECT_NEAR(c.arc.centre.y, c.centre.y, 1e-9);
    EXPECT_NEAR(arcSweep(c.arc), c.sweep, 1e-9) << "the direction and the amount of the turn";
}

// Every point, and the middle of every chord, within the tolerance of the circle: a diamond or
// a polygon of a few sides fails at its chords' middles.
TEST_P(ArcCases, ChordsStayOnTheCircle) {
    const ArcCase& c = GetParam();
    std::vector<PlanePoint> points;
    appendArcPoints(c.arc, points);
    ASSERT_FALSE(points.empty());
    // The check is exact rather than near: the last point must be the arc's end itself, not a
    // value recomputed from an angle.
    EXPECT_EQ(points.back().x, c.arc.end.x) << "the polyline ends exactly at the arc's end";
    EXPECT_EQ(points.back().y, c.arc.end.y);
    // The radius is measured from the start, so every check below also relies on the start lying
    // on the expected circle.
    const double radius = std::hypot(c.arc.start.x - c.centre.x, c.arc.start.y - c.centre.y);
    const double tolerance = arcTolerance(radius);
    PlanePoint previous = c.arc.start;
    double turned = 0.0;
    for (const PlanePoint& point : points) {
        // The relative part of the allowance only matters for the radius 1000 case.
        EXPECT_NEAR(std::hypot(point.x - c.centre.x, point.y - c.centre.y), radius, 1e-9 + radius * 1e-12);
        const PlanePoint middle{(previous.x + point.x) / 2, (previous.y + point.y) / 2};
        // A chord's middle is its point farthest inside the circle. The 1.0001 factor leaves room
        // for rounding above the tolerance itself.
        EXPECT_NEAR(std::hypot(middle.x - c.centre.x, middle.y - c.centre.y), radius, tolerance * 1.0001);
        const double step = std::atan2(point.y - c.centre.y, point.x - c.centre.x) -
                            std::atan2(previous.y - c.centre.y, previous.x - c.centre.x);
        // remainder brings each step into [-π, π], so crossing atan2's cut at ±π does not add a
        // whole turn. This only works while every chord turns less than half a turn.
        turned += std::remainder(step, 2 * kPi);
        previous = point;
    }
    EXPECT_NEAR(turned, c.sweep, 1e-9) << "the points go round the way the arc turns";
    // For example, a quarter turn of R 2 is π/2 · 2 = π long.
    EXPECT_NEAR(arcLength(c.arc), std::abs(c.sweep) * radius, radius * 1e-12);
}

INSTANTIATE_TEST_SUITE_P(Arcs, ArcCases, ::testing::ValuesIn(kArcCases),
                         [](const auto& info) { return testing::caseName(info.index, info.param.name); });

TEST(ArcFromRadius, AnArcWithoutLengthOrRadiusIsNoArc) {
    // Without distinct ends, or with a zero or NaN radius, no centre can be found, so no arc is
    // returned.
    EXPECT_FALSE(arcFromRadius({1, 1}, {1, 1}, 5, true)) << "the ends meet: a radius tells no circle";
    EXPECT_FALSE(arcFromRadius({0, 0}, {1, 0}, 0, false));
    EXPECT_FALSE(arcFromRadius({0, 0}, {1, 0}, std::nan(""), false));
}

TEST(ArcPoints, ACentreOnTheStartGivesOneChordToTheEnd) {
    std::vector<PlanePoint> points;
    // An offset of 0, 0 puts the centre on the start, giving a radius of zero. The arc becomes a
    // single chord ending at (4, 2).
    appendArcPoints(arcFromCentreOffset({2, 2}, {4, 2}, 0, 0, true), points);
    ASSERT_EQ(points.size(), 1u);
    EXPECT_EQ(points[0].x, 4.0);
}

TEST(ArcPoints, ACircleHasEnoughChordsToBeRoundWhenZoomed) {
    std::vector<PlanePoint> points;
    // With a tolerance of r/10000, one chord spans at most 2·acos(0.9999) ≈ 0.0283 rad, so a full
    // turn needs about 222 chords.
    appendArcPoints(arcFromCentreOffset({100, 0}, {100, 0}, -100, 0, false), points);
    // A chord strays at most a ten-thousandth of the radius: about 220 chords a turn.
    EXPECT_GE(points.size(), 200u);
    EXPECT_LE(points.size(), 260u) << "not so many that a program of arcs fills the memory";
}

}  // namespace
}  // namespace tornel::core

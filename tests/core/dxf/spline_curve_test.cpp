// Splines as drawings give them: what a drawing may get wrong, the points and directions of
// rational and plain splines against their closed forms, corners, and the cubic through fit
// points.
#include "dxf/spline_curve.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <ostream>
#include <string>

#include "dxf/ellipse_curve.h"
#include "support/case_names.h"

namespace tornel::core {
namespace {

using tornel::testing::caseName;

// A clamped cubic: 4 control points of degree 3 need 4 + 3 + 1 = 8 knots. Repeating 0 and 1 four
// times each makes the curve start at the first point and end at the last.
const std::vector<PlanePoint> kFourPoints{{0, 0}, {10, 10}, {20, -5}, {30, 0}};
const std::vector<double> kCubicKnots{0, 0, 0, 0, 1, 1, 1, 1};

// One set of spline data and the message fault() must give for it; an empty fault means the data
// is good.
struct FaultCase {
    std::string name;
    int degree;
    std::vector<double> knots;
    std::vector<PlanePoint> points;
    std::vector<double> weights;
    std::string fault;  // empty: a good spline
};

void PrintTo(const FaultCase& c, std::ostream* out) { *out << c.name; }

class SplineFault : public ::testing::TestWithParam<FaultCase> {};

TEST_P(SplineFault, SaysWhatTheDrawingGotWrong) {
    const FaultCase& c = GetParam();
    // fault() gives no value for good data, and value_or turns that into the empty string the good
    // cases expect.
    EXPECT_EQ(c.fault, SplineCurve::fault(c.degree, c.knots, c.points, c.weights).value_or(""));
}

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Each bad case breaks a single rule so that its own message is the one given. "knots decrease"
// has the right count of 8 knots, so only their order is at fault. A knot 1e-13 below the one
// before is taken as equal. At degree 1, a knot repeated twice breaks the curve apart, while at
// degree 2 an inner knot repeated twice is allowed.
INSTANTIATE_TEST_SUITE_P(
    Drawings, SplineFault,
    ::testing::Values(
        FaultCase{"good cubic", 3, kCubicKnots, kFourPoints, {}, ""},
        FaultCase{"good rational", 3, kCubicKnots, kFourPoints, {1, 0.5, 2, 1}, ""},
        FaultCase{"degree zero", 0, {0, 1, 2, 3}, kFourPoints, {}, "a spline of degree 0 (at least 1)"},
        FaultCase{"degree 1000", 1000, kCubicKnots, kFourPoints, {}, "a spline of degree 1000 (at most 31)"},
        FaultCase{"too few points",
                  3,
                  {0, 0, 0, 0, 1, 1, 1},
                  {{0, 0}, {1, 1}, {2, 0}},
                  {},
                  "a spline of degree 3 with 3 control points (at least 4)"},
        FaultCase{"knot missing",
                  3,
                  {0, 0, 0, 1, 1, 1, 1},
                  kFourPoints,
                  {},
                  "a spline with 7 knots for 4 control points of degree 3 (8 wanted)"},
        FaultCase{"knots decrease", 3, {0, 0, 0, 0, 1, 1, 0.5, 1}, kFourPoints, {}, "a spline whose knots decrease"},
        FaultCase{"knot rounded a hair below the one before",
                  3,
                  {0, 0, 0, 0.3333333333333, 0.3333333333332, 1, 1, 1},
                  kFourPoints,
                  {},
                  ""},
        FaultCase{"knot repeated beyond the degree",
                  1,
                  {0, 0, 1, 1, 2, 2},
                  kFourPoints,
                  {},
                  "a spline whose knots break it apart"},
        FaultCase{"knot repeated as often as the degree", 2, {0, 0, 0, 1, 1, 2, 2}, kFourPoints, {}, ""},
        FaultCase{"knot not a number",
                  3,
                  {0, 0, 0, 0, kNaN, 1, 1, 1},
                  kFourPoints,
                  {},
                  "a spline knot that is no finite number"},
        FaultCase{"point not finite",
                  3,
                  kCubicKnots,
                  {{0, 0}, {INFINITY, 1}, {2, 0}, {3, 0}},
                  {},
                  "a spline control point that is no finite number"},
        FaultCase{"weight zero", 3, kCubicKnots, kFourPoints, {1, 0, 1, 1}, "a spline weight that is not above zero"},
        FaultCase{
            "weight below zero", 3, kCubicKnots, kFourPoints, {1, 1, -2, 1}, "a spline weight that is not above zero"},
        FaultCase{
            "weights missing", 3, kCubicKnots, kFourPoints, {1, 1, 1}, "a spline with 3 weights for 4 control points"}),
    [](const ::testing::TestParamInfo<FaultCase>& info) { return caseName(info.index, info.param.name); });

struct DerivativeCase {
    std::string name;
    SplineCurve curve;
};

void PrintTo(const DerivativeCase& c, std::ostream* out) { *out << c.name; }

class SplineDirection : public ::testing::TestWithParam<DerivativeCase> {};

// The derivative against the difference of points a little way either side, inside the spans
// and on both sides of an inner knot.
TEST_P(SplineDirection, DerivativeIsTheRateOfThePoints) {
    // The check is a central difference: the points at t ± h, with h a millionth of the span,
    // differenced and divided by 2h must match tangentAt.
    const SplineCurve& s = GetParam().curve;
    const double a = s.start(), b = s.end();
    for (int i = 1; i < 50; ++i) {
        // The 0.37 offset keeps the samples off the knots; for the cubic, i = 1 gives t = 5 × 1.37
        // / 51 ≈ 0.134.
        const double t = a + (b - a) * (i + 0.37) / 51.0;
        const double h = (b - a) * 1e-6;
        const PlanePoint before = s.pointAt(t - h), after = s.pointAt(t + h);
        const PlanePoint d = s.tangentAt(t);
        // The tolerance grows with the tangent's length, but never drops below 1e-5 for short
        // tangents.
        const double scale = std::max(1.0, std::hypot(d.x, d.y));
        EXPECT_NEAR((after.x - before.x) / (2 * h), d.x, 1e-5 * scale) << "t = " << t;
        EXPECT_NEAR((after.y - before.y) / (2 * h), d.y, 1e-5 * scale) << "t = " << t;
    }
}

// Every case has the right knot count: at degree 1, 3 points take 5 knots, and at degree 4, 6
// points take 11. The rational cubic uses the same points as the plain one, so only its weights
// differ.
INSTANTIATE_TEST_SUITE_P(
    Splines, SplineDirection,
    ::testing::Values(
        DerivativeCase{"degree 1", SplineCurve(1, {0, 0, 1, 2, 2}, {{0, 0}, {10, 0}, {10, 10}}, {})},
        DerivativeCase{"cubic", SplineCurve(3, {0, 0, 0, 0, 2, 3, 5, 5, 5, 5},
                                            {{0, 0}, {5, 15}, {20, 18}, {28, -4}, {40, 0}, {45, 12}}, {})},
        DerivativeCase{"rational cubic",
                       SplineCurve(3, {0, 0, 0, 0, 2, 3, 5, 5, 5, 5},
                                   {{0, 0}, {5, 15}, {20, 18}, {28, -4}, {40, 0}, {45, 12}}, {1, 3, 0.5, 2, 1, 0.25})},
        DerivativeCase{"unclamped quartic",
                       SplineCurve(4, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10},
                                   {{0, 0}, {5, 15}, {20, 18}, {28, -4}, {40, 0}, {45, 12}}, {1, 2, 1, 2, 1, 2})}),
    [](const ::testing::TestParamInfo<DerivativeCase>& info) { return caseName(info.index, info.param.name); });

// A rational quadratic whose middle weight is sqrt(0.5), the cosine of 45 degrees, is exactly the
// quarter circle of radius 10 from (10, 0) to (0, 10).
TEST(SplineCurve, RationalQuarterIsACircle) {
    const double r = std::sqrt(0.5);
    const SplineCurve quarter(2, {0, 0, 0, 1, 1, 1}, {{10, 0}, {10, 10}, {0, 10}}, {1, r, 1});
    for (int i = 0; i <= 20; ++i) {
        const double t = i / 20.0;
        const PlanePoint p = quarter.pointAt(t), d = quarter.tangentAt(t);
        EXPECT_NEAR(10.0, std::hypot(p.x, p.y), 1e-12) << t;
        // A zero dot product means the tangent is at right angles to the radius, and a positive
        // cross product means the curve runs counter-clockwise.
        EXPECT_NEAR(0.0, p.x * d.x + p.y * d.y, 1e-9) << "the direction is square to the radius at " << t;
        EXPECT_GT(p.x * d.y - p.y * d.x, 0.0) << "counter-clockwise";
    }
}

TEST(SplineCurve, CornersAreKnotsRepeatedAsOftenAsTheDegree) {
    // Knot 1 twice at degree 2 (the curve passes its control point with a kink), knot 2 once.
    const SplineCurve s(2, {0, 0, 0, 1, 1, 2, 3, 3, 3}, {{0, 0}, {10, 10}, {20, 0}, {30, 10}, {40, 0}, {50, 5}}, {});
    EXPECT_EQ(std::vector<double>{1.0}, s.corners());
    EXPECT_EQ((std::vector<double>{1.0, 2.0}), s.joins());
    // At the corner knot the curve passes exactly through the third control point, (20, 0).
    EXPECT_NEAR(0.0, std::hypot(s.pointAt(1.0).x - 20, s.pointAt(1.0).y), 1e-12);
    EXPECT_EQ(0.0, s.start());
    EXPECT_EQ(3.0, s.end());
}

TEST(SplineCurve, MappedMovesControlPointsAndKeepsWeights) {
    const SplineCurve s(3, kCubicKnots, kFourPoints, {1, 0.5, 2, 1});
    // This maps (x, y) to (2x + 3, 4 - y). Mapping the control points and keeping the weights must
    // give the same curve as mapping its points, rational weights included.
    const PlaneTransform map = PlaneTransform::translation(3, 4).after(PlaneTransform::scaling(2, -1));
    const SplineCurve m = s.mapped(map);
    for (double t : {0.0, 0.2, 0.5, 0.9, 1.0}) {
        const PlanePoint expected = map.apply(s.pointAt(t)), got = m.pointAt(t);
        EXPECT_NEAR(expected.x, got.x, 1e-12);
        EXPECT_NEAR(expected.y, got.y, 1e-12);
    }
}

TEST(SplineCurve, ThroughFitPointsPassesEveryPointWithTheGivenEndDirections) {
    const std::vector<PlanePoint> fit{{0, 0}, {10, 8}, {10, 8}, {25, 5}, {30, 20}, {45, 18}};
    // The end directions are given as vectors; the test checks only which way the curve leaves and
    // arrives, not how fast.
    const SplineCurve s = SplineCurve::throughFitPoints(fit, PlanePoint{0, 2}, PlanePoint{1, -1});
    // The repeated point is dropped; the curve meets the others at its knots.
    std::vector<double> at{s.start()};
    for (double join : s.joins()) at.push_back(join);
    at.push_back(s.end());
    const std::vector<PlanePoint> distinct{{0, 0}, {10, 8}, {25, 5}, {30, 20}, {45, 18}};
    // With the repeated (10, 8) dropped, 5 distinct points remain. They must match the start, the
    // 3 joins and the end, in order.
    ASSERT_EQ(distinct.size(), at.size());
    for (std::size_t i = 0; i < at.size(); ++i) {
        EXPECT_NEAR(distinct[i].x, s.pointAt(at[i]).x, 1e-9) << i;
        EXPECT_NEAR(distinct[i].y, s.pointAt(at[i]).y, 1e-9) << i;
    }
    const PlanePoint d0 = s.tangentAt(s.start()), d1 = s.tangentAt(s.end());
    // The start direction (0, 2) points straight up, so x is zero and y is positive. The end
    // direction (1, -1) gives x = -y with x positive.
    EXPECT_NEAR(0.0, d0.x, 1e-9);
    EXPECT_GT(d0.y, 0.0);
    EXPECT_NEAR(d1.x, -d1.y, 1e-9);
    EXPECT_GT(d1.x, 0.0);
}

}  // namespace
}  // namespace tornel::core

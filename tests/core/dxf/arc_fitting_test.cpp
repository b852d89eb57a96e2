// Arcs and lines fitted to curves: fewest pieces where the curve is a circle or a line, corners
// kept, curves of no length giving nothing, and the curves a foreign drawing may hold (tiny,
// huge, of high degree, of a million points) giving pieces a program can write, in bounded work.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>

#include "curve_path_checks.h"
#include "dxf/ellipse_curve.h"
#include "dxf/spline_curve.h"
#include "support/case_names.h"

namespace tornel::core {
namespace {

using namespace tornel::testing;

// Both the deviation the fitter may allow and the bound every check below holds the pieces to.
constexpr double kTolerance = 0.01;

std::vector<PlanePoint> wavePoints(std::size_t count, double step, double height) {
    std::vector<PlanePoint> points;
    for (std::size_t i = 0; i < count; ++i)
        points.push_back({step * static_cast<double>(i), (i % 2 ? height : -height) * (1.0 + 0.1 * (i % 7))});
    return points;
}

// Knots 0..1 clamped at both ends, evenly spaced inside.
std::vector<double> clampedKnots(std::size_t points, int degree) {
    const auto p = static_cast<std::size_t>(degree);
    std::vector<double> knots(p + 1, 0.0);
    // points must be at least degree + 1; then p + 1 zeros, inner knots and p + 1 ones total
    // points + p + 1, e.g. 7 points of degree 3 give 0,0,0,0, 0.25,0.5,0.75, 1,1,1,1.
    const std::size_t inner = points - p - 1;
    for (std::size_t i = 1; i <= inner; ++i) knots.push_back(static_cast<double>(i) / static_cast<double>(inner + 1));
    knots.insert(knots.end(), p + 1, 1.0);
    return knots;
}

SplineCurve wave(std::size_t count, int degree, double step = 1.0, double height = 1.0) {
    return SplineCurve(degree, clampedKnots(count, degree), wavePoints(count, step, height), {});
}

// The case holds a factory rather than a curve, so each run gets its own fresh curve behind the
// abstract PlaneCurve.
struct CurveCase {
    std::string name;
    std::function<std::unique_ptr<PlaneCurve>()> make;
};

void PrintTo(const CurveCase& c, std::ostream* out) { *out << c.name; }

template <class Curve>
std::function<std::unique_ptr<PlaneCurve>()> making(Curve curve) {
    // The curve is copied into the lambda, and each call makes a further heap copy of it.
    return [curve] { return std::make_unique<Curve>(curve); };
}

class FittedCurve : public ::testing::TestWithParam<CurveCase> {};

TEST_P(FittedCurve, PiecesAProgramCanWriteWithinTheToleranceBothWays) {
    const auto curve = GetParam().make();
    const std::vector<PathPiece> pieces = fitArcsAndLines(*curve, kTolerance);
    const PlanePoint start = curve->pointAt(curve->start());
    ASSERT_FALSE(pieces.empty());
    // An empty fault text from pieceFault means the pieces, started at the curve's start, raise no
    // fault.
    EXPECT_EQ("", pieceFault(start, pieces));
    const PlanePoint end = curve->pointAt(curve->end());
    // Exact equality: the last piece ends on the curve's own end point, not near it.
    EXPECT_EQ(end.x, pieces.back().end.x);
    EXPECT_EQ(end.y, pieces.back().end.y);
    const auto onCurve = curvePoints(*curve, 5000);
    const auto path = pathPoints(start, pieces);
    // Checked both ways, curve to path and path to curve, so a path that skips part of the curve
    // fails as much as one that strays.
    EXPECT_LE(farthestFromPath(onCurve, start, pieces), kTolerance) << "the curve near the path";
    EXPECT_LE(farthest(path, onCurve), kTolerance) << "the path near the curve";
}

INSTANTIATE_TEST_SUITE_P(
    Curves, FittedCurve,
    ::testing::Values(
        CurveCase{"circle below the smallest arc", making(EllipseCurve({1, 1}, {0.0004, 0}, {0, 0.0004}, 0, 6.2))},
        CurveCase{"circle just below the smallest arc",
                  making(EllipseCurve({1, 1}, {0.009, 0}, {0, 0.009}, 0, 6.283185307179586))},
        CurveCase{"circle of a metre", making(EllipseCurve({0, 0}, {1000, 0}, {0, 1000}, 0, 6.283185307179586))},
        CurveCase{"gentle arc of a huge ellipse", making(EllipseCurve({0, -1e6}, {0, 1e6}, {-5e5, 0}, -1e-3, 1e-3))},
        CurveCase{"ellipse thin as a hair", making(EllipseCurve::ofDxfEllipse({0, 0}, {50, 0}, 0.0001, 0, 0))},
        CurveCase{"spline of degree 31", making(wave(40, 31, 2.0, 5.0))},
        CurveCase{"spline of degree 1 with repeated points",
                  making(SplineCurve(1, {0, 0, 1, 2, 3, 4, 4}, {{0, 0}, {5, 0}, {5, 0}, {5, 0}, {5, 5}}, {}))},
        CurveCase{"cubic turning back on itself", making(SplineCurve(3, std::vector<double>{0, 0, 0, 0, 1, 1, 1, 1},
                                                                     {{0, 0}, {20, 0}, {-10, 0}, {10, 0}}, {}))},
        CurveCase{"cusp where control points cross", making(SplineCurve(3, std::vector<double>{0, 0, 0, 0, 1, 1, 1, 1},
                                                                        {{0, 0}, {10, 10}, {0, 10}, {10, 0}}, {}))}),
    [](const ::testing::TestParamInfo<CurveCase>& info) { return caseName(info.index, info.param.name); });

TEST(ArcFitting, CircleAsARationalSplineGivesAFewArcsOfItsOwnCircle) {
    const double r = std::sqrt(0.5);
    // Nine control points round the square of side 10 with weight √0.5 at the corners and double
    // knots at the quarters: each quarter is an exact arc of radius 5 about the origin.
    const SplineCurve circle(2, {0, 0, 0, 0.25, 0.25, 0.5, 0.5, 0.75, 0.75, 1, 1, 1},
                             {{5, 0}, {5, 5}, {0, 5}, {-5, 5}, {-5, 0}, {-5, -5}, {0, -5}, {5, -5}, {5, 0}},
                             {1, r, 1, r, 1, r, 1, r, 1});
    const auto pieces = fitArcsAndLines(circle, kTolerance);
    EXPECT_LE(pieces.size(), 8u) << "a handful of arcs, not hundreds of lines";
    for (const PathPiece& piece : pieces) {
        EXPECT_TRUE(piece.arc);
        // The control points run from (5,0) to (0,5) to (-5,0), which is anticlockwise.
        EXPECT_TRUE(piece.counterClockwise);
        EXPECT_NEAR(0.0, std::hypot(piece.centre.x, piece.centre.y), 1e-9) << "about the circle's centre";
    }
}

TEST(ArcFitting, EllipseNeedsFarFewerPiecesThanChords) {
    // Chords within 0.01 mm of this ellipse take 128 lines (ezdxf's flattening at the same
    // tolerance); biarcs follow its changing curvature with a few dozen arcs.
    const EllipseCurve ellipse = EllipseCurve::ofDxfEllipse({10, 20}, {30, 0}, 0.5, 0, 0);
    const auto pieces = fitArcsAndLines(ellipse, kTolerance);
    EXPECT_LE(pieces.size(), 60u);
    EXPECT_GE(pieces.size(), 8u);
}

TEST(ArcFitting, StraightSplineIsOneLine) {
    // All control points lie on y = x, so the curve is a straight segment from (0,0) to (9,9).
    const SplineCurve straight(3, clampedKnots(7, 3), {{0, 0}, {1, 1}, {3, 3}, {3.5, 3.5}, {6, 6}, {8, 8}, {9, 9}}, {});
    const auto pieces = fitArcsAndLines(straight, kTolerance);
    ASSERT_EQ(1u, pieces.size());
    EXPECT_FALSE(pieces[0].arc);
    EXPECT_EQ(9.0, pieces[0].end.x);
    EXPECT_EQ(9.0, pieces[0].end.y);
}

TEST(ArcFitting, CurvesOfNoLengthGiveNoPieces) {
    // All control points coincide; next, both axes are zero; then all knots equal, so start equals
    // end; then two equal fit points; last, a centre that is NaN.
    EXPECT_TRUE(fitArcsAndLines(SplineCurve(2, {0, 0, 0, 1, 1, 1}, {{3, 4}, {3, 4}, {3, 4}}, {}), kTolerance).empty());
    EXPECT_TRUE(fitArcsAndLines(EllipseCurve({3, 4}, {0, 0}, {0, 0}, 0, 1), kTolerance).empty());
    EXPECT_TRUE(fitArcsAndLines(SplineCurve(1, {2, 2, 2, 2}, {{0, 0}, {5, 5}}, {}), kTolerance).empty())
        << "knots that leave the curve no parameters";
    EXPECT_TRUE(fitArcsAndLines(SplineCurve::throughFitPoints({{7, 7}, {7, 7}}, {}, {}), kTolerance).empty());
    EXPECT_TRUE(fitArcsAndLines(EllipseCurve({NAN, 0}, {1, 0}, {0, 1}, 0, 1), kTolerance).empty())
        << "a curve that is no number is no path";
}

// A curve that gives no number over part of its range, as a broken formula might.
class CurveWithAHole : public PlaneCurve {
public:
    double start() const override { return 0.0; }
    double end() const override { return 1.0; }
    PlanePoint pointAt(double t) const override {
        // Only points give NaN on the open span (0.4, 0.6); the tangent stays finite everywhere,
        // so the fitter must find the hole from the points.
        if (t > 0.4 && t < 0.6) return {NAN, NAN};
        return {10 * t, std::sin(3 * t)};
    }
    PlanePoint tangentAt(double t) const override { return {10, 3 * std::cos(3 * t)}; }
};

TEST(ArcFitting, PointsThatAreNoNumbersNeverReachThePieces) {
    const auto pieces = fitArcsAndLines(CurveWithAHole(), kTolerance);
    ASSERT_FALSE(pieces.empty());
    for (const PathPiece& piece : pieces) {
        EXPECT_TRUE(std::isfinite(piece.end.x) && std::isfinite(piece.end.y));
        if (piece.arc) EXPECT_TRUE(std::isfinite(piece.centre.x) && std::isfinite(piece.centre.y));
    }
    // The end is exactly pointAt(1).x = 10, so the fitter reached past the hole to the real end.
    EXPECT_EQ(10.0, pieces.back().end.x);
}

TEST(ArcFitting, NoPieceLiesAcrossACorner) {
    // Two parabolas meeting at (20, 0) at an angle: a piece ends exactly there.
    const SplineCurve kinked(2, {0, 0, 0, 1, 1, 2, 2, 2}, {{0, 0}, {10, 10}, {20, 0}, {30, 10}, {40, 0}}, {});
    const auto pieces = fitArcsAndLines(kinked, kTolerance);
    const bool endsAtCorner =
        std::any_of(pieces.begin(), pieces.end(), [](const PathPiece& p) { return p.end.x == 20.0 && p.end.y == 0.0; });
    EXPECT_TRUE(endsAtCorner);
    EXPECT_EQ("", pieceFault({0, 0}, pieces));
}

TEST(ArcFitting, CurvesNeedingTooManyPiecesGetEqualStepsUpToTheBound) {
    const SplineCurve zigzag = wave(400, 3, 1.0, 4.0);
    // 400 zigzag points of height 4 cannot be followed within 0.01 mm in 50 pieces, so the bound
    // is reached and the result is 50 equal-step lines.
    const auto pieces = fitArcsAndLines(zigzag, kTolerance, 50);
    ASSERT_EQ(50u, pieces.size());
    for (const PathPiece& piece : pieces) EXPECT_FALSE(piece.arc);
    const PlanePoint end = zigzag.pointAt(zigzag.end());
    EXPECT_EQ(end.x, pieces.back().end.x);
    EXPECT_EQ(end.y, pieces.back().end.y);
}

TEST(ArcFitting, AMillionControlPointsEndWithinTheBound) {
    // A foreign file's spline: the work is bounded by the pieces allowed, whatever the points.
    const SplineCurve huge = wave(1000000, 3, 0.01, 1.0);
    // Only the count and a fault-free chain are checked here; the tolerance is not required once
    // the bound decides.
    const auto pieces = fitArcsAndLines(huge, kTolerance, 20000);
    EXPECT_LE(pieces.size(), 20000u);
    ASSERT_FALSE(pieces.empty());
    EXPECT_EQ("", pieceFault(huge.pointAt(huge.start()), pieces));
}

}  // namespace
}  // namespace tornel::core

namespace tornel::core {
namespace {

// Splines of every degree up to 5 with random knots, weights and control points, loops and
// cusps among them: each fits within the tolerance both ways with pieces a program can write.
TEST(ArcFitting, RandomSplinesFitWithinTheTolerance) {
    std::uint64_t state = 5;
    auto next = [&state] {
        state = state * 6364136223846793005ULL + 1442695040888963407ULL;
        // A fixed 64-bit linear congruential step keeps every run alike; the top 53 bits over 2^53
        // give a double in [0, 1).
        return static_cast<double>(state >> 11) / 9007199254740992.0;
    };
    for (int i = 0; i < 60; ++i) {
        const int degree = 1 + i % 5;
        // Degrees cycle 1 to 5, with from degree + 1 up to degree + 8 control points.
        const std::size_t count = static_cast<std::size_t>(degree) + 1 + static_cast<std::size_t>(next() * 8);
        std::vector<PlanePoint> points;
        std::vector<double> weights;
        for (std::size_t j = 0; j < count; ++j) {
            points.push_back({next() * 40, next() * 40});
            // Every third spline is rational, with weights from 0.2 to below 3.2.
            weights.push_back(i % 3 == 0 ? 0.2 + 3 * next() : 1.0);
        }
        std::vector<double> knots;
        double knot = 0.0;
        for (std::size_t j = 0; j < count + static_cast<std::size_t>(degree) + 1; ++j) {
            knots.push_back(knot);
            // A knot stays put with chance 0.3, so knots repeat; the list has count + degree + 1
            // non-decreasing values as a spline needs.
            if (next() > 0.3) knot += next() * 2;
        }
        // Knots repeated beyond the degree break a spline apart: not a curve to fit.
        if (SplineCurve::fault(degree, knots, points, weights)) continue;
        const SplineCurve spline(degree, knots, points, weights);
        const auto pieces = fitArcsAndLines(spline, kTolerance);
        // Knots may leave no parameter range; such a spline must give no pieces at all.
        if (!(spline.end() > spline.start())) {
            EXPECT_TRUE(pieces.empty());
            continue;
        }
        const PlanePoint start = spline.pointAt(spline.start());
        ASSERT_FALSE(pieces.empty()) << "spline " << i;
        EXPECT_EQ("", pieceFault(start, pieces)) << "spline " << i;
        // Many points of the curve, since random knots and weights run through some spans fast.
        const auto onCurve = curvePoints(spline, 20000);
        const auto path = pathPoints(start, pieces);
        EXPECT_LE(farthest(onCurve, path), kTolerance) << "spline " << i;
        EXPECT_LE(farthest(path, onCurve), kTolerance) << "spline " << i;
    }
}

}  // namespace
}  // namespace tornel::core

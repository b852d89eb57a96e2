// A closed outline offset by the tool's radius to the right of its travel: which side, how many
// paths, where they start, that they never come nearer the outline than the radius (the tool
// would cut into the board) and stay on it elsewhere, and the notches a wide tool passes by.
#include "outline/outline_offset.h"
#include "outline/outline_simplify.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <stdexcept>

namespace tornel::core {
namespace {

double distanceToSegment(OutlinePoint p, OutlinePoint a, OutlinePoint b) {
    const double dx = b.x - a.x, dy = b.y - a.y, lengthSquared = dx * dx + dy * dy;
    const double t =
        lengthSquared > 0 ? std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / lengthSquared, 0.0, 1.0) : 0;
    return std::hypot(a.x + t * dx - p.x, a.y + t * dy - p.y);
}

double distanceToPath(OutlinePoint p, const OutlinePath& path) {
    double nearest = INFINITY;
    for (std::size_t k = 1; k < path.size(); ++k)
        nearest = std::min(nearest, distanceToSegment(p, path[k - 1], path[k]));
    return nearest;
}

// Twice the signed area: positive for a counter-clockwise path.
double signedArea(const OutlinePath& path) {
    double area = 0;
    for (std::size_t k = 1; k < path.size(); ++k) area += path[k - 1].x * path[k].y - path[k].x * path[k - 1].y;
    return area;
}

OutlinePath reversed(OutlinePath path) {
    std::reverse(path.begin(), path.end());
    return path;
}

// A 10 x 10 square, counter-clockwise, starting in the middle of its bottom edge.
const OutlinePath kSquare = {{5, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}, {5, 0}};

// A board with a notch 1 mm wide and 3 mm deep in its top edge, counter-clockwise.
const OutlinePath kNotchedBoard = {{10, 0},  {20, 0},   {20, 10}, {10.5, 10}, {10.5, 7},
                                   {9.5, 7}, {9.5, 10}, {0, 10},  {0, 0},     {10, 0}};

// A board with a concave corner (an L) and a rounded corner, counter-clockwise.
OutlinePath lBoardWithArc() {
    OutlinePath outline = {{10, 0}, {30, 0}, {30, 10}, {15, 10}};
    // The concave corner at (15, 10) leads up to a round corner of radius 5 around (10, 20)...
    outline.push_back({15, 20});
    for (int k = 1; k <= 18; ++k) {
        const double angle = M_PI * k / 36;  // a quarter circle from (15, 20) to (10, 25)
        outline.push_back({10 + 5 * std::cos(angle), 20 + 5 * std::sin(angle)});
    }
    outline.insert(outline.end(), {{0, 25}, {0, 0}, {10, 0}});
    return outline;
}

struct OffsetCase {
    const char* name;
    OutlinePath outline;
    double diameter;
    std::size_t paths;
    std::size_t unreached;
    bool toolOutside;  // a counter-clockwise outline: G42 cuts outside it
    OutlinePoint start;
    const char* why;
};

void PrintTo(const OffsetCase& c, std::ostream* os) { *os << c.name; }

class OutlineOffsetTable : public ::testing::TestWithParam<OffsetCase> {};

TEST_P(OutlineOffsetTable, KeepsTheRadiusOnTheRightOfTheTravel) {
    const OffsetCase& c = GetParam();
    const OutlineOffset offset = offsetOutlineToTheRight(c.outline, c.diameter);
    const double radius = c.diameter / 2;
    ASSERT_EQ(c.paths, offset.paths.size()) << c.why;
    EXPECT_EQ(c.unreached, offset.unreachedStretches) << c.why;
    for (const OutlinePath& path : offset.paths) {
        ASSERT_GE(path.size(), 4u);
        EXPECT_EQ(path.front(), path.back()) << "every path ends where it starts";
        EXPECT_EQ(c.toolOutside, signedArea(path) > 0) << "the path runs the way the outline does";
        for (std::size_t k = 1; k < path.size(); ++k) {
            const OutlinePoint middle{(path[k - 1].x + path[k].x) / 2, (path[k - 1].y + path[k].y) / 2};
            for (OutlinePoint p : {path[k], middle})
                EXPECT_GE(distanceToPath(p, c.outline), radius - kChordDeviation - 1e-4)
                    << "the tool cuts into the board at " << p.x << ", " << p.y;
            EXPECT_LE(distanceToPath(path[k], c.outline), radius + 1e-3)
                << "a corner of the path stands off the outline at " << path[k].x << ", " << path[k].y;
        }
    }
    if (!offset.paths.empty()) {
        EXPECT_NEAR(c.start.x, offset.paths.front().front().x, 1e-4) << "the cut starts beside the outline's start";
        EXPECT_NEAR(c.start.y, offset.paths.front().front().y, 1e-4) << "the cut starts beside the outline's start";
    }
}

const OffsetCase kOffsetCases[] = {
    {"SquareCounterClockwiseOutside",
     kSquare,
     2,
     1,
     0,
     true,
     {5, -1},
     "the right of a counter-clockwise square is outside"},
    {"SquareClockwiseInside", reversed(kSquare), 2, 1, 0, false, {5, 1}, "the right of a clockwise square is inside"},
    {"NotchWiderThanTheTool", kNotchedBoard, 0.8, 1, 0, true, {10, -0.4}, "a 0.8 mm tool fits the 1 mm notch"},
    {"NotchNarrowerThanTheTool", kNotchedBoard, 2, 1, 1, true, {10, -1}, "a 2 mm tool passes the 1 mm notch by"},
    {"ConcaveCornerAndArc", lBoardWithArc(), 3, 1, 0, true, {10, -1.5}, "the arc's radius 5 exceeds the tool's"},
    {"OutlineSmallerThanTheToolInside",
     reversed(OutlinePath{{0, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 0}}),
     2,
     0,
     1,
     false,
     {},
     "a 2 mm tool cannot cut inside a 1 mm square"},
    {"WaistNarrowerThanTheToolInside",
     reversed(OutlinePath{{0, 0},
                          {10, 0},
                          {10, 4.5},
                          {20, 4.5},
                          {20, 0},
                          {30, 0},
                          {30, 10},
                          {20, 10},
                          {20, 5.5},
                          {10, 5.5},
                          {10, 10},
                          {0, 10},
                          {0, 0}}),
     2,
     2,
     0,
     false,
     {1, 1},
     "inside, the 1 mm waist parts the path in two; its walls count as reached, the tool touches their ends"},
};

INSTANTIATE_TEST_SUITE_P(Outlines, OutlineOffsetTable, ::testing::ValuesIn(kOffsetCases),
                         [](const ::testing::TestParamInfo<OffsetCase>& info) { return info.param.name; });

TEST(OutlineOffset, SquareOutsideHasRoundCornersWithinTheChordDeviation) {
    const OutlineOffset offset = offsetOutlineToTheRight(kSquare, 2);
    ASSERT_EQ(1u, offset.paths.size());
    const OutlinePath& path = offset.paths.front();
    std::size_t onCornerArc = 0;
    for (const OutlinePoint& p : path)
        if (p.x > 10 && p.y > 10) {
            ++onCornerArc;
            EXPECT_NEAR(1.0, std::hypot(p.x - 10, p.y - 10), 1e-4) << "a chord's corner lies on the arc";
        }
    EXPECT_LE(5u, onCornerArc) << "a quarter circle of radius 1 needs several chords within 0.004 mm";
}

TEST(OutlineOffset, RefusesWhatHasNoSide) {
    EXPECT_THROW(offsetOutlineToTheRight({{0, 0}, {10, 0}, {10, 10}}, 2), std::invalid_argument) << "open";
    EXPECT_THROW(offsetOutlineToTheRight(kSquare, 0), std::invalid_argument) << "no tool";
}

TEST(OutlineSimplify, LeavesOutDensePointsAndStaysWithinTheTolerance) {
    // A circle of 10 mm in 20 000 points, 0.003 mm apart: the offsetting would pay for each.
    OutlinePath circle;
    for (int k = 0; k <= 20000; ++k) {
        const double angle = 2 * M_PI * (k % 20000) / 20000;
        circle.push_back({10 * std::cos(angle), 10 * std::sin(angle)});
    }
    const OutlinePath simplified = simplifiedOutline(circle, 0.0005);
    EXPECT_GT(1000u, simplified.size()) << "points closer than the tolerance to the line of their neighbours go";
    EXPECT_LT(20u, simplified.size()) << "the circle stays a circle";
    EXPECT_EQ(circle.front(), simplified.front()) << "the outline's start stays its start";
    EXPECT_TRUE(isClosedOutline(simplified));
    for (std::size_t k = 0; k < circle.size(); k += 7)
        EXPECT_GE(0.0005 + 1e-12, distanceToPath(circle[k], simplified)) << "point " << k << " strays";
}

}  // namespace
}  // namespace tornel::core

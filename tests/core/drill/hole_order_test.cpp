// The short hole order: every hole once, the known shortest paths of a circle and a grid found,
// and never longer than the file's order.
#include "drill/hole_order.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>

#include "support/case_names.h"

namespace tornel::core {
namespace {

bool visitsEachHoleOnce(std::vector<std::size_t> order, std::size_t holes) {
    std::sort(order.begin(), order.end());
    for (std::size_t i = 0; i < order.size(); ++i)
        if (order[i] != i) return false;
    return order.size() == holes;
}

std::vector<std::size_t> fileOrder(std::size_t holes) {
    std::vector<std::size_t> order(holes);
    for (std::size_t i = 0; i < holes; ++i) order[i] = i;
    return order;
}

std::vector<HolePoint> shuffled(std::vector<HolePoint> holes, unsigned seed) {
    std::mt19937 random(seed);
    std::shuffle(holes.begin(), holes.end(), random);
    return holes;
}

TEST(RapidDistance, IsTheLongerAxisBecauseBothAxesMoveAtOnce) {
    EXPECT_EQ(4.0, rapidDistance({1, 1}, {5, -2}));
    EXPECT_EQ(3.0, rapidDistance({0, 0}, {-1, 3}));
    EXPECT_EQ(0.0, rapidDistance({2.5, 2.5}, {2.5, 2.5}));
}

// A grid seen from its corner: every step to a next hole is at least the pitch, and a snake along
// the rows makes every step exactly the pitch, so n holes take n pitches at best. Local moves
// may leave a step or two longer; ties everywhere make the grid a hard case for them.
TEST(ShortHoleOrder, FindsTheShortestPathThroughAGrid) {
    const double pitch = 2.54;
    std::vector<HolePoint> grid;
    for (int row = 1; row <= 20; ++row)
        for (int column = 1; column <= 25; ++column) grid.push_back({column * pitch, row * pitch});
    const std::vector<HolePoint> holes = shuffled(grid, 7);
    const std::vector<std::size_t> order = shortHoleOrder({0, 0}, holes);
    ASSERT_TRUE(visitsEachHoleOnce(order, holes.size()));
    const double shortest = holes.size() * pitch;
    EXPECT_LE(rapidTravel({0, 0}, holes, order), 1.02 * shortest) << "the snake through the rows is the shortest path";
}

// Holes evenly round a circle, the machine on the circle between two of them: the shortest path
// goes round, leaving out one of the two steps at the start (each step is a chord; in this
// metric the chords differ with their direction, so the path is summed, not multiplied).
TEST(ShortHoleOrder, GoesRoundACircleOfHoles) {
    const int count = 60;
    const double radius = 30;
    auto onCircle = [&](double step) {
        const double angle = 2 * std::numbers::pi * step / count;
        return HolePoint{50 + radius * std::cos(angle), 50 + radius * std::sin(angle)};
    };
    std::vector<HolePoint> circle;
    for (int k = 0; k < count; ++k) circle.push_back(onCircle(k + 0.5));
    const HolePoint start = onCircle(0);
    double goingRound = rapidDistance(start, circle[0]);
    for (int k = 1; k < count; ++k) goingRound += rapidDistance(circle[k - 1], circle[k]);

    const std::vector<HolePoint> holes = shuffled(circle, 11);
    const std::vector<std::size_t> order = shortHoleOrder(start, holes);
    ASSERT_TRUE(visitsEachHoleOnce(order, holes.size()));
    EXPECT_NEAR(goingRound, rapidTravel(start, holes, order), 1e-6);
}

struct HoleSetCase {
    const char* name;
    std::vector<HolePoint> holes;
    HolePoint start;
};

std::vector<HolePoint> randomHoles(std::size_t count, unsigned seed) {
    std::mt19937 random(seed);
    std::uniform_real_distribution<double> x(0, 160), y(0, 100);
    std::vector<HolePoint> holes(count);
    for (HolePoint& hole : holes) hole = {x(random), y(random)};
    return holes;
}

class HoleSets : public ::testing::TestWithParam<HoleSetCase> {};

// Odd sets a board can give: nothing, one hole, holes on top of each other, a row with no
// width, a machine far outside the board.
TEST_P(HoleSets, DrillsEveryHoleOnceAndNeverTravelsFartherThanTheFile) {
    const HoleSetCase& set = GetParam();
    const std::vector<std::size_t> order = shortHoleOrder(set.start, set.holes);
    ASSERT_TRUE(visitsEachHoleOnce(order, set.holes.size()));
    EXPECT_LE(rapidTravel(set.start, set.holes, order),
              rapidTravel(set.start, set.holes, fileOrder(set.holes.size())) + 1e-9);
}

std::vector<HolePoint> row(std::size_t count) {
    std::vector<HolePoint> holes;
    for (std::size_t i = 0; i < count; ++i) holes.push_back({static_cast<double>((i * 37) % count), 5});
    return holes;
}

INSTANTIATE_TEST_SUITE_P(Boards, HoleSets,
                         ::testing::Values(HoleSetCase{"none", {}, {0, 0}}, HoleSetCase{"one", {{3, 4}}, {0, 0}},
                                           HoleSetCase{"two", {{30, 4}, {3, 4}}, {0, 0}},
                                           HoleSetCase{"all on one place", std::vector<HolePoint>(50, {7, 7}), {0, 0}},
                                           HoleSetCase{"a row without width", row(200), {0, 0}},
                                           HoleSetCase{"machine far off the board", randomHoles(300, 3), {-5000, 9000}},
                                           HoleSetCase{"random board", randomHoles(2000, 5), {0, 0}},
                                           HoleSetCase{"machine amid the holes", randomHoles(500, 9), {80, 50}}),
                         [](const ::testing::TestParamInfo<HoleSetCase>& info) {
                             return testing::caseName(info.index, info.param.name);
                         });

// The short order is measured against every move between any two holes: on a random board it
// must come within a few percent of it.
TEST(ShortHoleOrder, ComesCloseToTheExhaustiveImprovement) {
    const std::vector<HolePoint> holes = randomHoles(600, 21);
    const std::vector<std::size_t> exhaustive = exhaustiveHoleOrder({0, 0}, holes);
    ASSERT_TRUE(visitsEachHoleOnce(exhaustive, holes.size()));
    const double best = rapidTravel({0, 0}, holes, exhaustive);
    EXPECT_LE(rapidTravel({0, 0}, holes, shortHoleOrder({0, 0}, holes)), 1.15 * best);
    EXPECT_LT(best, 0.8 * rapidTravel({0, 0}, holes, fileOrder(holes.size())))
        << "a random file order is far from short";
}

}  // namespace
}  // namespace tornel::core

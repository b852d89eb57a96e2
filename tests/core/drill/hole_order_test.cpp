// The short hole order: every hole once, the known shortest paths of a circle and a grid found,
// and never longer than the file's order.
#include "drill/hole_order.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>

#include "drill/excellon_drill.h"
#include "support/case_names.h"
#include "support/program_lines.h"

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

// Small tools on a coarse grid, where segments run round the whole path and distances tie: the
// moves' edge cases (a segment holding the start or the end) come up here first.
TEST(ShortHoleOrder, SmallToolsWithTiesAreOrderedWhole) {
    std::mt19937 random(16);
    std::uniform_int_distribution<int> coordinate(0, 20);
    for (std::size_t count = 2; count <= 12; ++count) {
        for (int trial = 0; trial < 50; ++trial) {
            std::vector<HolePoint> holes(count);
            for (HolePoint& hole : holes) hole = {1.0 * coordinate(random), 1.0 * coordinate(random)};
            const HolePoint start{1.0 * coordinate(random), 1.0 * coordinate(random)};
            for (const std::vector<std::size_t>& order :
                 {shortHoleOrder(start, holes), exhaustiveHoleOrder(start, holes)}) {
                ASSERT_TRUE(visitsEachHoleOnce(order, count)) << count << " holes, trial " << trial;
                ASSERT_LE(rapidTravel(start, holes, order), rapidTravel(start, holes, fileOrder(count)) + 1e-9);
            }
        }
    }
}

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

// A job that also keeps what the command tells about its reading and its order.
class InformedJob : public testing::ScriptedJob {
public:
    void inform(std::string_view message) override { informs.emplace_back(message); }
    std::vector<std::string> informs;
};

// Two tools; the first one's holes lie on a line but come zigzagging in the file.
const std::vector<std::string> kZigzagFile = {"M48",      "T01C0.8",  "T02C1.0",  "%",        "T01",
                                              "X10000Y0", "X50000Y0", "X20000Y0", "X40000Y0", "X30000Y0",
                                              "T02",      "X0Y30000", "X60000Y0", "M30"};

std::vector<std::string> moves(const std::vector<std::string>& lines) {
    std::vector<std::string> found;
    for (const std::string& line : lines)
        if (line.rfind("G0 X", 0) == 0 || line.rfind("M6", 0) == 0) found.push_back(line);
    return found;
}

std::vector<std::string> drillInOrder(bool shortOrder, std::vector<std::string>& informs) {
    DrillParameters parameters;
    parameters.shortHoleOrder = shortOrder;
    ProgramText program;
    InformedJob job;
    makeDrillProgram(SourceList(kZigzagFile), parameters, program, job);
    testing::expectSafeProgram(program);
    informs = job.informs;
    return testing::programLines(program);
}

TEST(DrillProgramHoleOrder, DrillsEachToolsHolesInTheShortOrderAndTellsTheTravel) {
    std::vector<std::string> informs;
    const std::vector<std::string> lines = drillInOrder(true, informs);
    EXPECT_EQ((std::vector<std::string>{"M6 T1", "G0 X10 Y0", "G0 X20 Y0", "G0 X30 Y0", "G0 X40 Y0", "G0 X50 Y0",
                                        "M6 T2", "G0 X60 Y0", "G0 X0 Y30"}),
              moves(lines))
        << "each tool's holes stay under their tool, and the second tool starts where the first ended (X50)";
    // File order: 10 + 40 + 30 + 20 + 10, then 30 to X0 Y30 and 60 to X60; short: 50, 10, 60.
    EXPECT_EQ((std::vector<std::string>{"Short hole order: rapid travel 0.2 m -> 0.12 m"}), informs);
}

// Without the short order the writer holds nothing back: the file's order, nothing told.
TEST(DrillProgramHoleOrder, OffKeepsTheFilesOrderAndTellsNothing) {
    std::vector<std::string> informs;
    const std::vector<std::string> lines = drillInOrder(false, informs);
    EXPECT_EQ((std::vector<std::string>{"M6 T1", "G0 X10 Y0", "G0 X50 Y0", "G0 X20 Y0", "G0 X40 Y0", "G0 X30 Y0",
                                        "M6 T2", "G0 X0 Y30", "G0 X60 Y0"}),
              moves(lines));
    EXPECT_TRUE(informs.empty());
}

// Every hole keeps its whole descent and retreat when it moves in the order: the ordered
// program is the same lines as the file's, only the hole blocks of a tool in another order.
TEST(DrillProgramHoleOrder, MovesWholeHoleBlocksAndLeavesEveryOtherLineInPlace) {
    std::vector<std::string> informs;
    std::vector<std::string> ordered = drillInOrder(true, informs);
    std::vector<std::string> asFiled = drillInOrder(false, informs);
    ASSERT_EQ(asFiled.size(), ordered.size());
    for (std::size_t i = 0; i < ordered.size(); ++i)
        if (ordered[i].rfind("G0 X", 0) != 0) EXPECT_EQ(asFiled[i], ordered[i]) << "line " << i + 1;
    std::sort(ordered.begin(), ordered.end());
    std::sort(asFiled.begin(), asFiled.end());
    EXPECT_EQ(asFiled, ordered) << "every hole drilled once";
}

}  // namespace
}  // namespace tornel::core

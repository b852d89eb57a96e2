// The Draw view's coarser levels of a strip: at the scale each is drawn at, the line stays within
// half a pixel of the full strip's, cut beside cut and travel beside travel, every change between
// them and both ends are kept, and a path of three points still draws; the chunks a zoomed-in
// frame draws hold every segment in view.
#include "viewer/strip_detail.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>
#include <ostream>
#include <random>
#include <vector>

#include "support/case_names.h"
#include "viewer/draw_path.h"

namespace tornel::core {
namespace {

using Strip = std::vector<DrawVertex>;

bool sameColour(VertexColour a, VertexColour b) {
    return a.red == b.red && a.green == b.green && a.blue == b.blue && a.alpha == b.alpha;
}

bool sameVertex(const DrawVertex& a, const DrawVertex& b) {
    return a.x == b.x && a.y == b.y && sameColour(a.colour, b.colour);
}

double distanceToSegment(double px, double py, const DrawVertex& a, const DrawVertex& b) {
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double length = dx * dx + dy * dy;
    const double along = length == 0.0 ? 0.0 : std::clamp(((px - a.x) * dx + (py - a.y) * dy) / length, 0.0, 1.0);
    return std::hypot(px - (a.x + along * dx), py - (a.y + along * dy));
}

// How far the segments of one colour in `from` (sampled along their length) lie from the nearest
// segment of that colour in `to`: what a user sees drawn in that colour, compared.
double farthestOfColour(const Strip& from, const Strip& to, VertexColour colour) {
    double farthest = 0.0;
    for (std::size_t i = 1; i < from.size(); ++i) {
        if (!sameColour(from[i].colour, colour)) continue;
        constexpr int kSamples = 8;
        for (int s = 0; s <= kSamples; ++s) {
            const double t = static_cast<double>(s) / kSamples;
            const double px = from[i - 1].x + t * (from[i].x - from[i - 1].x);
            const double py = from[i - 1].y + t * (from[i].y - from[i - 1].y);
            double nearest = HUGE_VAL;
            for (std::size_t j = 1; j < to.size() && nearest > 0.0; ++j) {
                if (sameColour(to[j].colour, colour))
                    nearest = std::min(nearest, distanceToSegment(px, py, to[j - 1], to[j]));
            }
            farthest = std::max(farthest, nearest);
        }
    }
    return farthest;
}

// The vertices where a cut ends and travel begins or the other way round.
Strip colourChanges(const Strip& strip) {
    Strip changes;
    for (std::size_t i = 1; i + 1 < strip.size(); ++i) {
        if (!sameColour(strip[i].colour, strip[i + 1].colour)) changes.push_back(strip[i]);
    }
    return changes;
}

DrawVertex cut(double x, double y) { return {static_cast<float>(x), static_cast<float>(y), kDrawCutting}; }
DrawVertex travel(double x, double y) { return {static_cast<float>(x), static_cast<float>(y), kDrawTravel}; }

// A relief's raster: rows of short cuts, each row back the other way, a travel move between
// every tenth pair of rows.
Strip raster() {
    Strip strip{travel(0, 0)};
    for (int row = 0; row < 40; ++row) {
        for (int step = 1; step <= 100; ++step) {
            const int column = row % 2 == 0 ? step : 100 - step;
            strip.push_back(cut(column * 0.2, row * 0.15));
        }
        if (row % 10 == 9) strip.push_back(travel(row % 20 == 9 ? 20 : 0, (row + 1) * 0.15));
    }
    return strip;
}

// Circles as a program of small holes draws them: the chords of each, travel between them.
Strip circles() {
    Strip strip;
    for (int hole = 0; hole < 12; ++hole) {
        const double cx = hole % 4 * 6.0, cy = hole / 4 * 6.0, r = 0.4 + hole * 0.3;
        strip.push_back(travel(cx + r, cy));
        for (int k = 1; k <= 90; ++k) {
            const double a = k * 2.0 * std::numbers::pi / 90;
            strip.push_back(cut(cx + r * std::cos(a), cy + r * std::sin(a)));
        }
    }
    return strip;
}

// A line cut out and partly back on itself, then on: the vertices beyond where the line turns
// must not be dropped for lying on the same straight line.
Strip doublingBack() {
    Strip strip{travel(0, 0)};
    for (int k = 1; k <= 50; ++k) strip.push_back(cut(k * 0.2, 0));
    for (int k = 1; k <= 20; ++k) strip.push_back(cut(10 - k * 0.2, 0));
    for (int k = 1; k <= 30; ++k) strip.push_back(cut(6, k * 0.2));
    return strip;
}

// A wandering path of steps of every length, cut and travel changing now and then.
Strip wander() {
    std::mt19937 random(20);
    std::uniform_real_distribution<double> step(-0.6, 0.6);
    std::uniform_int_distribution<int> change(0, 40);
    Strip strip{travel(0, 0)};
    double x = 0, y = 0;
    bool cutting = true;
    for (int k = 0; k < 2500; ++k) {
        x += step(random) + 0.05;
        y += step(random);
        if (change(random) == 0) cutting = !cutting;
        strip.push_back(cutting ? cut(x, y) : travel(x, y));
    }
    return strip;
}

struct StripCase {
    const char* name;
    std::function<Strip()> make;
    double pixelsPerMillimetre;
};

std::ostream& operator<<(std::ostream& out, const StripCase& c) { return out << c.name; }

const StripCase kStripCases[] = {
    {"raster at a whole board on screen", raster, 3.0},
    {"raster zoomed in", raster, 40.0},
    {"raster from far away", raster, 0.2},
    {"small circles at a whole board on screen", circles, 3.0},
    {"small circles zoomed in", circles, 60.0},
    {"a line doubling back", doublingBack, 2.0},
    {"a line doubling back far away", doublingBack, 0.3},
    {"a wandering path", wander, 4.0},
    {"a wandering path far away", wander, 0.5},
    {"a wandering path zoomed in", wander, 80.0},
};

class StripDetailAtScale : public ::testing::TestWithParam<StripCase> {};

TEST_P(StripDetailAtScale, StaysWithinHalfAPixelOfTheFullStripInEachColour) {
    const StripCase& c = GetParam();
    const Strip full = c.make();
    StripDetail detail(full);
    const StripLevel& level = detail.forScale(c.pixelsPerMillimetre);
    const double halfPixel = 0.5 / c.pixelsPerMillimetre;
    // The distances are measured in doubles between float vertices: a hair of rounding allowed.
    const double allowed = halfPixel * (1.0 + 1e-6);
    for (VertexColour colour : {kDrawCutting, kDrawTravel}) {
        EXPECT_LE(farthestOfColour(full, level.vertices, colour), allowed)
            << "every part of the full strip is drawn within half a pixel, in its own colour";
        EXPECT_LE(farthestOfColour(level.vertices, full, colour), allowed)
            << "nothing is drawn farther than half a pixel from the full strip";
    }
    EXPECT_LE(level.tolerance, halfPixel) << "the level promises no more than half a pixel";
}

TEST_P(StripDetailAtScale, KeepsBothEndsAndEveryChangeOfColour) {
    const Strip full = GetParam().make();
    StripDetail detail(full);
    const Strip& kept = detail.forScale(GetParam().pixelsPerMillimetre).vertices;
    ASSERT_GE(kept.size(), 2u);
    EXPECT_TRUE(sameVertex(kept.front(), full.front())) << "the path starts where the program's does";
    EXPECT_TRUE(sameVertex(kept.back(), full.back())) << "the path ends where the program's does";
    const Strip changes = colourChanges(full);
    EXPECT_EQ(colourChanges(kept).size(), changes.size()) << "no run of a colour appears or vanishes";
    for (const DrawVertex& change : changes) {
        EXPECT_TRUE(std::any_of(kept.begin(), kept.end(), [&](const DrawVertex& v) { return sameVertex(v, change); }))
            << "the change of colour at (" << change.x << ", " << change.y << ") is kept exactly";
    }
}

INSTANTIATE_TEST_SUITE_P(Strips, StripDetailAtScale, ::testing::ValuesIn(kStripCases),
                         [](const auto& info) { return testing::caseName(info.index, info.param.name); });

TEST(StripDetail, DrawsFarFewerVerticesWhereTheyShareAPixel) {
    const Strip full = raster();
    StripDetail detail(full);
    // Rows 0.15 mm apart at 3 pixels a millimetre: each straight row needs its two ends.
    EXPECT_LT(detail.forScale(3.0).vertices.size(), full.size() / 20)
        << "a frame of the whole raster draws the rows, not every step of them";
    EXPECT_EQ(detail.forScale(1e6).vertices.size(), full.size()) << "zoomed far in, every vertex is drawn";
}

TEST(StripDetail, AProgramOfThreePointsStillDrawsAtAnyScale) {
    const DrawPath path = readDrawPath(SourceList(std::vector<std::string>{"G0 X0 Y0", "G1 X10 Y0 F100", "G1 X10 Y5"}));
    ASSERT_EQ(path.vertices.size(), 3u);
    StripDetail detail(path.vertices);
    for (double scale : {1e-6, 0.01, 1.0, 100.0, 1e6}) {
        const Strip& kept = detail.forScale(scale).vertices;
        ASSERT_GE(kept.size(), 2u) << "at " << scale << " pixels a millimetre";
        EXPECT_TRUE(sameVertex(kept.front(), path.vertices.front()));
        EXPECT_TRUE(sameVertex(kept.back(), path.vertices.back()));
    }
}

TEST(StripDetail, AnEmptyOrSinglePointPathHasNothingToDrop) {
    StripDetail empty;
    EXPECT_TRUE(empty.forScale(3.0).vertices.empty());
    EXPECT_TRUE(empty.forScale(3.0).chunks.empty());
    StripDetail single(Strip{travel(1, 2)});
    EXPECT_EQ(single.forScale(3.0).vertices.size(), 1u);
}

// Boxes a zoomed-in view might show of the wandering path (chunks of 64 vertices).
struct BoxCase {
    const char* name;
    StripBox box;
};

std::ostream& operator<<(std::ostream& out, const BoxCase& c) { return out << c.name; }

const BoxCase kBoxCases[] = {
    {"the whole path", {-1e6, -1e6, 1e6, 1e6}},           {"a small part", {20, -5, 24, 0}},
    {"a narrow strip across it", {-1e6, 1.0, 1e6, 1.05}}, {"a tiny box", {50, 0, 50.01, 0.01}},
    {"beside the path", {-1e6, 1e5, 1e6, 2e5}},
};

class StripRunsWithin : public ::testing::TestWithParam<BoxCase> {};

TEST_P(StripRunsWithin, HoldEverySegmentThatReachesIntoTheBox) {
    const StripBox& box = GetParam().box;
    StripLevel level;
    level.vertices = wander();
    level.chunks = chunkStrip(level.vertices, 64);
    const std::vector<StripRun> runs = level.runsWithin(box);
    auto inBox = [&](const DrawVertex& v) {
        return v.x >= box.minX && v.x <= box.maxX && v.y >= box.minY && v.y <= box.maxY;
    };
    std::size_t drawn = 0;
    for (const StripRun& run : runs) {
        ASSERT_LE(run.first + run.count, level.vertices.size());
        drawn += run.count;
    }
    for (std::size_t i = 1; i < level.vertices.size(); ++i) {
        if (!inBox(level.vertices[i - 1]) && !inBox(level.vertices[i])) continue;
        EXPECT_TRUE(std::any_of(runs.begin(), runs.end(),
                                [&](const StripRun& run) { return run.first < i && i < run.first + run.count; }))
            << "the segment ending at vertex " << i << " is in view and must be drawn";
    }
    if (box.maxX - box.minX < 100) {
        EXPECT_LT(drawn, level.vertices.size() / 2) << "what lies outside is passed over";
    }
}

INSTANTIATE_TEST_SUITE_P(Boxes, StripRunsWithin, ::testing::ValuesIn(kBoxCases),
                         [](const auto& info) { return testing::caseName(info.index, info.param.name); });

TEST(StripChunks, FollowOneAnotherSharingAVertex) {
    const Strip strip = wander();
    const std::vector<StripChunk> chunks = chunkStrip(strip, 100);
    ASSERT_FALSE(chunks.empty());
    EXPECT_EQ(chunks.front().first, 0u);
    EXPECT_EQ(chunks.back().first + chunks.back().count, strip.size()) << "the last chunk ends with the strip";
    for (std::size_t k = 1; k < chunks.size(); ++k)
        EXPECT_EQ(chunks[k].first, chunks[k - 1].first + chunks[k - 1].count - 1)
            << "no segment falls between two chunks";
    for (const StripChunk& chunk : chunks) {
        for (std::size_t i = chunk.first; i < chunk.first + chunk.count; ++i) {
            EXPECT_TRUE(strip[i].x >= chunk.minX && strip[i].x <= chunk.maxX && strip[i].y >= chunk.minY &&
                        strip[i].y <= chunk.maxY);
        }
    }
}

}  // namespace
}  // namespace tornel::core

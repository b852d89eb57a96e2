// A dense frame of the Draw view drawn in memory: the pixels a one-pixel line lights, in the
// colour of each segment, later segments over earlier ones, segments reaching far beyond the frame
// cut at its edges, and only the runs in view drawn.
#include "viewer/strip_picture.h"

#include <gtest/gtest.h>

#include <ostream>
#include <set>
#include <utility>
#include <vector>

#include "support/case_names.h"

namespace tornel::core {
namespace {

using Pixel = std::pair<int, int>;  // column, row from the bottom

// 20 x 10 pixels of a millimetre each, from the strip's (0, 0).
constexpr StripFrame kFrame{20, 10, 0.0, 0.0, 1.0};

// Compares all four channels, alpha included, so `lit` counts a pixel as lit whenever it differs
// from opaque black in any channel.
bool sameColour(VertexColour a, VertexColour b) {
    return a.red == b.red && a.green == b.green && a.blue == b.blue && a.alpha == b.alpha;
}

// The colour rides on the vertex; the picture colours each segment by its end vertex, so these
// helpers decide the colour of the segment that ends at them.
DrawVertex cut(float x, float y) { return {x, y, kDrawCutting}; }
DrawVertex travel(float x, float y) { return {x, y, kDrawTravel}; }

// Wraps the whole strip as one run, {first 0, count strip.size()}, passed as a one-element span,
// so every segment between consecutive vertices is drawn.
std::vector<VertexColour> draw(const std::vector<DrawVertex>& strip, const StripFrame& frame = kFrame) {
    const StripRun whole{0, strip.size()};
    return drawStripPicture(strip, std::span(&whole, 1), frame);
}

// Reads the buffer row-major with row 0 at the bottom, index row * width + column. Every expected
// set here assumes unlit pixels hold exactly opaque black.
std::set<Pixel> lit(const std::vector<VertexColour>& pixels, const StripFrame& frame = kFrame) {
    std::set<Pixel> found;
    for (int row = 0; row < frame.height; ++row) {
        for (int column = 0; column < frame.width; ++column) {
            if (!sameColour(pixels[static_cast<std::size_t>(row * frame.width + column)], VertexColour{0, 0, 0, 255}))
                found.insert({column, row});
        }
    }
    return found;
}

// One segment from `from` to `to` and the exact set of pixels it must light, no more and no fewer.
struct LineCase {
    const char* name;
    DrawVertex from;
    DrawVertex to;
    std::set<Pixel> pixels;
};

// Lets gtest print a case by its name instead of its raw bytes.
std::ostream& operator<<(std::ostream& out, const LineCase& c) { return out << c.name; }

// The end pixel is left unlit: across a row, pixel 6 holds the end (6.5, 3.5) and stays dark. For
// the shallow case, y rises 0.25 per column: at centre x 3.5, y is 2.875 (row 2), and at 4.5 it is
// 3.125 (row 3). The 3e12 ends lie outside int, so they must be cut to the frame before any
// conversion.
const LineCase kLineCases[] = {
    {"across a row, the centres it passes", cut(2.5f, 3.5f), cut(6.5f, 3.5f), {{2, 3}, {3, 3}, {4, 3}, {5, 3}}},
    {"the same drawn the other way", cut(6.5f, 3.5f), cut(2.5f, 3.5f), {{2, 3}, {3, 3}, {4, 3}, {5, 3}}},
    {"up a column", cut(7.2f, 1.0f), cut(7.2f, 4.0f), {{7, 1}, {7, 2}, {7, 3}}},
    {"a diagonal", cut(1.0f, 1.0f), cut(5.0f, 5.0f), {{1, 1}, {2, 2}, {3, 3}, {4, 4}}},
    {"shallow, stepping a row halfway",
     cut(0.0f, 2.0f),
     cut(8.0f, 4.0f),
     {{0, 2}, {1, 2}, {2, 2}, {3, 2}, {4, 3}, {5, 3}, {6, 3}, {7, 3}}},
    {"within one pixel, as GL draws nothing", cut(3.6f, 3.6f), cut(3.9f, 3.7f), {}},
    {"cut at the frame's edges", cut(-5.0f, 9.5f), cut(25.0f, 9.5f), {{0, 9},  {1, 9},  {2, 9},  {3, 9},  {4, 9},
                                                                      {5, 9},  {6, 9},  {7, 9},  {8, 9},  {9, 9},
                                                                      {10, 9}, {11, 9}, {12, 9}, {13, 9}, {14, 9},
                                                                      {15, 9}, {16, 9}, {17, 9}, {18, 9}, {19, 9}}},
    {"from far beyond any int, across the frame",
     cut(-3e12f, 0.5f),
     cut(3e12f, 0.5f),
     {{0, 0},  {1, 0},  {2, 0},  {3, 0},  {4, 0},  {5, 0},  {6, 0},  {7, 0},  {8, 0},  {9, 0},
      {10, 0}, {11, 0}, {12, 0}, {13, 0}, {14, 0}, {15, 0}, {16, 0}, {17, 0}, {18, 0}, {19, 0}}},
    {"wholly outside", cut(-5.0f, -5.0f), cut(30.0f, -2.0f), {}},
};

class StripPictureLine : public ::testing::TestWithParam<LineCase> {};

// Draws each case as a two-vertex strip, one segment, in the default frame.
TEST_P(StripPictureLine, LightsThePixelsALineLights) {
    const LineCase& c = GetParam();
    EXPECT_EQ(lit(draw({c.from, c.to})), c.pixels);
}

// caseName builds each instance's test name from its index and description.
INSTANTIATE_TEST_SUITE_P(Lines, StripPictureLine, ::testing::ValuesIn(kLineCases),
                         [](const auto& info) { return testing::caseName(info.index, info.param.name); });

TEST(StripPicture, EachSegmentInItsEndsColourOverTheOnesBefore) {
    // A cut along row 5, then travel down column 10 across it: the crossing shows the travel.
    const std::vector<VertexColour> pixels =
        draw({travel(0.5f, 5.5f), cut(19.5f, 5.5f), travel(10.5f, 9.5f), travel(10.5f, 0.5f)});
    // Indexes the buffer the same way `lit` does: bottom row first, row-major.
    auto at = [&](int column, int row) { return pixels[static_cast<std::size_t>(row * kFrame.width + column)]; };
    // (3, 5) lies only on the first segment; its start vertex is travel, but the segment takes the
    // cutting colour of its end.
    EXPECT_TRUE(sameColour(at(3, 5), kDrawCutting)) << "the first segment ends at a cutting vertex";
    // The segment drawn later wins where two segments share a pixel.
    EXPECT_TRUE(sameColour(at(10, 5), kDrawTravel)) << "the later segment is drawn over the earlier";
    EXPECT_TRUE(sameColour(at(10, 2), kDrawTravel));
}

// Frame fields are width, height, corner x, corner y and pixels per millimetre. y 21.25 gives
// (21.25 - 20) * 2 = 2.5, so row 2. x 10..14 gives pixels 0..8, so columns 0..7; the end pixel 8
// is unlit and lies outside anyway.
TEST(StripPicture, PlacesTheStripByTheFramesCornerAndScale) {
    // Two pixels a millimetre from (10, 20): the strip's (11.25, 21.25) lands in pixel (2, 2).
    const StripFrame frame{8, 8, 10.0, 20.0, 2.0};
    EXPECT_EQ(lit(draw({cut(10.0f, 21.25f), cut(14.0f, 21.25f)}, frame), frame),
              (std::set<Pixel>{{0, 2}, {1, 2}, {2, 2}, {3, 2}, {4, 2}, {5, 2}, {6, 2}, {7, 2}}));
}

// Each run is {first vertex, count}. With only {2, 2}, the segment up column 4 to vertex 2 is not
// drawn, and nothing joins vertex 1 to the run.
TEST(StripPicture, DrawsOnlyTheRunsGiven) {
    const std::vector<DrawVertex> strip{cut(0.5f, 1.5f), cut(4.5f, 1.5f), cut(4.5f, 7.5f), cut(9.5f, 7.5f)};
    // Vertices 2 and 3 give row 7 from column 4 up to the end pixel 9, which stays unlit.
    const StripRun last{2, 2};
    EXPECT_EQ(lit(drawStripPicture(strip, std::span(&last, 1), kFrame)),
              (std::set<Pixel>{{4, 7}, {5, 7}, {6, 7}, {7, 7}, {8, 7}}));
}

}  // namespace
}  // namespace tornel::core

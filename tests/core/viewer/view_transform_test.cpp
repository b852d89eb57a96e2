// The Draw view's placing of the path: zooming around a pixel keeps the program point there,
// fitting shows the whole path inside the margin, and a drag moves the path with the mouse.
#include "viewer/view_transform.h"

#include <gtest/gtest.h>

#include <ostream>

#include "support/case_names.h"

namespace tornel::core {
namespace {

// Fields are minX, minY, maxX, maxY; they span 100 mm across and 40 mm up.
constexpr PathBounds kBoard{-10, 5, 90, 45};  // 100 x 40 mm

// The view size is set before fit, so the fit is made for this view's size.
ViewTransform fitted(double width, double height) {
    ViewTransform view;
    view.setViewSize(width, height);
    view.fit(kBoard);
    return view;
}

struct ZoomCase {
    const char* name;
    PlanePoint pixel;
    double factor;
};

std::ostream& operator<<(std::ostream& out, const ZoomCase& c) { return out << c.name; }

// The last factor runs past kZoomRange, so the scale is clamped; even then the held point must
// stay under the pixel.
const ZoomCase kZoomCases[] = {
    {"in at the centre", {300, 200}, 1.25},
    {"in at a corner", {0, 0}, 1.25},
    {"out near the right edge", {597, 12}, 0.8},
    {"far in off centre", {123.5, 377.25}, 1000},
    {"far out", {450, 50}, 1e-3},
    {"beyond the zoom range", {77, 301}, 1e12},
};

class ZoomAroundAPixel : public ::testing::TestWithParam<ZoomCase> {};

TEST_P(ZoomAroundAPixel, KeepsThePointUnderItStill) {
    const ZoomCase& c = GetParam();
    ViewTransform view = fitted(600, 400);
    // The view is panned so the zoom does not start from the fitted placement.
    view.panBy(31, -17);  // zoom from a view that is not the fitted one
    // This is the program point under the pixel before any zoom; each later zoom must keep it
    // there.
    const PlanePoint held = view.toProgram(c.pixel);
    const double scale = view.scale();
    for (int turn = 0; turn < 3; ++turn) {
        view.zoomAt(c.pixel, c.factor);
        const PlanePoint now = view.toPixel(held);
        EXPECT_NEAR(now.x, c.pixel.x, 1e-6) << "after zoom " << turn;
        EXPECT_NEAR(now.y, c.pixel.y, 1e-6) << "after zoom " << turn;
    }
    // A factor that changed nothing would pass the loop trivially, so the scale is checked to have
    // moved.
    EXPECT_NE(view.scale(), scale) << "the zoom changed the scale";
    // And back out: the same point, the same pixel.
    for (int turn = 0; turn < 3; ++turn) view.zoomAt(c.pixel, 1 / c.factor);
    const PlanePoint back = view.toPixel(held);
    EXPECT_NEAR(back.x, c.pixel.x, 1e-4);
    EXPECT_NEAR(back.y, c.pixel.y, 1e-4);
}

INSTANTIATE_TEST_SUITE_P(Zoom, ZoomAroundAPixel, ::testing::ValuesIn(kZoomCases),
                         [](const auto& info) { return testing::caseName(info.index, info.param.name); });

// The range is measured from the fitted scale: the scale is clamped at fit times and fit divided
// by kZoomRange.
TEST(ViewTransformZoom, StopsAtTheZoomRange) {
    ViewTransform view = fitted(600, 400);
    const double fit = view.scale();
    view.zoomAt({10, 10}, 1e12);
    EXPECT_DOUBLE_EQ(view.scale(), fit * ViewTransform::kZoomRange);
    view.zoomAt({10, 10}, 1e-24);
    EXPECT_DOUBLE_EQ(view.scale(), fit / ViewTransform::kZoomRange);
}

struct FitCase {
    const char* name;
    double width;
    double height;
};

std::ostream& operator<<(std::ostream& out, const FitCase& c) { return out << c.name; }

const FitCase kFitCases[] = {
    {"wide view, height limits", 1000, 300},
    {"tall view, width limits", 300, 1000},
    {"the design size", 602, 579},
};

class FitShowsTheWholePath : public ::testing::TestWithParam<FitCase> {};

// Pixel y grows downward, so the board's minY maps to the larger pixel y (low.y) and maxY to the
// smaller (high.y).
TEST_P(FitShowsTheWholePath, InsideTheMarginAndCentred) {
    const FitCase& c = GetParam();
    ViewTransform view = fitted(c.width, c.height);
    view.zoomAt({5, 5}, 7);
    view.panBy(100, 100);
    view.fit(kBoard);  // Fit undoes the zoom and the pan
    const PlanePoint low = view.toPixel({kBoard.minX, kBoard.minY});
    const PlanePoint high = view.toPixel({kBoard.maxX, kBoard.maxY});
    const double m = ViewTransform::kMargin;
    EXPECT_GE(low.x, m - 1e-9);
    EXPECT_LE(high.x, c.width - m + 1e-9) << "nothing clipped at the right edge";
    EXPECT_GE(high.y, m - 1e-9);
    EXPECT_LE(low.y, c.height - m + 1e-9);
    // One axis touches the margin on both sides; the other is centred.
    const bool widthLimits = (c.width - 2 * m) / 100 < (c.height - 2 * m) / 40;
    if (widthLimits) {
        EXPECT_NEAR(low.x, m, 1e-9);
        // When the width limits, the gap below the path equals the gap above it: height - low.y
        // equals high.y.
        EXPECT_NEAR(c.height - low.y, high.y, 1e-9);
    } else {
        EXPECT_NEAR(high.y, m, 1e-9);
        EXPECT_NEAR(c.width - high.x, low.x, 1e-9);
    }
}

INSTANTIATE_TEST_SUITE_P(Fit, FitShowsTheWholePath, ::testing::ValuesIn(kFitCases),
                         [](const auto& info) { return testing::caseName(info.index, info.param.name); });

// With zero width, the height alone sets the scale. The line's bottom sits on the margin and its x
// sits in the middle, 500 / 2 = 250. A single point has no extent, so fit falls back to a scale of
// 1 and centres the point.
TEST(ViewTransformFit, APathOnOneLineOrAtOnePointStillFits) {
    ViewTransform view;
    view.setViewSize(500, 300);
    view.fit(PathBounds{0, 7, 0, 107});  // a vertical line
    EXPECT_NEAR(view.toPixel({0, 7}).y, 300 - ViewTransform::kMargin, 1e-9);
    EXPECT_NEAR(view.toPixel({0, 7}).x, 250, 1e-9);
    view.fit(PathBounds{3, 3, 3, 3});
    EXPECT_EQ(view.scale(), 1.0);
    EXPECT_NEAR(view.toPixel({3, 3}).x, 250, 1e-9);
}

// panBy moves every mapped pixel by exactly (dx, dy), in pixel axes with y downward.
TEST(ViewTransformPan, ThePathFollowsTheMouse) {
    ViewTransform view = fitted(600, 400);
    const PlanePoint before = view.toPixel({20, 20});
    view.panBy(15, -8);
    const PlanePoint after = view.toPixel({20, 20});
    EXPECT_NEAR(after.x - before.x, 15, 1e-9);
    EXPECT_NEAR(after.y - before.y, -8, 1e-9);
}

}  // namespace
}  // namespace tornel::core

// The viewer's picture: where points land, the colours and lines, the pan and the edge.
#include "viewer/viewer_picture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tornel::core {
namespace {

using Lines = std::vector<std::string>;
// kSide is 601: rows run 0..600, and pixel y 601 is described as one row below the picture.
constexpr int kSide = ViewerPicture::kSide;

// The scale comes from the path's extents in a kSide square, and the pan is passed straight to
// drawPath.
ViewerPicture drawProgram(const Lines& lines, int panX = 0, int panY = 0) {
    const ViewerReading reading = readViewerProgram(SourceList(lines));
    EXPECT_FALSE(reading.failure);
    ViewerPicture picture;
    picture.drawPath(reading.path, viewerScale(reading.extents, kSide, kSide, 0.0), reading.extents, panX, panY);
    return picture;
}

// A cut from (0, 0) to (300.5, 100), then a travel move back to X 0 at Y 100: scale 2.
const Lines kCutAndReturn = {"G0 X0 Y0", "G1 Z-1", "G1 X300.5 Y100", "G0 Z5", "G0 X0 Y100"};

// x = (x - minX) * 2 and y = 601 - (y - minY) * 2. So 150 gives column 300, and 50 gives row 601 -
// 100 = 501. 300.5 gives column 601, and 100 gives row 401.
TEST(ViewerPixel, PointsOfTheCutLandWhereTheScaleOfTwoPutsThem) {
    const ViewerExtents extents{0, 0, 300.5, 100};
    ASSERT_DOUBLE_EQ(viewerScale(extents, kSide, kSide, 0.0), 2.0);
    const PicturePixel middle = viewerPixel(150, 50, 2.0, extents, 0, 0, kSide);
    EXPECT_EQ(middle.x, 300);
    EXPECT_EQ(middle.y, 501);
    const PicturePixel end = viewerPixel(300.5, 100, 2.0, extents, 0, 0, kSide);
    EXPECT_EQ(end.x, 601);
    EXPECT_EQ(end.y, 401);
    const PicturePixel start = viewerPixel(0, 0, 2.0, extents, 0, 0, kSide);
    EXPECT_EQ(start.x, 0);
    EXPECT_EQ(start.y, 601) << "the lowest point lands one row below the picture";
}

TEST(ViewerPixel, EachProductIsCutByItself) {
    const ViewerExtents extents{-10.3, 0, 290, 100};
    // Per the message, x * scale and minX * scale are truncated separately and then subtracted: 0
    // - trunc(-20.6) = 0 - (-20) = 20.
    EXPECT_EQ(viewerPixel(0, 0, 2.0, extents, 0, 0, kSide).x, 20) << "0 - trunc(-20.6)";
    EXPECT_EQ(viewerPixel(-10.3, 0, 2.0, extents, 0, 0, kSide).x, 0);
}

TEST(ViewerPicture, CutIsYellowTravelBlueOnBlack) {
    const ViewerPicture picture = drawProgram(kCutAndReturn);
    EXPECT_EQ(picture.pixel(300, 501), ViewerPicture::kCutting) << "the cut passes (150, 50)";
    // The cut starts at (0, 601), outside the picture, so its first pixel inside is one row up and
    // a couple of columns over.
    EXPECT_EQ(picture.pixel(2, 600), ViewerPicture::kCutting) << "the first pixel of the cut inside the picture";
    EXPECT_EQ(picture.pixel(300, 401), ViewerPicture::kTravel) << "the travel move back along Y 100";
    EXPECT_EQ(picture.pixel(600, 401), ViewerPicture::kTravel) << "the travel move starts at the cut's end";
    // The travel ends at (0, 401), and a line never lights its end pixel.
    EXPECT_EQ(picture.pixel(0, 401), ViewerPicture::kGround) << "a line leaves its end pixel undrawn";
    EXPECT_EQ(picture.pixel(300, 300), ViewerPicture::kGround);
    EXPECT_EQ(picture.pixel(0, 0), ViewerPicture::kGround) << "no line leads to the path's first point";
}

// The line runs from row 601 - 0 = 601 to row 601 - 200 = 401 in column 20. Rows 402..600 are lit,
// 401 is the undrawn end, and one pixel on either side stays ground.
TEST(ViewerPicture, LineAtMinXMinusTenPointThreeStandsAtColumnTwenty) {
    ViewerPicture picture;
    const ViewerExtents extents{-10.3, 0, 290, 100};
    picture.drawPath({{0, 0, PathColour::Travel}, {0, 100, PathColour::Cutting}}, 2.0, extents, 0, 0);
    EXPECT_EQ(picture.pixel(20, 500), ViewerPicture::kCutting);
    EXPECT_EQ(picture.pixel(20, 402), ViewerPicture::kCutting);
    EXPECT_EQ(picture.pixel(20, 401), ViewerPicture::kGround) << "end pixel";
    EXPECT_EQ(picture.pixel(19, 500), ViewerPicture::kGround);
    EXPECT_EQ(picture.pixel(21, 500), ViewerPicture::kGround);
}

TEST(ViewerPicture, DragOfTwentyRightAndTenDownShiftsTheWholePath) {
    const ViewerPicture home = drawProgram(kCutAndReturn);
    // A drag 20 pixels right and 10 down: the pan is the press minus the mouse in x, the mouse
    // minus the press in y.
    const ViewerPicture shifted = drawProgram(kCutAndReturn, -20, 10);
    int drawn = 0;
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x) {
            if (x >= 20 && y >= 10) {
                ASSERT_EQ(shifted.pixel(x, y), home.pixel(x - 20, y - 10)) << x << ", " << y;
                // This counts lit pixels compared, so a path mostly shifted off the picture cannot
                // pass by comparing ground to ground.
                drawn += home.pixel(x - 20, y - 10) != ViewerPicture::kGround;
            } else {
                // Left of and above the shifted picture only ground, or path from beyond the edge.
                ASSERT_EQ(shifted.pixel(x, y), ViewerPicture::kGround) << x << ", " << y;
            }
        }
    EXPECT_GT(drawn, 1000) << "the comparison must cover the path";
    const ViewerPicture again = drawProgram(kCutAndReturn);
    // Redrawing with zero pan must give identical pixels.
    EXPECT_EQ(again.pixels(), home.pixels()) << "a click without movement draws the path at home";
}

TEST(ViewerPicture, LinesAreClippedAtTheEdge) {
    ViewerPicture picture;
    // The ends lie far outside int range, so the line must be clipped before any conversion. Every
    // column of row 300 is lit and nothing spills to row 299.
    picture.drawLine({-4000000000000, 300}, {4000000000000, 300}, ViewerPicture::kCutting);
    for (int x = 0; x < kSide; ++x) ASSERT_EQ(picture.pixel(x, 300), ViewerPicture::kCutting) << x;
    EXPECT_EQ(picture.pixel(300, 299), ViewerPicture::kGround);
    // The next two lines lie wholly above and wholly right of the picture and must light nothing.
    picture.drawLine({-10, -10}, {700, -5}, ViewerPicture::kTravel);
    picture.drawLine({1000000000000000, 1}, {1000000000000000, 1000000000000000}, ViewerPicture::kTravel);
    // A steep line through the picture from far above to far below.
    picture.drawLine({100, -1000000000000000}, {101, 1000000000000000}, ViewerPicture::kTravel);
    int blue = 0;
    for (std::uint32_t p : picture.pixels()) blue += p == ViewerPicture::kTravel;
    // Only the steep line reaches the picture, and it lights one pixel in each of the kSide rows.
    EXPECT_EQ(blue, kSide) << "only the steep line crosses the picture, one pixel per row";
    // The picture holds the lower half of the line, past its midpoint at row 0.
    EXPECT_EQ(picture.pixel(101, 0), ViewerPicture::kTravel);
    EXPECT_EQ(picture.pixel(101, 600), ViewerPicture::kTravel);
}

// clear must reset every pixel, not just the drawn ones.
TEST(ViewerPicture, ClearLeavesOnlyGround) {
    ViewerPicture picture = drawProgram(kCutAndReturn);
    picture.clear();
    for (std::uint32_t p : picture.pixels()) ASSERT_EQ(p, ViewerPicture::kGround);
}

}  // namespace
}  // namespace tornel::core

// The OpenGL drawing's strip: each vertex sits on the centre of the picture pixel its point is
// drawn at, measured in the window's client area, with the colour of the segment ending there.
#include "viewer/view_strip.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "viewer/viewer_picture.h"

namespace tornel::core {
namespace {

constexpr StripArea kClientArea{602, 627};
constexpr int kSide = ViewerPicture::kSide;

// The client-area pixel a vertex falls in, as a framebuffer of that size would hold it.
struct AreaPixel {
    int x;
    int y;
};
AreaPixel areaPixel(const StripVertex& vertex, StripArea area) {
    return AreaPixel{static_cast<int>(std::floor((vertex.x + 1.0) / 2.0 * area.width)),
                     static_cast<int>(std::floor((1.0 - vertex.y) / 2.0 * area.height))};
}

bool sameColour(StripColour a, StripColour b) { return a.red == b.red && a.green == b.green && a.blue == b.blue; }

std::vector<StripVertex> stripOf(const std::vector<std::string>& lines, int panX, int panY) {
    const ViewerReading reading = readViewerProgram(SourceList(lines));
    EXPECT_FALSE(reading.failure);
    return viewerStrip(reading.path, viewerScale(reading.extents, kSide, kSide, 0.0), reading.extents, panX, panY,
                       kClientArea);
}

TEST(ViewerStrip, VerticesFallOnThePicturePixelsOfTheirPoints) {
    // A travel move to (0, 0), a cut to (150, 50), a cut to (300.5, 100), a travel move up.
    const std::vector<std::string> lines = {"G0 X0 Y0",       "G1 Z-1", "G1 X150 Y50",
                                            "G1 X300.5 Y100", "G0 Z5",  "G0 X0 Y100"};
    const ViewerReading reading = readViewerProgram(SourceList(lines));
    ASSERT_FALSE(reading.failure);
    const double scale = viewerScale(reading.extents, kSide, kSide, 0.0);
    for (const auto& [panX, panY] : {std::pair{0, 0}, std::pair{20, -10}, std::pair{-35, 7}}) {
        const std::vector<StripVertex> strip = stripOf(lines, panX, panY);
        ASSERT_EQ(strip.size(), reading.path.size());
        for (std::size_t i = 0; i < strip.size(); ++i) {
            const PathPoint& point = reading.path[i];
            const PicturePixel expected = viewerPixel(point.x, point.y, scale, reading.extents, panX, panY, kSide);
            const AreaPixel got = areaPixel(strip[i], kClientArea);
            EXPECT_EQ(got.x, expected.x) << "point " << i << " pan " << panX << "," << panY;
            EXPECT_EQ(got.y, expected.y) << "point " << i << " pan " << panX << "," << panY;
        }
    }
}

TEST(ViewerStrip, ColoursFollowTheMoveThatEndsAtEachVertex) {
    const std::vector<StripVertex> strip = stripOf({"G0 X0 Y0", "G1 Z-1", "G1 X10 Y10", "G0 Z5", "G0 X20 Y0"}, 0, 0);
    ASSERT_EQ(strip.size(), 3u);
    EXPECT_TRUE(sameColour(strip[0].colour, kStripTravel)) << "the travel move to the start";
    EXPECT_TRUE(sameColour(strip[1].colour, kStripCutting));
    EXPECT_TRUE(sameColour(strip[2].colour, kStripTravel));
}

TEST(ViewerStrip, TheMiddleOfThePictureIsLeftOfAndAboveTheMiddleOfTheView) {
    // The picture is 601 x 601 in the top-left of a 602 x 627 area: its middle pixel (300, 300)
    // lies half a pixel left of the view's middle and 13 pixels above it.
    const std::vector<StripVertex> strip = stripOf({"G0 X0 Y0", "G1 Z-1", "G1 X600 Y600"}, -300, -301);
    ASSERT_EQ(strip.size(), 2u);
    EXPECT_NEAR(strip[0].x, -1.0f / 602.0f, 1e-6f);
    EXPECT_NEAR(strip[0].y, 2.0f * 13.0f / 627.0f, 1e-6f);
}

}  // namespace
}  // namespace tornel::core

/*
 * Turns the viewer's path into line-strip vertices. Each point goes through viewerPixel to a
 * picture pixel, and that pixel's centre is mapped into -1 to 1 across the area. Cutting points
 * get one colour and all others get the travel colour.
 */
#include "viewer/view_strip.h"

#include "viewer/viewer_picture.h"

namespace tornel::core {

std::vector<StripVertex> viewerStrip(const std::vector<PathPoint>& path, double scale, const ViewerExtents& extents,
                                     int panX, int panY, StripArea area) {
    std::vector<StripVertex> strip;
    strip.reserve(path.size());
    const double width = area.width;
    const double height = area.height;
    for (const PathPoint& point : path) {
        const PicturePixel at = viewerPixel(point.x, point.y, scale, extents, panX, panY, ViewerPicture::kSide);
        const double centreX = static_cast<double>(at.x) + 0.5;
        const double centreY = static_cast<double>(at.y) + 0.5;
        // The y term is flipped, so a larger pixel y gives a lower value. With a 100-pixel-high
        // area, the centre 0.5 gives 1 - 1/100 = 0.99.
        strip.push_back(StripVertex{static_cast<float>(2.0 * centreX / width - 1.0),
                                    static_cast<float>(1.0 - 2.0 * centreY / height),
                                    point.colour == PathColour::Cutting ? kStripCutting : kStripTravel});
    }
    return strip;
}

}  // namespace tornel::core

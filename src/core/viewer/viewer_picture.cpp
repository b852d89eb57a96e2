#include "viewer/viewer_picture.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace tornel::core {

namespace {

// Far beyond any picture, yet small enough that pixel arithmetic never overflows.
constexpr double kFarAway = 1e15;

std::int64_t cut(double value) {
    if (std::isnan(value)) return 0;
    return static_cast<std::int64_t>(std::clamp(value, -kFarAway, kFarAway));
}

}  // namespace

PicturePixel viewerPixel(double x, double y, double scale, const ViewerExtents& extents, int panX, int panY,
                         int height) {
    return PicturePixel{cut(x * scale) - cut(extents.minX * scale) - panX,
                        height - cut(y * scale) + cut(extents.minY * scale) + panY};
}

void ViewerPicture::clear() { std::fill(pixels_.begin(), pixels_.end(), kGround); }

void ViewerPicture::drawLine(PicturePixel from, PicturePixel to, std::uint32_t colour) {
    const std::int64_t dx = to.x - from.x, dy = to.y - from.y;
    const std::int64_t adx = std::llabs(dx), ady = std::llabs(dy);
    const std::int64_t steps = std::max(adx, ady);
    if (steps == 0) return;
    // Along the longer axis each step moves one pixel; the other axis moves to the nearest pixel
    // of the exact line, halves away from the start. Step k is computed directly, so only the
    // steps whose longer-axis pixel lies inside the picture are visited, however long the line.
    const bool alongX = adx >= ady;
    const std::int64_t major0 = alongX ? from.x : from.y;
    const std::int64_t minor0 = alongX ? from.y : from.x;
    const std::int64_t majorSign = (alongX ? dx : dy) < 0 ? -1 : 1;
    const std::int64_t minorSign = (alongX ? dy : dx) < 0 ? -1 : 1;
    const std::int64_t minorSpan = alongX ? ady : adx;

    // Steps k in [0, steps) with 0 <= major0 + majorSign * k <= kSide - 1.
    std::int64_t kLow = majorSign > 0 ? -major0 : major0 - (kSide - 1);
    std::int64_t kHigh = majorSign > 0 ? (kSide - 1) - major0 : major0;
    kLow = std::max<std::int64_t>(kLow, 0);
    kHigh = std::min<std::int64_t>(kHigh, steps - 1);
    for (std::int64_t k = kLow; k <= kHigh; ++k) {
        const __int128 offset = (static_cast<__int128>(2) * k * minorSpan + steps) / (static_cast<__int128>(2) * steps);
        const __int128 minor = minor0 + minorSign * offset;
        if (minor < 0 || minor >= kSide) continue;
        const std::int64_t major = major0 + majorSign * k;
        const int px = static_cast<int>(alongX ? major : static_cast<std::int64_t>(minor));
        const int py = static_cast<int>(alongX ? static_cast<std::int64_t>(minor) : major);
        pixels_[static_cast<std::size_t>(py) * kSide + px] = colour;
    }
}

void ViewerPicture::drawPath(const std::vector<PathPoint>& path, double scale, const ViewerExtents& extents, int panX,
                             int panY) {
    if (path.empty()) return;
    PicturePixel pen = viewerPixel(path[0].x, path[0].y, scale, extents, panX, panY, kSide);
    for (std::size_t i = 1; i < path.size(); ++i) {
        const PicturePixel next = viewerPixel(path[i].x, path[i].y, scale, extents, panX, panY, kSide);
        drawLine(pen, next, path[i].colour == PathColour::Cutting ? kCutting : kTravel);
        pen = next;
    }
}

}  // namespace tornel::core

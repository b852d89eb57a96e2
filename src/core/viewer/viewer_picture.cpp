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
    if (kLow > kHigh) return;
    // The minor offset at step k is (2 k minorSpan + steps) / (2 steps), cut: found once for the
    // first visited step, then carried as a remainder from step to step.
    const std::int64_t twiceSteps = 2 * steps;
    std::int64_t offset = 0;
    std::int64_t remainder = steps;
    if (kLow > 0) {  // a line entering from outside; most start inside, with no division
        const __int128 first = static_cast<__int128>(2) * kLow * minorSpan + steps;
        offset = static_cast<std::int64_t>(first / twiceSteps);
        remainder = static_cast<std::int64_t>(first % twiceSteps);
    }
    for (std::int64_t k = kLow; k <= kHigh; ++k) {
        const std::int64_t minor = minor0 + minorSign * offset;
        if (minor >= 0 && minor < kSide) {
            const std::int64_t major = major0 + majorSign * k;
            const std::int64_t px = alongX ? major : minor;
            const std::int64_t py = alongX ? minor : major;
            pixels_[static_cast<std::size_t>(py) * kSide + static_cast<std::size_t>(px)] = colour;
        }
        remainder += 2 * minorSpan;
        if (remainder >= twiceSteps) {
            remainder -= twiceSteps;
            ++offset;
        }
    }
}

void ViewerPicture::drawPath(const std::vector<PathPoint>& path, double scale, const ViewerExtents& extents, int panX,
                             int panY) {
    if (path.empty()) return;
    // viewerPixel with its point-independent terms taken once: a drag redraws every point.
    const std::int64_t left = cut(extents.minX * scale) + panX;
    const std::int64_t bottom = kSide + cut(extents.minY * scale) + panY;
    auto place = [&](const PathPoint& p) { return PicturePixel{cut(p.x * scale) - left, bottom - cut(p.y * scale)}; };
    PicturePixel pen = place(path[0]);
    for (std::size_t i = 1; i < path.size(); ++i) {
        const PicturePixel next = place(path[i]);
        drawLine(pen, next, path[i].colour == PathColour::Cutting ? kCutting : kTravel);
        pen = next;
    }
}

}  // namespace tornel::core

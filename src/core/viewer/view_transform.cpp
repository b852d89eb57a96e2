#include "viewer/view_transform.h"

#include <algorithm>
#include <cmath>

namespace tornel::core {

void ViewTransform::setViewSize(double width, double height) {
    width_ = std::max(width, 1.0);
    height_ = std::max(height, 1.0);
}

void ViewTransform::fit(const PathBounds& bounds) {
    const double rangeX = bounds.maxX - bounds.minX;
    const double rangeY = bounds.maxY - bounds.minY;
    const double roomX = std::max(width_ - 2.0 * kMargin, 1.0);
    const double roomY = std::max(height_ - 2.0 * kMargin, 1.0);
    // A path along one axis fits on that axis; a single point keeps a millimetre a pixel.
    double scale = 1.0;
    if (rangeX > 0.0 && rangeY > 0.0)
        scale = std::min(roomX / rangeX, roomY / rangeY);
    else if (rangeX > 0.0)
        scale = roomX / rangeX;
    else if (rangeY > 0.0)
        scale = roomY / rangeY;
    if (!std::isfinite(scale) || scale <= 0.0) scale = 1.0;
    scale_ = fittedScale_ = scale;
    centre_ = PlanePoint{bounds.minX + rangeX / 2.0, bounds.minY + rangeY / 2.0};
}

void ViewTransform::zoomAt(PlanePoint pixel, double factor) {
    const PlanePoint held = toProgram(pixel);
    scale_ = std::clamp(scale_ * factor, fittedScale_ / kZoomRange, fittedScale_ * kZoomRange);
    // The centre moved so that the held point lands on the same pixel at the new scale.
    centre_ = PlanePoint{held.x - (pixel.x - width_ / 2.0) / scale_, held.y + (pixel.y - height_ / 2.0) / scale_};
}

void ViewTransform::panBy(double dx, double dy) {
    centre_.x -= dx / scale_;
    centre_.y += dy / scale_;
}

PlanePoint ViewTransform::toPixel(PlanePoint program) const {
    return PlanePoint{width_ / 2.0 + (program.x - centre_.x) * scale_,
                      height_ / 2.0 - (program.y - centre_.y) * scale_};
}

PlanePoint ViewTransform::toProgram(PlanePoint pixel) const {
    return PlanePoint{centre_.x + (pixel.x - width_ / 2.0) / scale_, centre_.y - (pixel.y - height_ / 2.0) / scale_};
}

}  // namespace tornel::core

// Affine maps of the drawing's plane.
#include "dxf/plane_geometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace tornel::core {
namespace {

// Two coefficients equal within a relative 1e-12 of the map's size: a block scaled by 2.5 and
// turned by 30 degrees still keeps circles though its cosines and sines are rounded.
bool nearlyEqual(double a, double b, double size) { return std::abs(a - b) <= 1e-12 * size; }

}  // namespace

PlanePoint PlaneTransform::apply(PlanePoint p) const { return {xx * p.x + xy * p.y + dx, yx * p.x + yy * p.y + dy}; }

PlanePoint PlaneTransform::applyToVector(PlanePoint v) const { return {xx * v.x + xy * v.y, yx * v.x + yy * v.y}; }

PlaneTransform PlaneTransform::after(const PlaneTransform& first) const {
    PlaneTransform m;
    m.xx = xx * first.xx + xy * first.yx;
    m.xy = xx * first.xy + xy * first.yy;
    m.yx = yx * first.xx + yy * first.yx;
    m.yy = yx * first.xy + yy * first.yy;
    m.dx = xx * first.dx + xy * first.dy + dx;
    m.dy = yx * first.dx + yy * first.dy + dy;
    return m;
}

bool PlaneTransform::keepsCircles() const {
    const double size = std::max({std::abs(xx), std::abs(xy), std::abs(yx), std::abs(yy)});
    if (size == 0.0 || !std::isfinite(size)) return false;
    const bool turned = nearlyEqual(xx, yy, size) && nearlyEqual(xy, -yx, size);
    const bool mirrored = nearlyEqual(xx, -yy, size) && nearlyEqual(xy, yx, size);
    return turned || mirrored;
}

double PlaneTransform::circleScale() const { return std::sqrt(std::abs(determinant())); }

bool PlaneTransform::isIdentity() const {
    return xx == 1.0 && xy == 0.0 && dx == 0.0 && yx == 0.0 && yy == 1.0 && dy == 0.0;
}

PlaneTransform PlaneTransform::translation(double x, double y) {
    PlaneTransform m;
    m.dx = x;
    m.dy = y;
    return m;
}

PlaneTransform PlaneTransform::rotation(double degrees) {
    // Whole quarter turns are exact, so a block turned by 90 degrees lands its points where the
    // drawing's author put them rather than 6e-17 beside.
    double c = 0.0, s = 0.0;
    const double quarters = degrees / 90.0;
    if (quarters == std::round(quarters) && std::abs(quarters) < 1e9) {
        static constexpr double kCos[] = {1.0, 0.0, -1.0, 0.0};
        static constexpr double kSin[] = {0.0, 1.0, 0.0, -1.0};
        const auto index = static_cast<int>(((static_cast<long long>(quarters) % 4) + 4) % 4);
        c = kCos[index];
        s = kSin[index];
    } else {
        const double radians = degrees * std::numbers::pi / 180.0;
        c = std::cos(radians);
        s = std::sin(radians);
    }
    PlaneTransform m;
    m.xx = c;
    m.xy = -s;
    m.yx = s;
    m.yy = c;
    return m;
}

PlaneTransform PlaneTransform::scaling(double sx, double sy) {
    PlaneTransform m;
    m.xx = sx;
    m.yy = sy;
    return m;
}

}  // namespace tornel::core

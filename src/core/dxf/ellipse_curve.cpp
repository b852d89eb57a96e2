// Ellipses and elliptical arcs, as the drawing gives them or as a map makes them of circles.
#include "dxf/ellipse_curve.h"

#include <cmath>
#include <numbers>

namespace tornel::core {
namespace {

constexpr double kTurn = 2.0 * std::numbers::pi;

// The sweep from start to end going on in the direction of increasing angle, in (0, turn]: an end
// at the start, or one whole turns away, means the whole ellipse (a drawing writes 0 and 2π, or
// start and end both rounded to the same text).
double sweepOf(double start, double end, double turn) {
    double sweep = std::fmod(end - start, turn);
    if (sweep < 0.0) sweep += turn;
    if (sweep <= 1e-9 * turn || sweep >= turn * (1.0 - 1e-12)) sweep = turn;
    return sweep;
}

}  // namespace

EllipseCurve::EllipseCurve(PlanePoint centre, PlanePoint u, PlanePoint v, double startParameter, double endParameter)
    : centre_(centre), u_(u), v_(v), start_(startParameter), end_(endParameter) {}

EllipseCurve EllipseCurve::ofDxfEllipse(PlanePoint centre, PlanePoint majorAxis, double ratio, double startParameter,
                                        double endParameter) {
    const PlanePoint minorAxis{-majorAxis.y * ratio, majorAxis.x * ratio};
    return EllipseCurve(centre, majorAxis, minorAxis, startParameter,
                        startParameter + sweepOf(startParameter, endParameter, kTurn));
}

EllipseCurve EllipseCurve::ofMappedArc(const PlaneTransform& map, PlanePoint centre, double r, double startDegrees,
                                       double endDegrees) {
    const double start = startDegrees * std::numbers::pi / 180.0;
    const double sweep = sweepOf(startDegrees, endDegrees, 360.0) * std::numbers::pi / 180.0;
    return EllipseCurve(map.apply(centre), map.applyToVector({r, 0.0}), map.applyToVector({0.0, r}), start,
                        start + sweep);
}

EllipseCurve EllipseCurve::mapped(const PlaneTransform& map) const {
    return EllipseCurve(map.apply(centre_), map.applyToVector(u_), map.applyToVector(v_), start_, end_);
}

PlanePoint EllipseCurve::pointAt(double t) const {
    const double c = std::cos(t), s = std::sin(t);
    return {centre_.x + u_.x * c + v_.x * s, centre_.y + u_.y * c + v_.y * s};
}

PlanePoint EllipseCurve::tangentAt(double t) const {
    const double c = std::cos(t), s = std::sin(t);
    return {-u_.x * s + v_.x * c, -u_.y * s + v_.y * c};
}

void EllipseCurve::pointAndTangentAt(double t, PlanePoint& point, PlanePoint& tangent) const {
    const double c = std::cos(t), s = std::sin(t);
    point = {centre_.x + u_.x * c + v_.x * s, centre_.y + u_.y * c + v_.y * s};
    tangent = {-u_.x * s + v_.x * c, -u_.y * s + v_.y * c};
}

}  // namespace tornel::core

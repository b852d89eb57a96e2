// A B-spline or NURBS curve as a DXF SPLINE gives it: degree, knots, control points and
// weights; or the curve through fit points, when the drawing gives only those.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "dxf/plane_geometry.h"

namespace tornel::core {

class SplineCurve : public PlaneCurve {
public:
    // Checks what a drawing may get wrong and says what, in a sentence for the warning, instead
    // of building the curve: a degree below 1, too few control points for it, a knot count other
    // than points + degree + 1, knots that decrease, a weight not above zero.
    static std::optional<std::string> fault(int degree, const std::vector<double>& knots,
                                            const std::vector<PlanePoint>& controlPoints,
                                            const std::vector<double>& weights);
    // weights empty: all 1. Call only when fault() found none.
    SplineCurve(int degree, std::vector<double> knots, std::vector<PlanePoint> controlPoints,
                std::vector<double> weights);

    // The cubic through the fit points (at least two, repeated neighbours dropped), with the end
    // tangents when the drawing gives them.
    static SplineCurve throughFitPoints(const std::vector<PlanePoint>& fitPoints,
                                        std::optional<PlanePoint> startTangent, std::optional<PlanePoint> endTangent);

    SplineCurve mapped(const PlaneTransform& map) const;

    double start() const override;
    double end() const override;
    PlanePoint pointAt(double t) const override;
    PlanePoint tangentAt(double t) const override;
    void pointAndTangentAt(double t, PlanePoint& point, PlanePoint& tangent) const override;
    std::vector<double> corners() const override;
    std::vector<double> joins() const override;

    // The most a drawing's spline may have: more is no drawing's curve, and the evaluation's
    // work grows with the square of the degree.
    static constexpr int kMaxDegree = 31;
    // How far (relative to the knots' range) a knot may lie below the one before it and still be
    // taken as equal to it: the rounding of a drawing's knot text.
    static constexpr double kKnotSlack = 1e-10;

private:
    // The knot span of t: knots_[k] <= t < knots_[k + 1], with k in [degree, points - 1].
    std::size_t spanOf(double t) const;
    void evaluate(double t, PlanePoint* point, PlanePoint* derivative) const;

    int degree_;
    std::vector<double> knots_;
    std::vector<PlanePoint> points_;
    std::vector<double> weights_;
};

}  // namespace tornel::core

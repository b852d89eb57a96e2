// B-splines and NURBS as drawings give them, evaluated by de Boor's scheme in homogeneous
// coordinates; and the cubic through fit points for drawings that give only those.
#include "dxf/spline_curve.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "base/numbers.h"

namespace tornel::core {
namespace {

bool finitePoint(PlanePoint p) { return std::isfinite(p.x) && std::isfinite(p.y); }

double distance(PlanePoint a, PlanePoint b) { return std::hypot(b.x - a.x, b.y - a.y); }

// A point with its weight, as de Boor's scheme mixes them: (w·x, w·y, w).
struct WeightedPoint {
    double x, y, w;
};

WeightedPoint mix(const WeightedPoint& a, const WeightedPoint& b, double alpha) {
    return {a.x + alpha * (b.x - a.x), a.y + alpha * (b.y - a.y), a.w + alpha * (b.w - a.w)};
}

// The cubic's basis functions that do not vanish at t in span k (The NURBS Book, A2.2).
std::array<double, 4> cubicBasisAt(const std::vector<double>& knots, std::size_t k, double t) {
    std::array<double, 4> n{1.0, 0.0, 0.0, 0.0};
    std::array<double, 4> left{}, right{};
    for (std::size_t j = 1; j <= 3; ++j) {
        left[j] = t - knots[k + 1 - j];
        right[j] = knots[k + j] - t;
        double saved = 0.0;
        for (std::size_t r = 0; r < j; ++r) {
            const double denominator = right[r + 1] + left[j - r];
            const double temp = denominator == 0.0 ? 0.0 : n[r] / denominator;
            n[r] = saved + right[r + 1] * temp;
            saved = left[j - r] * temp;
        }
        n[j] = saved;
    }
    return n;
}

// Tangent directions at the fit points from the five points about each (Akima's estimate, as
// CAD programs use where the drawing gives no end tangent): only the two ends are used.
std::pair<PlanePoint, PlanePoint> estimatedEndTangents(const std::vector<PlanePoint>& q) {
    const std::size_t n = q.size();
    if (n < 3) {
        const PlanePoint chord{q[1].x - q[0].x, q[1].y - q[0].y};
        return {chord, chord};
    }
    // d[i + 1] is the step q[i] -> q[i + 1]; two made-up steps continue each end.
    std::vector<PlanePoint> d(n + 3);
    for (std::size_t i = 0; i + 1 < n; ++i) d[i + 2] = {q[i + 1].x - q[i].x, q[i + 1].y - q[i].y};
    auto extend = [&](std::size_t to, std::size_t from, std::size_t further) {
        d[to] = {2.0 * d[from].x - d[further].x, 2.0 * d[from].y - d[further].y};
    };
    extend(1, 2, 3);
    extend(0, 1, 2);
    extend(n + 1, n, n - 1);
    extend(n + 2, n + 1, n);
    auto cross = [](PlanePoint a, PlanePoint b) { return std::abs(a.x * b.y - a.y * b.x); };
    // The tangent at fit point k leans between the steps before and after it, towards the
    // side that turns less.
    auto tangentAt = [&](std::size_t k) {
        const PlanePoint before = d[k + 1], after = d[k + 2];
        const double v1 = cross(d[k], before), v2 = cross(after, d[k + 3]);
        const double alpha = v1 + v2 == 0.0 ? 0.5 : v1 / (v1 + v2);
        return PlanePoint{(1.0 - alpha) * before.x + alpha * after.x, (1.0 - alpha) * before.y + alpha * after.y};
    };
    return {tangentAt(0), tangentAt(n - 1)};
}

PlanePoint scaledTo(PlanePoint v, double length) {
    const double norm = std::hypot(v.x, v.y);
    if (norm == 0.0) return {0.0, 0.0};
    return {v.x * length / norm, v.y * length / norm};
}

}  // namespace

std::optional<std::string> SplineCurve::fault(int degree, const std::vector<double>& knots,
                                              const std::vector<PlanePoint>& controlPoints,
                                              const std::vector<double>& weights) {
    if (degree < 1) return "a spline of degree " + numberText(degree) + " (at least 1)";
    if (degree > kMaxDegree)
        return "a spline of degree " + numberText(degree) + " (at most " + numberText(kMaxDegree) + ")";
    const std::size_t order = static_cast<std::size_t>(degree) + 1;
    if (controlPoints.size() < order)
        return "a spline of degree " + numberText(degree) + " with " + numberText(double(controlPoints.size())) +
               " control points (at least " + numberText(double(order)) + ")";
    if (knots.size() != controlPoints.size() + order)
        return "a spline with " + numberText(double(knots.size())) + " knots for " +
               numberText(double(controlPoints.size())) + " control points of degree " + numberText(degree) + " (" +
               numberText(double(controlPoints.size() + order)) + " wanted)";
    if (!std::all_of(knots.begin(), knots.end(), [](double k) { return std::isfinite(k); }))
        return "a spline knot that is no finite number";
    // Knots written with a few digits may step back by a rounding error; the curve takes such a
    // knot as equal to the one before it.
    const double slack = kKnotSlack * std::max(1.0, std::abs(knots.back() - knots.front()));
    for (std::size_t i = 1; i < knots.size(); ++i) {
        if (knots[i] < knots[i - 1] - slack) return "a spline whose knots decrease";
    }
    // A knot inside the curve repeated more often than the degree breaks the curve in two: no
    // CAD program writes one, and no single cut follows it.
    const double first = knots[order - 1], last = knots[controlPoints.size()];
    for (std::size_t i = 0; i + order <= knots.size(); ++i) {
        const bool inside = knots[i] > first && knots[i] < last;
        if (inside && knots[i + order - 1] - knots[i] <= slack) return "a spline whose knots break it apart";
    }
    if (!std::all_of(controlPoints.begin(), controlPoints.end(), finitePoint))
        return "a spline control point that is no finite number";
    if (!weights.empty() && weights.size() != controlPoints.size())
        return "a spline with " + numberText(double(weights.size())) + " weights for " +
               numberText(double(controlPoints.size())) + " control points";
    for (double w : weights) {
        if (!(w > 0.0) || !std::isfinite(w)) return "a spline weight that is not above zero";
    }
    return std::nullopt;
}

SplineCurve::SplineCurve(int degree, std::vector<double> knots, std::vector<PlanePoint> controlPoints,
                         std::vector<double> weights)
    : degree_(degree), knots_(std::move(knots)), points_(std::move(controlPoints)), weights_(std::move(weights)) {
    if (weights_.empty()) weights_.assign(points_.size(), 1.0);
    for (std::size_t i = 1; i < knots_.size(); ++i) knots_[i] = std::max(knots_[i], knots_[i - 1]);
}

SplineCurve SplineCurve::throughFitPoints(const std::vector<PlanePoint>& fitPoints,
                                          std::optional<PlanePoint> startTangent,
                                          std::optional<PlanePoint> endTangent) {
    std::vector<PlanePoint> q;
    for (PlanePoint p : fitPoints) {
        if (q.empty() || p.x != q.back().x || p.y != q.back().y) q.push_back(p);
    }
    if (q.size() < 2) {
        const PlanePoint only = q.empty() ? PlanePoint{} : q.front();
        return SplineCurve(1, {0.0, 0.0, 1.0, 1.0}, {only, only}, {});
    }
    // Chord-length parameters from 0 to 1; the knots are the parameters themselves, the ends
    // four times over (a clamped cubic with one control point more than fit points at each end).
    const std::size_t n = q.size() - 1;
    std::vector<double> t(n + 1, 0.0);
    for (std::size_t i = 1; i <= n; ++i) t[i] = t[i - 1] + distance(q[i - 1], q[i]);
    const double total = t[n];
    for (double& value : t) value /= total;
    t[n] = 1.0;
    std::vector<double> knots(4, 0.0);
    knots.insert(knots.end(), t.begin() + 1, t.end() - 1);
    knots.insert(knots.end(), 4, 1.0);

    // The end derivatives: the drawing's tangent directions (or the estimate) as long as the
    // whole chord, the length CAD programs give them.
    auto estimate = estimatedEndTangents(q);
    const bool startGiven = startTangent && (startTangent->x != 0.0 || startTangent->y != 0.0);
    const bool endGiven = endTangent && (endTangent->x != 0.0 || endTangent->y != 0.0);
    const PlanePoint d0 = scaledTo(startGiven ? *startTangent : estimate.first, total);
    const PlanePoint d1 = scaledTo(endGiven ? *endTangent : estimate.second, total);

    std::vector<PlanePoint> p(n + 3);
    p[0] = q[0];
    p[n + 2] = q[n];
    const double startStep = knots[4] / 3.0, endStep = (1.0 - knots[n + 2]) / 3.0;
    p[1] = {q[0].x + d0.x * startStep, q[0].y + d0.y * startStep};
    p[n + 1] = {q[n].x - d1.x * endStep, q[n].y - d1.y * endStep};

    // The inner fit points: at parameter t[k] (knot k + 3) the curve mixes control points k,
    // k + 1 and k + 2, a tridiagonal system for p[2]..p[n] (Thomas's algorithm).
    if (n >= 2) {
        const std::size_t rows = n - 1;
        std::vector<double> lower(rows), diagonal(rows), upper(rows);
        std::vector<PlanePoint> right(rows);
        for (std::size_t r = 0; r < rows; ++r) {
            const std::size_t k = r + 1;
            const auto basis = cubicBasisAt(knots, k + 3, t[k]);
            lower[r] = basis[0];
            diagonal[r] = basis[1];
            upper[r] = basis[2];
            right[r] = q[k];
        }
        right[0] = {right[0].x - lower[0] * p[1].x, right[0].y - lower[0] * p[1].y};
        right[rows - 1] = {right[rows - 1].x - upper[rows - 1] * p[n + 1].x,
                           right[rows - 1].y - upper[rows - 1] * p[n + 1].y};
        for (std::size_t r = 1; r < rows; ++r) {
            const double m = lower[r] / diagonal[r - 1];
            diagonal[r] -= m * upper[r - 1];
            right[r] = {right[r].x - m * right[r - 1].x, right[r].y - m * right[r - 1].y};
        }
        p[rows + 1] = {right[rows - 1].x / diagonal[rows - 1], right[rows - 1].y / diagonal[rows - 1]};
        for (std::size_t r = rows - 1; r-- > 0;) {
            p[r + 2] = {(right[r].x - upper[r] * p[r + 3].x) / diagonal[r],
                        (right[r].y - upper[r] * p[r + 3].y) / diagonal[r]};
        }
    }
    return SplineCurve(3, std::move(knots), std::move(p), {});
}

SplineCurve SplineCurve::mapped(const PlaneTransform& map) const {
    std::vector<PlanePoint> points;
    points.reserve(points_.size());
    for (PlanePoint p : points_) points.push_back(map.apply(p));
    return SplineCurve(degree_, knots_, std::move(points), weights_);
}

double SplineCurve::start() const { return knots_[static_cast<std::size_t>(degree_)]; }

double SplineCurve::end() const { return knots_[points_.size()]; }

std::size_t SplineCurve::spanOf(double t) const {
    const auto p = static_cast<std::size_t>(degree_);
    const std::size_t last = points_.size() - 1;
    const auto first = knots_.begin() + static_cast<std::ptrdiff_t>(p);
    const auto beyond = knots_.begin() + static_cast<std::ptrdiff_t>(last + 1);
    std::size_t k = static_cast<std::size_t>(std::upper_bound(first, beyond, t) - knots_.begin());
    k = k == p ? p : k - 1;
    if (k > last) k = last;
    // At the end, or in a span of no length, take the last span that has one before it.
    while (k > p && knots_[k] == knots_[k + 1]) --k;
    return k;
}

void SplineCurve::evaluate(double t, PlanePoint* point, PlanePoint* derivative) const {
    const auto p = static_cast<std::size_t>(degree_);
    t = std::clamp(t, start(), end());
    const std::size_t k = spanOf(t);
    std::array<WeightedPoint, kMaxDegree + 1> d;
    for (std::size_t j = 0; j <= p; ++j) {
        const PlanePoint& c = points_[k - p + j];
        const double w = weights_[k - p + j];
        d[j] = {c.x * w, c.y * w, w};
    }
    WeightedPoint before{}, after{};
    for (std::size_t r = 1; r <= p; ++r) {
        if (r == p) {
            before = d[p - 1];
            after = d[p];
        }
        for (std::size_t j = p; j >= r; --j) {
            const std::size_t i = k - p + j;
            const double width = knots_[i + p + 1 - r] - knots_[i];
            const double alpha = width == 0.0 ? 0.0 : (t - knots_[i]) / width;
            d[j] = mix(d[j - 1], d[j], alpha);
        }
    }
    const WeightedPoint& h = d[p];
    const PlanePoint c{h.x / h.w, h.y / h.w};
    if (point) *point = c;
    if (derivative) {
        // The last step of de Boor's scheme is a straight mix of two points; its rate is the
        // curve's rate in homogeneous space, and the quotient rule takes the weight out.
        const double width = knots_[k + 1] - knots_[k];
        const double rate = width == 0.0 ? 0.0 : static_cast<double>(p) / width;
        const double dx = rate * (after.x - before.x), dy = rate * (after.y - before.y);
        const double dw = rate * (after.w - before.w);
        *derivative = {(dx - c.x * dw) / h.w, (dy - c.y * dw) / h.w};
    }
}

PlanePoint SplineCurve::pointAt(double t) const {
    PlanePoint p;
    evaluate(t, &p, nullptr);
    return p;
}

PlanePoint SplineCurve::tangentAt(double t) const {
    PlanePoint p, d;
    evaluate(t, &p, &d);
    return d;
}

void SplineCurve::pointAndTangentAt(double t, PlanePoint& point, PlanePoint& tangent) const {
    evaluate(t, &point, &tangent);
}

std::vector<double> SplineCurve::joins() const {
    std::vector<double> inner;
    const double from = start(), to = end();
    for (double knot : knots_) {
        if (knot > from && knot < to && (inner.empty() || inner.back() != knot)) inner.push_back(knot);
    }
    return inner;
}

std::vector<double> SplineCurve::corners() const {
    std::vector<double> found;
    const double from = start(), to = end();
    for (std::size_t i = 0; i < knots_.size();) {
        std::size_t j = i;
        while (j < knots_.size() && knots_[j] == knots_[i]) ++j;
        if (knots_[i] > from && knots_[i] < to && j - i >= static_cast<std::size_t>(degree_))
            found.push_back(knots_[i]);
        i = j;
    }
    return found;
}

}  // namespace tornel::core

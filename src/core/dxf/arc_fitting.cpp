// Following a curve with arcs and lines: a line where the curve is straight within the
// tolerance, else one arc, else a biarc (two arcs that meet with one tangent), else the stretch
// is halved and each half fitted on its own.
#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <optional>
#include <span>

#include "dxf/plane_geometry.h"

namespace tornel::core {
namespace {

constexpr double kPi = std::numbers::pi;
// Arcs smaller than this are no arcs a controller follows reliably: with their ends rounded to a
// thousandth of a millimetre, as controllers and many programs round them, the centre moves by a
// tenth of the radius. Such a stretch is halved
// until lines do.
constexpr double kMinRadius = 0.01;
// Arcs larger than this (a hundred metres) are as good as straight over any board; their centres
// lie far off the machine. A stretch that would need one is halved until it is straight enough.
constexpr double kMaxRadius = 1e5;
// The longest arc written as one piece: well under the half turn where an arc's centre stops
// telling which way round it goes.
constexpr double kMaxSweep = kPi / 2.0;
// The curve's points a stretch is measured at, at the least (more where it spans joins).
constexpr std::size_t kSamples = 16;
// How many halvings a stretch may go through before it is taken as a line anyway.
constexpr int kMaxDepth = 48;
// Stretches spanning more of the curve's formula pieces than this are halved without trying:
// a fit across them is unlikely and would cost samples for each.
constexpr std::size_t kMaxJoinsTried = 64;

PlanePoint operator+(PlanePoint a, PlanePoint b) { return {a.x + b.x, a.y + b.y}; }
PlanePoint operator-(PlanePoint a, PlanePoint b) { return {a.x - b.x, a.y - b.y}; }
PlanePoint operator*(double s, PlanePoint a) { return {s * a.x, s * a.y}; }
double dot(PlanePoint a, PlanePoint b) { return a.x * b.x + a.y * b.y; }
double cross(PlanePoint a, PlanePoint b) { return a.x * b.y - a.y * b.x; }
double squaredLength(PlanePoint a) { return a.x * a.x + a.y * a.y; }
// The plain square root: std::hypot's care for overflow costs a quarter of the fitting's time,
// and a drawing's millimetres are nowhere near overflowing a square.
double length(PlanePoint a) { return std::sqrt(a.x * a.x + a.y * a.y); }
bool finite(PlanePoint p) { return std::isfinite(p.x) && std::isfinite(p.y); }
PlanePoint leftNormal(PlanePoint v) { return {-v.y, v.x}; }

double distanceToSegment(PlanePoint p, PlanePoint a, PlanePoint b) {
    const PlanePoint ab = b - a;
    const double squared = dot(ab, ab);
    double s = squared == 0.0 ? 0.0 : dot(p - a, ab) / squared;
    s = std::clamp(s, 0.0, 1.0);
    return length(p - (a + s * ab));
}

// A piece with where it starts, the form the fitting measures it in.
struct Piece {
    PlanePoint from, to;
    bool arc = false;
    PlanePoint centre;
    double radius = 0.0;
    double startAngle = 0.0;
    double sweep = 0.0;  // signed: counter-clockwise above zero

    PlanePoint pointAt(double fraction) const {
        if (!arc) return from + fraction * (to - from);
        const double angle = startAngle + fraction * sweep;
        return {centre.x + radius * std::cos(angle), centre.y + radius * std::sin(angle)};
    }

    double distanceTo(PlanePoint p) const {
        if (!arc) return distanceToSegment(p, from, to);
        // Within the arc's angles the nearest point is on the circle, beyond them an end. An arc
        // clockwise from `from` to `to` covers the angles of the one counter-clockwise back.
        const PlanePoint offset = p - centre;
        const PlanePoint first = (sweep > 0.0 ? from : to) - centre, last = (sweep > 0.0 ? to : from) - centre;
        const bool within = std::abs(sweep) <= kPi ? cross(first, offset) >= 0.0 && cross(offset, last) >= 0.0
                                                   : !(cross(last, offset) > 0.0 && cross(offset, first) > 0.0);
        if (within) return std::abs(length(offset) - radius);
        return std::sqrt(std::min(squaredLength(p - from), squaredLength(p - to)));
    }
};

Piece linePiece(PlanePoint from, PlanePoint to) { return {from, to, false, {}, 0.0, 0.0, 0.0}; }

// The arc from `from` to `to` about centre, one way round; a line where it is so flat that the
// line strays from it by less than a twentieth of the tolerance, nothing where it is no arc a
// program can hold.
std::optional<Piece> arcPiece(PlanePoint from, PlanePoint to, PlanePoint centre, bool counterClockwise,
                              double tolerance) {
    const double radius = length(from - centre);
    const double chord = length(to - from);
    // Ends that (nearly) meet leave the way round undecided: a closed stretch is halved instead.
    if (!std::isfinite(radius) || !finite(centre) || !(chord > 1e-6 * radius)) return std::nullopt;
    const double startAngle = std::atan2(from.y - centre.y, from.x - centre.x);
    const double endAngle = std::atan2(to.y - centre.y, to.x - centre.x);
    double sweep = endAngle - startAngle;
    if (counterClockwise) {
        while (sweep <= 0.0) sweep += 2.0 * kPi;
    } else {
        while (sweep >= 0.0) sweep -= 2.0 * kPi;
    }
    const double sagitta = radius * (1.0 - std::cos(sweep / 2.0));
    if (std::abs(sweep) < kPi && sagitta <= tolerance / 20.0) return linePiece(from, to);
    if (radius < kMinRadius || radius > kMaxRadius) return std::nullopt;
    return Piece{from, to, true, centre, radius, startAngle, sweep};
}

// The arc from `from` to `to` that runs along direction at one of its ends (`atStart`: at
// `from`): a biarc's first arc leaves along the curve, its second arrives along it. Either way
// the circle touches the direction's line at that end, its centre square to the direction.
std::optional<Piece> arcAlong(PlanePoint from, PlanePoint to, PlanePoint direction, bool atStart, double tolerance) {
    const PlanePoint touching = atStart ? from : to;
    const PlanePoint chord = (atStart ? to : from) - touching;
    const PlanePoint normal = leftNormal(direction);
    const double across = dot(chord, normal);
    if (std::abs(across) <= 1e-12 * length(chord)) return linePiece(from, to);
    const double radius = dot(chord, chord) / (2.0 * across);
    return arcPiece(from, to, touching + radius * normal, radius > 0.0, tolerance);
}

// The arc through three points, the middle one between the others.
std::optional<Piece> arcThrough(PlanePoint from, PlanePoint middle, PlanePoint to, double tolerance) {
    const PlanePoint a = middle - from, b = to - from;
    const double turn = cross(a, b);
    if (std::abs(turn) <= 1e-12 * length(a) * length(b)) return std::nullopt;
    const double aa = dot(a, a), bb = dot(b, b);
    const PlanePoint centre = from + (1.0 / (2.0 * turn)) * PlanePoint{b.y * aa - a.y * bb, a.x * bb - b.x * aa};
    return arcPiece(from, to, centre, turn < 0.0 ? false : true, tolerance);
}

class ArcFitter {
public:
    // The pieces are measured against samples of the curve only: a fifth of the tolerance is
    // left for what the curve does between two samples.
    ArcFitter(const PlaneCurve& curve, double tolerance, std::size_t maxPieces)
        : curve_(curve), tolerance_(0.8 * tolerance), maxPieces_(maxPieces), joins_(curve.joins()) {}

    // False when the curve needs more pieces (or more work) than allowed.
    bool fit(std::vector<Piece>& pieces) {
        pieces_ = &pieces;
        std::vector<double> stops{curve_.start()};
        for (double corner : curve_.corners()) {
            if (corner > stops.back() && corner < curve_.end()) stops.push_back(corner);
        }
        stops.push_back(curve_.end());
        if (stops.size() - 1 > maxPieces_) return false;
        for (std::size_t i = 0; i + 1 < stops.size(); ++i) {
            if (!fitStretch(stops[i], stops[i + 1], curve_.pointAt(stops[i]), curve_.pointAt(stops[i + 1]), 0))
                return false;
        }
        return true;
    }

private:
    // The samples a halved stretch hands each half: every other one of the half's own, with
    // the curve's rates there (NaN where the whole stretch never needed them).
    struct HalfSamples {
        std::array<PlanePoint, kSamples / 2 + 1> points, directions;
    };

    bool fitStretch(double a, double b, PlanePoint from, PlanePoint to, int depth, const HalfSamples* known = nullptr) {
        if (++attempts_ > 4 * maxPieces_ + 64) return false;
        // A curve without a number here cannot be followed by halving: its stretches between
        // such points would be halved on and on. The whole curve takes the equal steps instead.
        if (!finite(from) || !finite(to)) return false;
        const auto firstJoin = std::upper_bound(joins_.begin(), joins_.end(), a);
        const auto beyondJoins = std::lower_bound(firstJoin, joins_.end(), b);
        const auto joinsInside = static_cast<std::size_t>(beyondJoins - firstJoin);
        if (joinsInside <= kMaxJoinsTried && tryPieces(a, b, from, to, joinsInside, known)) return true;
        if (depth >= kMaxDepth || !(b - a > 0.0)) return emit(linePiece(from, to));
        // Halve at the formula's join nearest the middle where there is one, so that the halves
        // are whole spans; else in the middle, where each half has every other sample already.
        if (joinsInside > 0) {
            const double join = *(firstJoin + static_cast<std::ptrdiff_t>(joinsInside / 2));
            const PlanePoint at = curve_.pointAt(join);
            return fitStretch(a, join, from, at, depth + 1) && fitStretch(join, b, at, to, depth + 1);
        }
        const double middle = a + (b - a) / 2.0;
        if (!(middle > a && middle < b)) return emit(linePiece(from, to));
        HalfSamples first, second;
        for (std::size_t i = 0; i <= kSamples / 2; ++i) {
            first.points[i] = samples_[i];
            first.directions[i] = directions_[i];
            second.points[i] = samples_[i + kSamples / 2];
            second.directions[i] = directions_[i + kSamples / 2];
        }
        const PlanePoint at = sample(kSamples / 2);
        return fitStretch(a, middle, from, at, depth + 1, &first) && fitStretch(middle, b, at, to, depth + 1, &second);
    }

    // Fewest pieces first: a line, one arc, a biarc; the first that stays within tolerance.
    bool tryPieces(double a, double b, PlanePoint from, PlanePoint to, std::size_t joinsInside,
                   const HalfSamples* known) {
        const std::size_t count = std::max<std::size_t>(kSamples, 8 * (joinsInside + 1));
        a_ = a;
        b_ = b;
        samples_.assign(count + 1, PlanePoint{NAN, NAN});
        directions_.assign(count + 1, PlanePoint{NAN, NAN});
        if (known && count == kSamples) {
            for (std::size_t i = 0; i <= kSamples / 2; ++i) {
                samples_[2 * i] = known->points[i];
                directions_[2 * i] = known->directions[i];
            }
        }
        samples_[0] = from;
        samples_[count] = to;
        const Piece line = linePiece(from, to);
        if (follows({&line, 1})) return emit(line);
        if (auto arc = arcThrough(from, sample(count / 2), to, tolerance_); arc && follows({&*arc, 1}))
            return emit(*arc);
        const auto biarc = biarcOf(a, b, from, to);
        if (biarc && follows(*biarc)) return emit((*biarc)[0]) && emit((*biarc)[1]);
        return false;
    }

    // The curve's point i of the stretch's samples, worked out the first time it is asked for.
    PlanePoint sample(std::size_t i) {
        PlanePoint& p = samples_[i];
        if (std::isnan(p.x)) {
            const double count = static_cast<double>(samples_.size() - 1);
            curve_.pointAndTangentAt(a_ + (b_ - a_) * static_cast<double>(i) / count, p, directions_[i]);
            // A curve that gives no number here cannot be followed: the sample stays far off.
            if (!finite(p)) p = {INFINITY, INFINITY};
        }
        return p;
    }

    // Whether the samples may hide what the curve does between them: it turns by more than a
    // quarter between two neighbours, or the step from one to the next is not what the curve's
    // rates at both promise (the trapezoid rule, off by far less than the tolerance where the
    // samples are close enough for the curve, off by the whole detour where the curve nearly
    // stops and turns back between them). The stretch is then looked at closer.
    bool samplesMayHideATurn() {
        const std::size_t count = samples_.size() - 1;
        const double step = (b_ - a_) / static_cast<double>(count);
        directions_[0] = curve_.tangentAt(a_);
        directions_[count] = curve_.tangentAt(b_ - (b_ - a_) * 1e-9);
        for (std::size_t i = 0; i < count; ++i) {
            const PlanePoint d0 = directions_[i], d1 = directions_[i + 1];
            if (dot(d0, d1) < 0.0) return true;
            const PlanePoint promised = (0.5 * step) * (d0 + d1);
            if (!(length(samples_[i + 1] - samples_[i] - promised) <= tolerance_)) return true;
        }
        return false;
    }

    static double distanceTo(std::span<const Piece> pieces, PlanePoint p) {
        double nearest = INFINITY;
        for (const Piece& piece : pieces) nearest = std::min(nearest, piece.distanceTo(p));
        return nearest;
    }

    // The curve's direction leaving a towards b, or arriving at b from a; where the derivative
    // vanishes (control points on top of each other) the direction of a short chord.
    std::optional<PlanePoint> direction(double a, double b, bool leaving) const {
        const double span = b - a;
        const double at = leaving ? a : b - span * 1e-7;
        const PlanePoint tangent = curve_.tangentAt(at);
        const double size = length(tangent);
        if (std::isfinite(size) && size * span > 1e-9 * tolerance_) return (1.0 / size) * tangent;
        const PlanePoint chord = leaving ? curve_.pointAt(a + span * 1e-4) - curve_.pointAt(a)
                                         : curve_.pointAt(b) - curve_.pointAt(b - span * 1e-4);
        const double chordLength = length(chord);
        if (!(chordLength > 0.0) || !std::isfinite(chordLength)) return std::nullopt;
        return (1.0 / chordLength) * chord;
    }

    // The two arcs from `from` to `to` with the curve's directions at both ends, whose joint is
    // as far along the first direction from `from` as along the second from `to`.
    std::optional<std::array<Piece, 2>> biarcOf(double a, double b, PlanePoint from, PlanePoint to) const {
        const auto t0 = direction(a, b, true);
        const auto t1 = direction(a, b, false);
        if (!t0 || !t1) return std::nullopt;
        const PlanePoint v = to - from, t = *t0 + *t1;
        const double c = dot(v, v);
        if (c == 0.0) return std::nullopt;
        const double q = dot(v, t);
        const double s = std::sqrt(q * q + 2.0 * (1.0 - dot(*t0, *t1)) * c);
        if (!(q + s > 1e-12 * std::sqrt(c))) return std::nullopt;
        const double d = c / (q + s);
        const PlanePoint joint = 0.5 * (from + to + d * (*t0 - *t1));
        auto first = arcAlong(from, joint, *t0, true, tolerance_);
        auto second = arcAlong(joint, to, *t1, false, tolerance_);
        if (!first || !second) return std::nullopt;
        return std::array<Piece, 2>{*first, *second};
    }

    // Whether the pieces stay within tolerance of the curve's samples both ways: every sample
    // near a piece, and every point of the pieces near the line through the samples. The samples
    // are visited coarse to fine (the middle, the quarters, the eighths...), so that pieces that
    // miss the curve are turned away after a few points of it.
    bool follows(std::span<const Piece> pieces) {
        const std::size_t count = samples_.size() - 1;
        std::size_t stride = 1;
        while (stride * 2 < count) stride *= 2;
        for (; stride >= 1; stride /= 2) {
            for (std::size_t i = stride; i < count; i += 2 * stride) {
                if (!(distanceTo(pieces, sample(i)) <= tolerance_)) return false;
            }
            // Below the coarsest stride the odd multiples are the new points; at the coarsest
            // every multiple is.
            if (stride * 2 >= count) {
                for (std::size_t i = 2 * stride; i < count; i += 2 * stride) {
                    if (!(distanceTo(pieces, sample(i)) <= tolerance_)) return false;
                }
            }
        }
        if (!(distanceTo(pieces, samples_[0]) <= tolerance_ && distanceTo(pieces, samples_[count]) <= tolerance_))
            return false;
        if (samplesMayHideATurn()) return false;
        // The pieces' points come in the curve's order: the search for a near stretch of the
        // curve starts where the last point found one.
        constexpr int kPiecePoints = 8;
        std::size_t near = 0;
        for (const Piece& piece : pieces) {
            for (int i = 1; i < kPiecePoints; ++i) {
                const PlanePoint p = piece.pointAt(static_cast<double>(i) / kPiecePoints);
                bool found = false;
                for (std::size_t k = 0; k < count && !found; ++k) {
                    const std::size_t j = (near + k) % count;
                    if (distanceToSegment(p, samples_[j], samples_[j + 1]) <= tolerance_) {
                        found = true;
                        near = j;
                    }
                }
                if (!found) return false;
            }
        }
        return true;
    }

    bool emit(const Piece& piece) {
        pieces_->push_back(piece);
        return pieces_->size() <= maxPieces_;
    }

    const PlaneCurve& curve_;
    double tolerance_;
    std::size_t maxPieces_;
    std::vector<double> joins_;
    std::vector<Piece>* pieces_ = nullptr;
    // The stretch being fitted and the curve's points at equal steps along it, NaN until needed.
    double a_ = 0.0, b_ = 0.0;
    std::vector<PlanePoint> samples_;
    std::vector<PlanePoint> directions_;  // the curve's derivative at each sample
    std::size_t attempts_ = 0;
};

// Straight pieces at equal parameter steps: what a curve gets that would need too many.
std::vector<PathPiece> equalSteps(const PlaneCurve& curve, std::size_t count) {
    std::vector<PathPiece> pieces;
    const double a = curve.start(), b = curve.end();
    PlanePoint last = curve.pointAt(a);
    for (std::size_t i = 1; i <= count; ++i) {
        const PlanePoint p = curve.pointAt(a + (b - a) * static_cast<double>(i) / static_cast<double>(count));
        if (!finite(p) || (p.x == last.x && p.y == last.y)) continue;
        pieces.push_back({p, false, {}, false});
        last = p;
    }
    return pieces;
}

// The pieces as a program writes them: arcs longer than the largest sweep split into equal
// arcs of the same circle, pieces of no length left out.
std::vector<PathPiece> written(const std::vector<Piece>& pieces) {
    std::vector<PathPiece> out;
    out.reserve(pieces.size());
    for (const Piece& piece : pieces) {
        if (length(piece.to - piece.from) <= 1e-9) continue;
        if (!piece.arc) {
            out.push_back({piece.to, false, {}, false});
            continue;
        }
        const auto parts = static_cast<int>(std::ceil(std::abs(piece.sweep) / kMaxSweep - 1e-9));
        for (int i = 1; i < parts; ++i)
            out.push_back({piece.pointAt(static_cast<double>(i) / parts), true, piece.centre, piece.sweep > 0.0});
        out.push_back({piece.to, true, piece.centre, piece.sweep > 0.0});
    }
    return out;
}

}  // namespace

std::vector<PathPiece> fitArcsAndLines(const PlaneCurve& curve, double tolerance, std::size_t maxPieces) {
    const double a = curve.start(), b = curve.end();
    if (!std::isfinite(a) || !std::isfinite(b) || !(b > a) || maxPieces == 0) return {};
    if (!finite(curve.pointAt(a)) || !finite(curve.pointAt(b))) return {};
    if (!(tolerance > 0.0) || !std::isfinite(tolerance)) return equalSteps(curve, maxPieces);
    std::vector<Piece> pieces;
    ArcFitter fitter(curve, tolerance, maxPieces);
    if (!fitter.fit(pieces)) return equalSteps(curve, maxPieces);
    std::vector<PathPiece> out = written(pieces);
    // A curve that gives no number somewhere inside (the pieces' ends say so) gets the equal
    // steps, which pass over such points.
    const bool allFinite = std::all_of(out.begin(), out.end(), [](const PathPiece& piece) {
        return finite(piece.end) && (!piece.arc || finite(piece.centre));
    });
    if (out.size() > maxPieces || !allFinite) return equalSteps(curve, maxPieces);
    return out;
}

}  // namespace tornel::core

// What every path fitted to a curve must be, checked from the outside: pieces a program can
// write (finite points, arcs of one radius from end to end, at least 0.01 mm, under a half
// turn), from the curve's start to its end, and within the tolerance of a line through points of
// the curve both ways: each point of the curve near the path, each point of the path near the
// curve.
#pragma once

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>
#include <string>
#include <vector>

#include "base/numbers.h"
#include "dxf/plane_geometry.h"

namespace tornel::testing {

using core::PathPiece;
using core::PlaneCurve;
using core::PlanePoint;

inline double pointDistance(PlanePoint a, PlanePoint b) { return std::hypot(b.x - a.x, b.y - a.y); }

inline double segmentDistance(PlanePoint p, PlanePoint a, PlanePoint b) {
    const double ux = b.x - a.x, uy = b.y - a.y;
    const double squared = ux * ux + uy * uy;
    const double s = squared == 0.0 ? 0.0 : std::clamp(((p.x - a.x) * ux + (p.y - a.y) * uy) / squared, 0.0, 1.0);
    return pointDistance(p, {a.x + s * ux, a.y + s * uy});
}

inline double polylineDistance(PlanePoint p, const std::vector<PlanePoint>& line) {
    double nearest = line.empty() ? INFINITY : pointDistance(p, line.front());
    for (std::size_t i = 0; i + 1 < line.size(); ++i)
        nearest = std::min(nearest, segmentDistance(p, line[i], line[i + 1]));
    return nearest;
}

// The signed turn of an arc piece from `from`, counter-clockwise above zero, in (-2π, 2π).
inline double arcSweep(PlanePoint from, const PathPiece& piece) {
    const double a = std::atan2(from.y - piece.centre.y, from.x - piece.centre.x);
    const double b = std::atan2(piece.end.y - piece.centre.y, piece.end.x - piece.centre.x);
    double sweep = b - a;
    constexpr double kTurn = 2.0 * std::numbers::pi;
    if (piece.counterClockwise) {
        while (sweep <= 0.0) sweep += kTurn;
    } else {
        while (sweep >= 0.0) sweep -= kTurn;
    }
    return sweep;
}

// Points along the path from start, `perPiece` to each piece, its ends included.
inline std::vector<PlanePoint> pathPoints(PlanePoint start, const std::vector<PathPiece>& pieces, int perPiece = 32) {
    std::vector<PlanePoint> points{start};
    PlanePoint from = start;
    for (const PathPiece& piece : pieces) {
        const double sweep = piece.arc ? arcSweep(from, piece) : 0.0;
        const double radius = pointDistance(from, piece.centre);
        const double a = std::atan2(from.y - piece.centre.y, from.x - piece.centre.x);
        // At least every 0.05 mm, so nothing the path does hides between two of its points.
        const double pieceLength = piece.arc ? std::abs(sweep) * radius : pointDistance(from, piece.end);
        const int count = std::max(perPiece, static_cast<int>(std::min(1e6, pieceLength / 0.05)));
        for (int i = 1; i <= count; ++i) {
            const double f = static_cast<double>(i) / count;
            if (piece.arc)
                points.push_back({piece.centre.x + radius * std::cos(a + f * sweep),
                                  piece.centre.y + radius * std::sin(a + f * sweep)});
            else
                points.push_back({from.x + f * (piece.end.x - from.x), from.y + f * (piece.end.y - from.y)});
        }
        from = piece.end;
    }
    return points;
}

// The curve as a line through many of its points, close enough to stand for it at 0.01 mm:
// the same count in each span between joins, where the curve's speed may change at a stroke.
inline std::vector<PlanePoint> curvePoints(const PlaneCurve& curve, int count = 20000) {
    std::vector<double> stops{curve.start()};
    for (double join : curve.joins()) stops.push_back(join);
    stops.push_back(curve.end());
    const int perSpan = std::max(200, count / static_cast<int>(stops.size() - 1));
    std::vector<PlanePoint> points{curve.pointAt(curve.start())};
    for (std::size_t s = 0; s + 1 < stops.size(); ++s) {
        for (int i = 1; i <= perSpan; ++i)
            points.push_back(curve.pointAt(stops[s] + (stops[s + 1] - stops[s]) * i / perSpan));
    }
    return points;
}

inline std::string pointText(PlanePoint p) { return "(" + core::numberText(p.x) + ", " + core::numberText(p.y) + ")"; }

// What is wrong with pieces as pieces a program can write, or "".
inline std::string pieceFault(PlanePoint start, const std::vector<PathPiece>& pieces) {
    PlanePoint from = start;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        const PathPiece& piece = pieces[i];
        const std::string where = "piece " + std::to_string(i) + " to " + pointText(piece.end) + ": ";
        if (!std::isfinite(piece.end.x) || !std::isfinite(piece.end.y)) return where + "not finite";
        if (pointDistance(from, piece.end) == 0.0) return where + "of no length";
        if (piece.arc) {
            const double r0 = pointDistance(from, piece.centre), r1 = pointDistance(piece.end, piece.centre);
            if (!std::isfinite(r0) || !(r0 >= 0.01) || !(r0 <= 1e5)) return where + "radius " + core::numberText(r0);
            if (std::abs(r0 - r1) > 1e-9 * std::max(1.0, r0)) return where + "ends at another radius";
            if (std::abs(arcSweep(from, piece)) >= std::numbers::pi * 0.75) return where + "sweep too large";
        }
        from = piece.end;
    }
    return "";
}

// The distance from p to the nearest piece of the path from start, each piece taken whole.
inline double pathDistance(PlanePoint p, PlanePoint start, const std::vector<PathPiece>& pieces) {
    double nearest = pointDistance(p, start);
    PlanePoint from = start;
    for (const PathPiece& piece : pieces) {
        if (!piece.arc) {
            nearest = std::min(nearest, segmentDistance(p, from, piece.end));
        } else {
            // On the circle where p's direction from the centre falls within the arc, else an end.
            PathPiece toP = piece;
            toP.end = p;
            const double sweep = arcSweep(from, piece);
            const double along = arcSweep(from, toP);
            const bool within = sweep > 0.0 ? along <= sweep : along >= sweep;
            const double radius = pointDistance(from, piece.centre);
            nearest = std::min(nearest, within ? std::abs(pointDistance(p, piece.centre) - radius)
                                               : std::min(pointDistance(p, from), pointDistance(p, piece.end)));
        }
        from = piece.end;
    }
    return nearest;
}

// The largest distance from a point of `points` to the path from start.
inline double farthestFromPath(const std::vector<PlanePoint>& points, PlanePoint start,
                               const std::vector<PathPiece>& pieces) {
    double worst = 0.0;
    for (PlanePoint p : points) worst = std::max(worst, pathDistance(p, start, pieces));
    return worst;
}

// The largest distance from a point of `from` to the line through `to`, where it is below
// `near`; larger distances are only known to be at least `near`, and reported as that. Segments
// go into the cells of a grid `near` wide, so a point looks only at the cells about it.
inline double farthest(const std::vector<PlanePoint>& from, const std::vector<PlanePoint>& to, double near = 0.1) {
    if (to.size() < 2) return from.empty() ? 0.0 : polylineDistance(from.front(), to);
    auto cellOf = [near](double v) { return static_cast<long long>(std::floor(v / near)); };
    std::map<std::pair<long long, long long>, std::vector<std::size_t>> cells;
    for (std::size_t i = 0; i + 1 < to.size(); ++i) {
        const PlanePoint a = to[i], b = to[i + 1];
        for (long long cx = cellOf(std::min(a.x, b.x)); cx <= cellOf(std::max(a.x, b.x)); ++cx)
            for (long long cy = cellOf(std::min(a.y, b.y)); cy <= cellOf(std::max(a.y, b.y)); ++cy)
                cells[{cx, cy}].push_back(i);
    }
    double worst = 0.0;
    for (PlanePoint p : from) {
        double nearest = near;
        for (long long cx = cellOf(p.x) - 1; cx <= cellOf(p.x) + 1; ++cx) {
            for (long long cy = cellOf(p.y) - 1; cy <= cellOf(p.y) + 1; ++cy) {
                const auto found = cells.find({cx, cy});
                if (found == cells.end()) continue;
                for (std::size_t i : found->second) nearest = std::min(nearest, segmentDistance(p, to[i], to[i + 1]));
            }
        }
        worst = std::max(worst, nearest);
    }
    return worst;
}

}  // namespace tornel::testing

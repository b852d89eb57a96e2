#include "viewer/arc_points.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace tornel::core {

namespace {

constexpr double kTurn = 2.0 * std::numbers::pi;
// Of the radius: 1/10000 keeps a circle round at the pixel up to a radius of 5000 pixels.
constexpr double kRelativeTolerance = 1e-4;
// 10 micrometres: a pixel at 100 pixels a millimetre, far closer than a board is looked at. A
// finer chord would multiply the vertices of a program of small holes and slow every frame.
constexpr double kSmallestTolerance = 1e-2;
constexpr double kFewestChordsPerTurn = 8.0;
// A sweep within this of zero or a full turn is taken as the one the ends' numbers meant.
constexpr double kAngleSlack = 1e-12;

// Not std::hypot, which is several times slower: no coordinate comes near where the squares
// would overflow, since the reading refuses numbers beyond a kilometre's thousand-fold.
double distance(PlanePoint a, PlanePoint b) {
    const double dx = b.x - a.x, dy = b.y - a.y;
    return std::sqrt(dx * dx + dy * dy);
}

bool samePoint(PlanePoint a, PlanePoint b) { return a.x == b.x && a.y == b.y; }

}  // namespace

ArcGeometry arcFromCentreOffset(PlanePoint start, PlanePoint end, double i, double j, bool clockwise) {
    return ArcGeometry{start, end, PlanePoint{start.x + i, start.y + j}, clockwise};
}

std::optional<ArcGeometry> arcFromRadius(PlanePoint start, PlanePoint end, double radius, bool clockwise) {
    const double chord = distance(start, end);
    if (chord == 0.0 || radius == 0.0 || !std::isfinite(radius)) return std::nullopt;
    const double half = chord / 2.0;
    const double rise = std::sqrt(std::max(0.0, radius * radius - half * half));
    // The centre lies to the right of the chord for a short clockwise arc, to the left for a
    // short counter-clockwise one; the longer arc (negative radius) takes the other side.
    const double ux = (end.x - start.x) / chord, uy = (end.y - start.y) / chord;
    const double leftX = -uy, leftY = ux;
    const bool onTheLeft = clockwise == (radius < 0.0);
    const double side = onTheLeft ? rise : -rise;
    const PlanePoint middle{(start.x + end.x) / 2.0, (start.y + end.y) / 2.0};
    return ArcGeometry{start, end, PlanePoint{middle.x + side * leftX, middle.y + side * leftY}, clockwise};
}

double arcSweep(const ArcGeometry& arc) {
    if (samePoint(arc.start, arc.end)) return arc.clockwise ? -kTurn : kTurn;
    // The angle from the start's direction to the end's, from one arc tangent of their cross and
    // dot products: half the cost of the two directions' angles, on every arc of a program.
    const double sx = arc.start.x - arc.centre.x, sy = arc.start.y - arc.centre.y;
    const double ex = arc.end.x - arc.centre.x, ey = arc.end.y - arc.centre.y;
    // An end on the centre has no direction: its angle is taken as 0, as the arc tangent of it
    // gives.
    const bool endOnCentre = (sx == 0.0 && sy == 0.0) || (ex == 0.0 && ey == 0.0);
    double sweep =
        endOnCentre ? std::atan2(ey, ex) - std::atan2(sy, sx) : std::atan2(sx * ey - sy * ex, sx * ex + sy * ey);
    if (arc.clockwise) {
        if (sweep >= -kAngleSlack) sweep -= kTurn;
    } else if (sweep <= kAngleSlack) {
        sweep += kTurn;
    }
    return sweep;
}

double arcLength(const ArcGeometry& arc) {
    const double meanRadius = (distance(arc.centre, arc.start) + distance(arc.centre, arc.end)) / 2.0;
    return std::abs(arcSweep(arc)) * meanRadius;
}

double arcTolerance(double radius) { return std::max(radius * kRelativeTolerance, kSmallestTolerance); }

double appendArcPoints(const ArcGeometry& arc, std::vector<PlanePoint>& points) {
    const double startRadius = distance(arc.centre, arc.start);
    const double endRadius = distance(arc.centre, arc.end);
    const double radius = std::max(startRadius, endRadius);
    const double sweep = arcSweep(arc);
    // A chord of angle a strays r (1 - cos(a / 2)) from the arc: at most t where
    // a = 2 acos(1 - t / r), a little more than 2 sqrt(2 t / r), which is taken for it.
    const double tolerance = arcTolerance(radius);
    const double widest = tolerance >= radius ? kTurn : 2.0 * std::sqrt(2.0 * tolerance / radius);
    const double step = std::min(widest, kTurn / kFewestChordsPerTurn);
    // A sweep of NaN (a centre of NaN) or a centre on an end gives one chord, straight to the end.
    const double chords =
        std::isfinite(sweep) && std::min(startRadius, endRadius) > 0.0 ? std::ceil(std::abs(sweep) / step) : 1.0;
    const auto count = static_cast<std::size_t>(std::clamp(chords, 1.0, 1e7));
    // The direction from the centre turned one chord's angle at a time: a multiplication where
    // a sine and a cosine per point would cost more than all the rest of a program's reading.
    const double turn = sweep / static_cast<double>(count);
    const double turnCos = std::cos(turn), turnSin = std::sin(turn);
    double dirX = 0.0, dirY = 0.0;
    if (startRadius > 0.0) {
        dirX = (arc.start.x - arc.centre.x) / startRadius;
        dirY = (arc.start.y - arc.centre.y) / startRadius;
    }
    for (std::size_t k = 1; k < count; ++k) {
        const double nextX = dirX * turnCos - dirY * turnSin;
        dirY = dirX * turnSin + dirY * turnCos;
        dirX = nextX;
        const double t = static_cast<double>(k) / static_cast<double>(count);
        const double r = startRadius + (endRadius - startRadius) * t;
        points.push_back(PlanePoint{arc.centre.x + r * dirX, arc.centre.y + r * dirY});
    }
    points.push_back(arc.end);
    return std::isfinite(sweep) ? std::abs(sweep) * (startRadius + endRadius) / 2.0 : distance(arc.start, arc.end);
}

}  // namespace tornel::core

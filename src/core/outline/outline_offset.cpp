#include "outline/outline_offset.h"

#include <clipper.hpp>

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

#include "outline/outline_geometry.h"
#include "outline/outline_reach.h"
#include "outline/outline_simplify.h"

namespace tornel::core {
namespace {

// Clipper works in whole numbers: ten-thousandths of a millimetre, ten times finer than the
// programs write.
constexpr double kUnitsPerMillimetre = 10000.0;
// An edge the tool comes this close to beyond its radius still counts as cut: the chords of the
// round corners and the rounding to whole units stay well inside it.
constexpr double kReachTolerance = 0.01;
// Points of the outline closer than this to the line through their neighbours are left out before
// offsetting: half the thousandth the programs write.
constexpr double kSimplifyTolerance = 0.0005;

ClipperLib::Path toClipper(const OutlinePath& outline) {
    ClipperLib::Path path;
    path.reserve(outline.size());
    // The last point repeats the first: Clipper closes a polygon itself.
    for (std::size_t k = 0; k + 1 < outline.size(); ++k) {
        const ClipperLib::IntPoint point(std::llround(outline[k].x * kUnitsPerMillimetre),
                                         std::llround(outline[k].y * kUnitsPerMillimetre));
        if (path.empty() || !(path.back() == point)) path.push_back(point);
    }
    return path;
}

OutlinePath fromClipper(const ClipperLib::Path& path, bool reversed) {
    OutlinePath outline;
    outline.reserve(path.size() + 1);
    for (const ClipperLib::IntPoint& point : path)
        outline.push_back(
            {static_cast<double>(point.X) / kUnitsPerMillimetre, static_cast<double>(point.Y) / kUnitsPerMillimetre});
    if (reversed) std::reverse(outline.begin(), outline.end());
    return outline;
}

// The point of a closed path (not repeating its first) nearest to target: the path turned to
// start there, a new corner where it falls inside an edge, and closed again.
struct NearestPoint {
    std::size_t edge = 0;  // the edge from corner edge to corner edge + 1
    OutlinePoint point;
    double squaredDistance = std::numeric_limits<double>::infinity();
};

NearestPoint nearestPointOn(const OutlinePath& path, OutlinePoint target) {
    NearestPoint nearest;
    for (std::size_t k = 0; k < path.size(); ++k) {
        const OutlinePoint p = nearestPointOnSegment(target, path[k], path[(k + 1) % path.size()]);
        const double d = squaredDistance(p, target);
        if (d < nearest.squaredDistance) nearest = {k, p, d};
    }
    return nearest;
}

OutlinePath startingAt(const OutlinePath& path, const NearestPoint& start) {
    OutlinePath turned;
    turned.reserve(path.size() + 2);
    turned.push_back(start.point);
    for (std::size_t k = 1; k <= path.size(); ++k) {
        const OutlinePoint& corner = path[(start.edge + k) % path.size()];
        if (!(corner == turned.back())) turned.push_back(corner);
    }
    if (!(turned.back() == start.point)) turned.push_back(start.point);
    return turned;
}

}  // namespace

OutlineOffset offsetOutlineToTheRight(const OutlinePath& outline, double toolDiameter) {
    if (!isClosedOutline(outline)) throw std::invalid_argument("an outline to offset must be closed");
    if (!(toolDiameter > 0)) throw std::invalid_argument("a tool to offset an outline by needs a diameter");
    const double radius = toolDiameter / 2;

    const ClipperLib::Path polygon = toClipper(simplifiedOutline(outline, kSimplifyTolerance));
    // Clipper offsets every closed polygon as one running counter-clockwise; the right of a
    // counter-clockwise outline is its outside, of a clockwise one its inside.
    const bool counterClockwise = ClipperLib::Orientation(polygon);
    ClipperLib::ClipperOffset offsetter;
    offsetter.ArcTolerance = kChordDeviation * kUnitsPerMillimetre;
    offsetter.AddPath(polygon, ClipperLib::jtRound, ClipperLib::etClosedPolygon);
    ClipperLib::Paths solution;
    offsetter.Execute(solution, (counterClockwise ? radius : -radius) * kUnitsPerMillimetre);

    std::vector<OutlinePath> paths;
    for (const ClipperLib::Path& path : solution) {
        // A hole in the grown outline is a pocket whose mouth is narrower than the tool: the tool
        // cannot get there without cutting through the board.
        if (!ClipperLib::Orientation(path) || path.size() < 3) continue;
        paths.push_back(fromClipper(path, !counterClockwise));
    }

    // Each path starts at its point nearest to the outline's start, the one that comes nearest
    // first.
    std::vector<NearestPoint> starts;
    for (const OutlinePath& path : paths) starts.push_back(nearestPointOn(path, outline.front()));
    std::vector<std::size_t> order(paths.size());
    for (std::size_t k = 0; k < order.size(); ++k) order[k] = k;
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        return starts[a].squaredDistance < starts[b].squaredDistance;
    });

    OutlineOffset offset;
    for (std::size_t k : order) offset.paths.push_back(startingAt(paths[k], starts[k]));
    offset.unreachedStretches = countUnreachedStretches(outline, offset.paths, radius + kReachTolerance);
    return offset;
}

}  // namespace tornel::core

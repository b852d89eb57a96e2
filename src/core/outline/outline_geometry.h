// The one piece of plane geometry the outline code shares: the point of a segment nearest to
// another point.
#pragma once

#include <algorithm>

#include "outline/outline_path.h"

namespace tornel::core {

inline double squaredDistance(OutlinePoint a, OutlinePoint b) {
    return (a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y);
}

// The point of the segment from a to b nearest to p (a itself for a segment of no length).
inline OutlinePoint nearestPointOnSegment(OutlinePoint p, OutlinePoint a, OutlinePoint b) {
    const double dx = b.x - a.x, dy = b.y - a.y, lengthSquared = dx * dx + dy * dy;
    const double t =
        lengthSquared > 0 ? std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / lengthSquared, 0.0, 1.0) : 0.0;
    return {a.x + t * dx, a.y + t * dy};
}

}  // namespace tornel::core

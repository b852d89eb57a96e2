#include "outline/outline_reach.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>

#include "outline/outline_geometry.h"

namespace tornel::core {
namespace {

struct Segment {
    OutlinePoint a, b;
};

double squaredDistanceToSegment(OutlinePoint p, const Segment& s) {
    return squaredDistance(p, nearestPointOnSegment(p, s.a, s.b));
}

double cross(OutlinePoint o, OutlinePoint a, OutlinePoint b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

bool segmentsCross(const Segment& s, const Segment& t) {
    const double d1 = cross(s.a, s.b, t.a), d2 = cross(s.a, s.b, t.b);
    const double d3 = cross(t.a, t.b, s.a), d4 = cross(t.a, t.b, s.b);
    return ((d1 > 0) != (d2 > 0)) && ((d3 > 0) != (d4 > 0)) && d1 != 0 && d2 != 0 && d3 != 0 && d4 != 0;
}

bool withinReach(const Segment& s, const Segment& t, double reachSquared) {
    if (segmentsCross(s, t)) return true;
    return squaredDistanceToSegment(s.a, t) <= reachSquared || squaredDistanceToSegment(s.b, t) <= reachSquared ||
           squaredDistanceToSegment(t.a, s) <= reachSquared || squaredDistanceToSegment(t.b, s) <= reachSquared;
}

// The tool path's segments filed by square cells of the reach: a segment is filed in the cell of
// every point taken along it at half a cell's step, so a point within reach of it lies at most two
// cells away from one of those cells.
class SegmentGrid {
public:
    SegmentGrid(const std::vector<Segment>& segments, double cell) : segments_(segments), cell_(cell) {
        for (std::uint32_t k = 0; k < segments.size(); ++k)
            forEachSample(segments[k], [&](OutlinePoint p) { filed_.push_back({keyOf(cellOf(p.x), cellOf(p.y)), k}); });
        std::sort(filed_.begin(), filed_.end());
        filed_.erase(std::unique(filed_.begin(), filed_.end()), filed_.end());
    }

    // Whether any segment lies within reach of the edge; the segment that did, in found.
    bool anyWithinReach(const Segment& edge, double reachSquared, std::size_t& found) const {
        bool hit = false;
        forEachSample(edge, [&](OutlinePoint p) {
            if (hit) return;
            const std::int64_t cx = cellOf(p.x), cy = cellOf(p.y);
            for (int ring = 0; ring <= 2 && !hit; ++ring)
                for (std::int64_t ix = cx - ring; ix <= cx + ring && !hit; ++ix)
                    for (std::int64_t iy = cy - ring; iy <= cy + ring && !hit; ++iy) {
                        if (std::max(std::abs(ix - cx), std::abs(iy - cy)) != ring) continue;
                        hit = anyInCell(keyOf(ix, iy), edge, reachSquared, found);
                    }
        });
        return hit;
    }

private:
    template <typename Visit>
    void forEachSample(const Segment& s, Visit visit) const {
        const double length = std::hypot(s.b.x - s.a.x, s.b.y - s.a.y);
        const auto steps = static_cast<std::int64_t>(std::ceil(length / (cell_ / 2)));
        for (std::int64_t k = 0; k <= steps; ++k) {
            const double t = steps == 0 ? 0.0 : static_cast<double>(k) / static_cast<double>(steps);
            visit(OutlinePoint{s.a.x + t * (s.b.x - s.a.x), s.a.y + t * (s.b.y - s.a.y)});
        }
    }

    bool anyInCell(std::uint64_t key, const Segment& edge, double reachSquared, std::size_t& found) const {
        auto it = std::lower_bound(filed_.begin(), filed_.end(), std::pair<std::uint64_t, std::uint32_t>{key, 0});
        for (; it != filed_.end() && it->first == key; ++it)
            if (withinReach(edge, segments_[it->second], reachSquared)) {
                found = it->second;
                return true;
            }
        return false;
    }

    std::int64_t cellOf(double v) const { return static_cast<std::int64_t>(std::floor(v / cell_)); }
    static std::uint64_t keyOf(std::int64_t ix, std::int64_t iy) {
        return (static_cast<std::uint64_t>(ix) << 32) ^ (static_cast<std::uint64_t>(iy) & 0xffffffffu);
    }

    const std::vector<Segment>& segments_;
    double cell_;
    std::vector<std::pair<std::uint64_t, std::uint32_t>> filed_;
};

}  // namespace

std::size_t countUnreachedStretches(const OutlinePath& outline, const std::vector<OutlinePath>& paths, double reach) {
    std::vector<Segment> segments;
    for (const OutlinePath& path : paths)
        for (std::size_t k = 1; k < path.size(); ++k) segments.push_back({path[k - 1], path[k]});
    if (outline.size() < 2) return 0;
    if (segments.empty()) return 1;

    const SegmentGrid grid(segments, reach);
    const double reachSquared = reach * reach;
    // Neighbouring edges are mostly touched by neighbouring segments: the segment that touched the
    // last edge and the few after it are tried before the grid.
    std::size_t last = 0;
    auto touched = [&](const Segment& edge) {
        for (std::size_t k = last > 2 ? last - 2 : 0; k < std::min(segments.size(), last + 8); ++k)
            if (withinReach(edge, segments[k], reachSquared)) {
                last = k;
                return true;
            }
        return grid.anyWithinReach(edge, reachSquared, last);
    };

    const std::size_t edges = outline.size() - 1;
    std::vector<bool> reached(edges);
    for (std::size_t k = 0; k < edges; ++k) reached[k] = touched({outline[k], outline[k + 1]});
    // A stretch begins at an unreached edge whose predecessor (around the closed outline) was reached.
    std::size_t stretches = 0;
    for (std::size_t k = 0; k < edges; ++k)
        if (!reached[k] && reached[(k + edges - 1) % edges]) ++stretches;
    if (stretches == 0 && std::find(reached.begin(), reached.end(), false) != reached.end()) stretches = 1;
    return stretches;
}

}  // namespace tornel::core

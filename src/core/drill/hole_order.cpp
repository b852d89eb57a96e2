#include "drill/hole_order.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace tornel::core {
namespace {

// Moves that shorten the path by less than this (millimetres) are rounding, not progress.
constexpr double kLeastGain = 1e-9;
// Neighbours each hole keeps for the moves: enough for the short order to come within a few
// percent of the exhaustive one, few enough that a pass stays linear.
constexpr std::uint32_t kNeighbours = 10;
// The longest segment Or-opt moves elsewhere.
constexpr int kLongestSegment = 3;

// Holes binned in square cells for nearest-hole searches, about perCell to a cell.
class HoleGrid {
public:
    HoleGrid(std::span<const HolePoint> points, std::span<const std::uint32_t> ids, double perCell) : points_(points) {
        double maxX = -std::numeric_limits<double>::infinity(), maxY = maxX;
        minX_ = std::numeric_limits<double>::infinity();
        minY_ = minX_;
        for (std::uint32_t id : ids) {
            minX_ = std::min(minX_, points[id].x);
            minY_ = std::min(minY_, points[id].y);
            maxX = std::max(maxX, points[id].x);
            maxY = std::max(maxY, points[id].y);
        }
        const double width = maxX - minX_, height = maxY - minY_;
        const double wantedCells = std::max(1.0, static_cast<double>(ids.size()) / perCell);
        // A row of holes has no area: its cells are then cut along its length.
        cell_ = std::max(std::sqrt(width * height / wantedCells), std::max(width, height) / wantedCells);
        if (!(cell_ > 0)) cell_ = 1;
        columns_ = static_cast<int>(width / cell_) + 1;
        rows_ = static_cast<int>(height / cell_) + 1;
        const std::size_t cells = static_cast<std::size_t>(columns_) * static_cast<std::size_t>(rows_);
        cellStart_.assign(cells + 1, 0);
        for (std::uint32_t id : ids) ++cellStart_[cellOf(points[id]) + 1];
        for (std::size_t c = 0; c < cells; ++c) cellStart_[c + 1] += cellStart_[c];
        cellCount_.assign(cells, 0);
        items_.resize(ids.size());
        slot_.assign(points.size(), 0);
        for (std::uint32_t id : ids) {
            const std::size_t c = cellOf(points[id]);
            const std::uint32_t at = cellStart_[c] + cellCount_[c]++;
            items_[at] = id;
            slot_[id] = at;
        }
        live_ = ids.size();
    }

    // Takes a hole out of later searches.
    void remove(std::uint32_t id) {
        const std::size_t c = cellOf(points_[id]);
        const std::uint32_t last = cellStart_[c] + --cellCount_[c];
        const std::uint32_t moved = items_[last];
        items_[slot_[id]] = moved;
        slot_[moved] = slot_[id];
        items_[last] = id;
        slot_[id] = last;
        --live_;
    }

    // Calls visit(id, distance) for holes in rings of cells around from, nearest rings first,
    // until no hole farther out can be nearer than bound() says it still needs.
    template <class Visit, class Bound>
    void search(HolePoint from, Visit&& visit, Bound&& bound) const {
        if (live_ == 0) return;
        const int cx = std::clamp(static_cast<int>(std::floor((from.x - minX_) / cell_)), 0, columns_ - 1);
        const int cy = std::clamp(static_cast<int>(std::floor((from.y - minY_) / cell_)), 0, rows_ - 1);
        const int lastRing = std::max({cx, columns_ - 1 - cx, cy, rows_ - 1 - cy});
        for (int ring = 0; ring <= lastRing; ++ring) {
            // A hole in this ring is at least ring - 1 whole cells away.
            if (ring > 0 && (ring - 1) * cell_ > bound()) return;
            for (int y = cy - ring; y <= cy + ring; ++y) {
                if (y < 0 || y >= rows_) continue;
                const bool edgeRow = y == cy - ring || y == cy + ring;
                const int step = edgeRow ? 1 : 2 * ring;
                for (int x = cx - ring; x <= cx + ring; x += std::max(step, 1)) {
                    if (x < 0 || x >= columns_) continue;
                    const std::size_t c = static_cast<std::size_t>(y) * columns_ + x;
                    for (std::uint32_t k = cellStart_[c], end = k + cellCount_[c]; k < end; ++k)
                        visit(items_[k], rapidDistance(from, points_[items_[k]]));
                }
            }
        }
    }

private:
    std::size_t cellOf(HolePoint p) const {
        const int x = std::min(static_cast<int>((p.x - minX_) / cell_), columns_ - 1);
        const int y = std::min(static_cast<int>((p.y - minY_) / cell_), rows_ - 1);
        return static_cast<std::size_t>(y) * columns_ + x;
    }

    std::span<const HolePoint> points_;
    double minX_ = 0, minY_ = 0, cell_ = 1;
    int columns_ = 1, rows_ = 1;
    std::vector<std::uint32_t> cellStart_, cellCount_, items_, slot_;
    std::size_t live_ = 0;
};

// The path from the machine's place through the holes, kept as a cycle so that 2-opt may reverse
// whichever side is shorter: node 0 is the start, 1..n the holes, n + 1 the path's end, as far
// from everything as nothing. The edge from the end back to the start is never removed, so the
// cycle is always the path closed by that edge.
class HoleCycle {
public:
    HoleCycle(HolePoint start, std::span<const HolePoint> holes) : end_(static_cast<std::uint32_t>(holes.size() + 1)) {
        points_.reserve(holes.size() + 2);
        points_.push_back(start);
        points_.insert(points_.end(), holes.begin(), holes.end());
        points_.push_back(start);
    }

    std::uint32_t nodeCount() const { return end_ + 1; }
    std::uint32_t endNode() const { return end_; }
    std::span<const HolePoint> points() const { return points_; }

    double distance(std::uint32_t a, std::uint32_t b) const {
        if (a == end_ || b == end_) return 0;
        return rapidDistance(points_[a], points_[b]);
    }

    // The cycle in the given order of holes (node numbers), closed by the end.
    void setPath(const std::vector<std::uint32_t>& holeNodes) {
        tour_.clear();
        tour_.push_back(0);
        tour_.insert(tour_.end(), holeNodes.begin(), holeNodes.end());
        tour_.push_back(end_);
        position_.assign(tour_.size(), 0);
        for (std::uint32_t i = 0; i < tour_.size(); ++i) position_[tour_[i]] = i;
    }

    std::uint32_t next(std::uint32_t node) const {
        const std::uint32_t at = position_[node] + 1;
        return tour_[at == tour_.size() ? 0 : at];
    }
    std::uint32_t previous(std::uint32_t node) const {
        const std::uint32_t at = position_[node];
        return tour_[at == 0 ? tour_.size() - 1 : at - 1];
    }

    bool isFixed(std::uint32_t a, std::uint32_t b) const { return (a == 0 && b == end_) || (a == end_ && b == 0); }

    // Removes a -> next(a) and b -> next(b), adds a - b and next(a) - next(b).
    void twoOpt(std::uint32_t a, std::uint32_t b) { reverse(position_[next(a)], position_[b]); }

    // Removes the edges u1 - v1 and u2 - v2, which run the same way round the cycle, and adds
    // u1 - u2 and v1 - v2, whichever way round the cycle now runs.
    void exchange(std::uint32_t u1, std::uint32_t v1, std::uint32_t u2, std::uint32_t v2) {
        if (next(u1) == v1)
            twoOpt(u1, u2);
        else
            twoOpt(v1, v2);
    }

    // The hole indices from the start to the end.
    std::vector<std::size_t> holeOrder() const {
        std::vector<std::size_t> order;
        order.reserve(end_ - 1);
        const bool forward = next(0) != end_;
        for (std::uint32_t node = forward ? next(0) : previous(0); node != end_;
             node = forward ? next(node) : previous(node))
            order.push_back(node - 1);
        return order;
    }

private:
    // Reverses the positions from i forward to j, or the rest of the cycle where that is shorter:
    // both give the same cycle.
    void reverse(std::uint32_t i, std::uint32_t j) {
        const std::uint32_t n = static_cast<std::uint32_t>(tour_.size());
        std::uint32_t length = (j + n - i) % n + 1;
        if (2 * length > n) {
            std::swap(i, j);
            i = (i + 1) % n;
            j = (j + n - 1) % n;
            length = n - length;
        }
        for (std::uint32_t k = 0; k < length / 2; ++k) {
            const std::uint32_t a = tour_[i], b = tour_[j];
            tour_[i] = b;
            position_[b] = i;
            tour_[j] = a;
            position_[a] = j;
            i = i + 1 == n ? 0 : i + 1;
            j = j == 0 ? n - 1 : j - 1;
        }
    }

    std::uint32_t end_;
    std::vector<HolePoint> points_;
    std::vector<std::uint32_t> tour_, position_;
};

// Nearest neighbour from the start: the next hole is always the nearest one not yet drilled.
std::vector<std::uint32_t> nearestNeighbourPath(const HoleCycle& cycle) {
    const std::uint32_t holes = cycle.endNode() - 1;
    std::vector<std::uint32_t> ids(holes);
    for (std::uint32_t i = 0; i < holes; ++i) ids[i] = i + 1;
    HoleGrid grid(cycle.points(), ids, 2);
    std::vector<std::uint32_t> path;
    path.reserve(holes);
    HolePoint at = cycle.points()[0];
    for (std::uint32_t k = 0; k < holes; ++k) {
        std::uint32_t best = 0;
        double bestDistance = std::numeric_limits<double>::infinity();
        grid.search(
            at,
            [&](std::uint32_t id, double d) {
                if (d < bestDistance || (d == bestDistance && id < best)) {
                    bestDistance = d;
                    best = id;
                }
            },
            [&] { return bestDistance; });
        grid.remove(best);
        path.push_back(best);
        at = cycle.points()[best];
    }
    return path;
}

// The nearest few holes of the start and of each hole, nearest first, in one block; none at
// all stands for every hole.
class NearestHoles {
public:
    NearestHoles() = default;
    NearestHoles(const HoleCycle& cycle, std::uint32_t count) : count_(count) {
        const std::uint32_t holes = cycle.endNode() - 1;
        std::vector<std::uint32_t> ids(holes);
        for (std::uint32_t i = 0; i < holes; ++i) ids[i] = i + 1;
        HoleGrid grid(cycle.points(), ids, count / 2.0);
        ids_.resize(static_cast<std::size_t>(holes + 1) * count);
        found_.assign(holes + 1, 0);
        std::vector<std::pair<double, std::uint32_t>> found;
        for (std::uint32_t id = 0; id <= holes; ++id) {
            found.clear();
            auto worst = [&] {
                return found.size() < count ? std::numeric_limits<double>::infinity() : found.back().first;
            };
            grid.search(
                cycle.points()[id],
                [&](std::uint32_t other, double d) {
                    if (other == id || d >= worst()) return;
                    const std::pair<double, std::uint32_t> entry{d, other};
                    found.insert(std::upper_bound(found.begin(), found.end(), entry), entry);
                    if (found.size() > count) found.pop_back();
                },
                worst);
            for (std::size_t k = 0; k < found.size(); ++k)
                ids_[static_cast<std::size_t>(id) * count + k] = found[k].second;
            found_[id] = static_cast<std::uint8_t>(found.size());
        }
    }

    bool everyHole() const { return count_ == 0; }
    std::span<const std::uint32_t> of(std::uint32_t node) const {
        return {ids_.data() + static_cast<std::size_t>(node) * count_, found_[node]};
    }

private:
    std::uint32_t count_ = 0;
    std::vector<std::uint32_t> ids_;
    std::vector<std::uint8_t> found_;
};

// 2-opt and Or-opt moves between each node and its candidates, each node looked at again once
// an edge at it changed, until no move shortens the path. The candidates are each node's nearest
// holes, or, with no lists given, every hole.
class PathImprover {
public:
    PathImprover(HoleCycle& cycle, NearestHoles nearest) : cycle_(cycle), nearest_(std::move(nearest)) {}

    void run() {
        const std::uint32_t n = cycle_.nodeCount();
        queued_.assign(n, true);
        for (std::uint32_t node = 0; node < n; ++node) queue_.push_back(node);
        for (std::size_t head = 0; head < queue_.size(); ++head) {
            const std::uint32_t node = queue_[head];
            queued_[node] = false;
            // A node that gained is looked at again after the others the move touched.
            if (improveTwoOpt(node) || improveOrOpt(node)) wake(node);
            // The queue is drained from the front; its used part is dropped now and then.
            if (head > n && head * 2 > queue_.size()) {
                queue_.erase(queue_.begin(), queue_.begin() + static_cast<std::ptrdiff_t>(head) + 1);
                head = static_cast<std::size_t>(-1);
            }
        }
    }

private:
    double d(std::uint32_t a, std::uint32_t b) const { return cycle_.distance(a, b); }

    void wake(std::uint32_t node) {
        if (queued_[node]) return;
        queued_[node] = true;
        queue_.push_back(node);
    }

    // Calls move(c) for the candidates c nearer to a than bound, the path's end first (any hole
    // may become the last), until move returns true; returns whether one did.
    template <class Move>
    bool anyCandidate(std::uint32_t a, double bound, Move&& move) const {
        // The end is a segment's end only where the segment runs round it: it has no nearest.
        if (a == cycle_.endNode()) return false;
        if (move(cycle_.endNode())) return true;
        if (nearest_.everyHole()) {
            for (std::uint32_t c = 1; c < cycle_.endNode(); ++c)
                if (c != a && d(a, c) < bound && move(c)) return true;
            return false;
        }
        for (std::uint32_t c : nearest_.of(a)) {
            if (d(a, c) >= bound) return false;
            if (move(c)) return true;
        }
        return false;
    }

    bool improveTwoOpt(std::uint32_t a) {
        if (a == cycle_.endNode()) return false;
        for (const bool forward : {true, false}) {
            const std::uint32_t na = forward ? cycle_.next(a) : cycle_.previous(a);
            if (cycle_.isFixed(a, na)) continue;
            const double removedAtA = d(a, na);
            const bool moved = anyCandidate(a, removedAtA, [&](std::uint32_t c) {
                const std::uint32_t nc = forward ? cycle_.next(c) : cycle_.previous(c);
                if (c == na || nc == a || cycle_.isFixed(c, nc)) return false;
                if (d(a, c) + d(na, nc) - removedAtA - d(c, nc) >= -kLeastGain) return false;
                if (forward)
                    cycle_.twoOpt(a, c);
                else
                    cycle_.twoOpt(nc, na);
                for (std::uint32_t touched : {a, na, c, nc}) wake(touched);
                return true;
            });
            if (moved) return true;
        }
        return false;
    }

    // Moves a segment of up to three nodes that starts or ends at a next to one of its
    // candidates, the segment either way round.
    bool improveOrOpt(std::uint32_t a) {
        if (a == 0 || a == cycle_.endNode()) return false;
        for (int length = 1; length <= kLongestSegment; ++length) {
            for (const bool aFirst : {true, false}) {
                if (length == 1 && !aFirst) break;
                // s1 .. s2 in the cycle's direction, between p and nx.
                std::uint32_t s1 = a, s2 = a;
                for (int k = 1; k < length; ++k) {
                    if (aFirst)
                        s2 = cycle_.next(s2);
                    else
                        s1 = cycle_.previous(s1);
                }
                if (tryMoveSegment(s1, s2, length)) return true;
            }
        }
        return false;
    }

    bool tryMoveSegment(std::uint32_t s1, std::uint32_t s2, int length) {
        const std::uint32_t p = cycle_.previous(s1), nx = cycle_.next(s2);
        if (p == s2 || nx == s1 || p == nx) return false;  // the segment is (nearly) all of the cycle
        if (cycle_.isFixed(p, s1) || cycle_.isFixed(s2, nx)) return false;
        auto inSegment = [&](std::uint32_t node) {
            std::uint32_t k = s1;
            for (int counted = 0; counted < length; ++counted, k = cycle_.next(k))
                if (k == node) return true;
            return false;
        };
        const double removedAround = d(p, s1) + d(s2, nx) - d(p, nx);
        if (removedAround <= kLeastGain) return false;
        for (const std::uint32_t end : {s1, s2}) {
            const bool moved = anyCandidate(end, removedAround, [&](std::uint32_t c) {
                for (const bool after : {true, false}) {
                    // The edge u -> w the segment goes into.
                    const std::uint32_t u = after ? c : cycle_.previous(c);
                    const std::uint32_t w = after ? cycle_.next(c) : c;
                    if (u == nx || w == p || inSegment(u) || inSegment(w) || cycle_.isFixed(u, w)) continue;
                    const double reversedGain = removedAround + d(u, w) - d(u, s2) - d(s1, w);
                    const double keptGain = removedAround + d(u, w) - d(u, s1) - d(s2, w);
                    if (std::max(reversedGain, keptGain) <= kLeastGain) continue;
                    cycle_.exchange(p, s1, u, w);
                    cycle_.exchange(p, u, nx, s2);
                    if (keptGain > reversedGain) cycle_.exchange(u, s2, s1, w);
                    for (std::uint32_t touched : {p, nx, s1, s2, u, w}) wake(touched);
                    return true;
                }
                return false;
            });
            if (moved) return true;
        }
        return false;
    }

    HoleCycle& cycle_;
    NearestHoles nearest_;
    std::vector<std::uint32_t> queue_;
    std::vector<bool> queued_;
};

std::vector<std::size_t> improvedOrder(HolePoint start, std::span<const HolePoint> holes,
                                       std::uint32_t neighbourCount) {
    if (holes.size() < 2) {
        std::vector<std::size_t> order(holes.size());
        for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
        return order;
    }
    // The holes are numbered anew along the nearest neighbour path: holes near each other in the
    // path are near each other in memory, which the moves, all among neighbours, read again and
    // again.
    const std::vector<std::uint32_t> nearestPath = nearestNeighbourPath(HoleCycle(start, holes));
    std::vector<HolePoint> alongPath(holes.size());
    std::vector<std::uint32_t> nodes(holes.size());
    for (std::size_t k = 0; k < holes.size(); ++k) {
        alongPath[k] = holes[nearestPath[k] - 1];
        nodes[k] = static_cast<std::uint32_t>(k + 1);
    }
    HoleCycle cycle(start, alongPath);
    cycle.setPath(nodes);
    PathImprover(cycle, neighbourCount == 0 ? NearestHoles() : NearestHoles(cycle, neighbourCount)).run();
    std::vector<std::size_t> order = cycle.holeOrder();
    for (std::size_t& index : order) index = nearestPath[index] - 1;
    return order;
}

}  // namespace

double rapidDistance(HolePoint a, HolePoint b) { return std::max(std::fabs(a.x - b.x), std::fabs(a.y - b.y)); }

double rapidTravel(HolePoint start, std::span<const HolePoint> holes, std::span<const std::size_t> order) {
    double travel = 0;
    HolePoint at = start;
    for (std::size_t index : order) {
        travel += rapidDistance(at, holes[index]);
        at = holes[index];
    }
    return travel;
}

std::vector<std::size_t> shortHoleOrder(HolePoint start, std::span<const HolePoint> holes) {
    return improvedOrder(start, holes, kNeighbours);
}

std::vector<std::size_t> exhaustiveHoleOrder(HolePoint start, std::span<const HolePoint> holes) {
    return improvedOrder(start, holes, 0);
}

}  // namespace tornel::core

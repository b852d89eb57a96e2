#include "outline/outline_simplify.h"

#include <cstddef>
#include <utility>
#include <vector>

#include "outline/outline_geometry.h"

namespace tornel::core {
namespace {

// Marks the points of [first, last] to keep: the farthest from the line first-last where it
// strays more than tolerance, then the same on both sides of it. A stack rather than recursion:
// an outline of a million points must not run out of stack.
void keepStrayingPoints(const OutlinePath& outline, std::size_t first, std::size_t last, double tolerance,
                        std::vector<bool>& kept) {
    std::vector<std::pair<std::size_t, std::size_t>> stretches{{first, last}};
    while (!stretches.empty()) {
        const auto [from, to] = stretches.back();
        stretches.pop_back();
        double farthest = tolerance * tolerance;
        std::size_t at = from;
        for (std::size_t k = from + 1; k < to; ++k) {
            const double d = squaredDistance(outline[k], nearestPointOnSegment(outline[k], outline[from], outline[to]));
            if (d > farthest) {
                farthest = d;
                at = k;
            }
        }
        if (at == from) continue;
        kept[at] = true;
        stretches.push_back({from, at});
        stretches.push_back({at, to});
    }
}

}  // namespace

OutlinePath simplifiedOutline(const OutlinePath& outline, double tolerance) {
    const std::size_t last = outline.size() - 1;  // the first point again
    // The point farthest from the start splits the closed outline into two open stretches.
    std::size_t middle = 1;
    double farthest = -1;
    for (std::size_t k = 1; k < last; ++k) {
        const double d = squaredDistance(outline[k], outline[0]);
        if (d > farthest) {
            farthest = d;
            middle = k;
        }
    }
    std::vector<bool> kept(outline.size(), false);
    kept[0] = kept[middle] = kept[last] = true;
    keepStrayingPoints(outline, 0, middle, tolerance, kept);
    keepStrayingPoints(outline, middle, last, tolerance, kept);
    OutlinePath simplified;
    for (std::size_t k = 0; k < outline.size(); ++k)
        if (kept[k]) simplified.push_back(outline[k]);
    return simplified;
}

}  // namespace tornel::core

// The board outline offset by the tool's radius, for controllers without cutter radius
// compensation: an outline of 100 000 points (a board's edge with a rippled, partly concave
// contour). The whole plot program of such outlines is measured with the other plot programs.
#include <benchmark/benchmark.h>

#include <cmath>
#include "outline/outline_offset.h"

namespace {

using namespace tornel::core;

constexpr int kOutlinePoints = 100000;

// A round board of 100 mm with a ripple of 1 mm, 40 waves around: convex and concave in turn.
OutlinePoint rippledPoint(int k) {
    const double angle = 2 * M_PI * k / kOutlinePoints;
    const double radius = 50 + std::sin(40 * angle);
    return {60 + radius * std::cos(angle), 60 + radius * std::sin(angle)};
}

OutlinePath rippledOutline() {
    OutlinePath outline;
    for (int k = 0; k <= kOutlinePoints; ++k) outline.push_back(rippledPoint(k % kOutlinePoints));
    return outline;
}

void BM_OffsetOutline100kPoints(benchmark::State& state) {
    const OutlinePath outline = rippledOutline();
    for (auto _ : state) {
        const OutlineOffset offset = offsetOutlineToTheRight(outline, 2);
        benchmark::DoNotOptimize(offset.paths.data());
        state.counters["path points"] = static_cast<double>(offset.paths.empty() ? 0 : offset.paths[0].size());
    }
}
BENCHMARK(BM_OffsetOutline100kPoints)->Unit(benchmark::kMillisecond);

}  // namespace

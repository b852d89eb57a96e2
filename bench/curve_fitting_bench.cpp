// Curves a drawing holds in thousands, fitted with arcs and lines at the default 0.01 mm: cubic
// splines of eight control points as CAD programs draw free-form outlines, and whole ellipses.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <optional>
#include <vector>

#include "bench_scatter.h"
#include "dxf/ellipse_curve.h"
#include "dxf/spline_curve.h"

namespace {

using namespace tornel::core;

// Each benchmark fits this many curves; the tolerance goes to every fitArcsAndLines call.
constexpr int kCurves = 10000;
constexpr double kTolerance = 0.01;

using tornel::bench::Scatter;

// Splines wandering some 80 mm across the board, control points 5 to 15 mm apart.
std::vector<SplineCurve> freeFormSplines(int count) {
    Scatter scatter;
    // Twelve knots for eight control points of degree 3, the ends repeated four times, so each
    // spline starts at its first control point and ends at its last.
    const std::vector<double> knots{0, 0, 0, 0, 0.2, 0.4, 0.6, 0.8, 1, 1, 1, 1};
    std::vector<SplineCurve> splines;
    splines.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        std::vector<PlanePoint> points;
        PlanePoint at{scatter.next() * 200, scatter.next() * 200};
        for (int j = 0; j < 8; ++j) {
            points.push_back(at);
            // Each next point lies 5 to 15 mm further in x and within 10 mm either way in y;
            // Scatter restarts at the same state, so every run gets the same splines.
            at = {at.x + 5 + 10 * scatter.next(), at.y + 20 * (scatter.next() - 0.5)};
        }
        splines.emplace_back(3, knots, std::move(points), std::vector<double>{});
    }
    return splines;
}

template <class Curve>
void fitAll(benchmark::State& state, const std::vector<Curve>& curves) {
    // The curves are built before this loop, so only fitting is timed; the counters are
    // overwritten each pass and show the last pass's totals of pieces and arcs.
    for (auto _ : state) {
        std::size_t pieces = 0, arcs = 0;
        for (const Curve& curve : curves) {
            const auto fitted = fitArcsAndLines(curve, kTolerance);
            pieces += fitted.size();
            for (const PathPiece& piece : fitted) arcs += piece.arc ? 1 : 0;
        }
        benchmark::DoNotOptimize(pieces);
        state.counters["pieces"] = static_cast<double>(pieces);
        state.counters["arcs"] = static_cast<double>(arcs);
    }
}

void BM_FitSplines10kCubic8Points(benchmark::State& state) { fitAll(state, freeFormSplines(kCurves)); }
BENCHMARK(BM_FitSplines10kCubic8Points)->Unit(benchmark::kMillisecond);

// Each spline is sampled at seven parameters, 0 to 1 in sixths, and rebuilt through those points
// with both optional arguments empty, all before fitAll times anything.
void BM_FitSplines10kThroughFitPoints(benchmark::State& state) {
    std::vector<SplineCurve> splines;
    for (const SplineCurve& s : freeFormSplines(kCurves)) {
        std::vector<PlanePoint> fit;
        for (int i = 0; i <= 6; ++i) fit.push_back(s.pointAt(i / 6.0));
        splines.push_back(SplineCurve::throughFitPoints(fit, std::nullopt, std::nullopt));
    }
    fitAll(state, splines);
}
BENCHMARK(BM_FitSplines10kThroughFitPoints)->Unit(benchmark::kMillisecond);

void BM_FitEllipses10k(benchmark::State& state) {
    Scatter scatter;
    std::vector<EllipseCurve> ellipses;
    for (int i = 0; i < kCurves; ++i) {
        // Major axis vectors span 5 to 35 mm in x and up to 10 mm either way in y; the ratio
        // argument falls in [0.1, 1).
        const PlanePoint major{5 + 30 * scatter.next(), 20 * (scatter.next() - 0.5)};
        ellipses.push_back(EllipseCurve::ofDxfEllipse({scatter.next() * 200, scatter.next() * 200}, major,
                                                      0.1 + 0.9 * scatter.next(), 0, 0));
    }
    fitAll(state, ellipses);
}
BENCHMARK(BM_FitEllipses10k)->Unit(benchmark::kMillisecond);

}  // namespace

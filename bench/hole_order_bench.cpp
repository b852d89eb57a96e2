// The short hole order on board-like hole sets: its time for 10 000 and 100 000 holes, and its
// travel beside the file's order and beside the slower exhaustive improvement of the same holes.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>
#include <vector>

#include "drill/hole_order.h"

namespace {

using namespace tornel::core;

// Holes as a board has them, on a 160 x 100 mm board in a random file order: two thirds in
// rows of pads at a 2.54 mm pitch (chips and headers), the rest vias anywhere.
std::vector<HolePoint> boardHoles(std::size_t count) {
    std::mt19937 random(1234);
    std::uniform_real_distribution<double> x(2, 158), y(2, 98);
    std::uniform_int_distribution<int> padsInRow(4, 20);
    std::vector<HolePoint> holes;
    holes.reserve(count);
    while (holes.size() < count * 2 / 3) {
        const HolePoint first{x(random), y(random)};
        const int pads = padsInRow(random);
        for (int row = 0; row < 2; ++row)
            for (int pad = 0; pad < pads && holes.size() < count * 2 / 3; ++pad)
                holes.push_back({first.x + pad * 2.54, first.y + row * 7.62});
    }
    while (holes.size() < count) holes.push_back({x(random), y(random)});
    std::shuffle(holes.begin(), holes.end(), random);
    return holes;
}

std::vector<std::size_t> fileOrder(std::size_t count) {
    std::vector<std::size_t> order(count);
    for (std::size_t i = 0; i < count; ++i) order[i] = i;
    return order;
}

// The travel of the holes of the benchmark's size in the order that orderHoles makes of them,
// timed; the order of the last run is left in order.
double timedTravel(benchmark::State& state,
                   std::vector<std::size_t> (*orderHoles)(HolePoint, std::span<const HolePoint>),
                   std::vector<HolePoint>& holes) {
    holes = boardHoles(static_cast<std::size_t>(state.range(0)));
    std::vector<std::size_t> order;
    for (auto _ : state) {
        order = orderHoles({0, 0}, holes);
        benchmark::DoNotOptimize(order.data());
    }
    return rapidTravel({0, 0}, holes, order);
}

void BM_ShortHoleOrder(benchmark::State& state) {
    std::vector<HolePoint> holes;
    state.counters["travel_short_m"] = timedTravel(state, shortHoleOrder, holes) / 1000;
    state.counters["travel_file_m"] = rapidTravel({0, 0}, holes, fileOrder(holes.size())) / 1000;
}
BENCHMARK(BM_ShortHoleOrder)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// The yardstick: every 2-opt and Or-opt move between any two holes, from the same nearest
// neighbour start. Its time is quadratic; it runs once.
void BM_ExhaustiveHoleOrder(benchmark::State& state) {
    std::vector<HolePoint> holes;
    const double exhaustive = timedTravel(state, exhaustiveHoleOrder, holes);
    state.counters["travel_exhaustive_m"] = exhaustive / 1000;
    state.counters["short_over_exhaustive"] = rapidTravel({0, 0}, holes, shortHoleOrder({0, 0}, holes)) / exhaustive;
}
BENCHMARK(BM_ExhaustiveHoleOrder)->Arg(2000)->Arg(10000)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

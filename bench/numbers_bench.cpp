// Number text and number conversion: they run for every coordinate of every program.
#include <benchmark/benchmark.h>

#include "base/numbers.h"

namespace {

using namespace tornel::core;

void BM_NumberText(benchmark::State& state) {
    double values[] = {10.0, 15.5, -1.5, 0.25, 123.456, 30.8421024, 1.0 / 3.0, 5e-5};
    std::size_t i = 0;
    for (auto _ : state) {
        // Masking with 7 cycles the index through all eight values, in range because the array
        // holds exactly eight.
        NumberText text(values[i++ & 7]);
        benchmark::DoNotOptimize(text);
    }
    // One item per iteration, so the rate reads as conversions per second.
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_NumberText);

void BM_TextToNumber(benchmark::State& state) {
    const char* texts[] = {"10000", "15500", "-1500", "0.800", "123456", "5678", "1.5e3", "20000"};
    std::size_t i = 0;
    for (auto _ : state) benchmark::DoNotOptimize(textToNumber(texts[i++ & 7]));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_TextToNumber);

void BM_RoundToThousandth(benchmark::State& state) {
    long double v = 1234.5678L;
    for (auto _ : state) {
        benchmark::DoNotOptimize(roundToThousandth(v));
        // v rises by 0.001 each pass from 1234.5678, so each call rounds a different value.
        v += 0.001L;
    }
}
BENCHMARK(BM_RoundToThousandth);

}  // namespace

// A large board drawn: a plot of a million lines and a drill file of 100 000 holes in one drawing,
// and each conversion of a million plot lines on its own.
#include <benchmark/benchmark.h>

#include "bench_inputs.h"
#include "dxf/drawing_conversions.h"
#include "files/source_list.h"

namespace {

using namespace tornel::core;

constexpr int kPlotLines = 1000000;
constexpr int kHoles = 100000;

// Each pass converts into a fresh, empty ProgramText while one Job serves every pass; the counters
// report the last pass's lines and size in MiB, bytes over 2^20.
template <typename Convert>
void runConversion(benchmark::State& state, Convert convert) {
    Job job;
    for (auto _ : state) {
        ProgramText drawing;
        convert(drawing, job);
        benchmark::DoNotOptimize(drawing.text().data());
        state.counters["lines"] = static_cast<double>(drawing.lineCount());
        state.counters["MB"] = static_cast<double>(drawing.byteCount()) / (1 << 20);
    }
}

void BM_PlotAndDrillToDxf1MLines100kHoles(benchmark::State& state) {
    // The plot and drill inputs are generated and split before timing, and the lambda uses them by
    // reference, so passes share the same source lines.
    const SourceList plot = SourceList::fromBytes(tornel::bench::sprintPlot(kPlotLines));
    const SourceList drill = SourceList::fromBytes(tornel::bench::drillFileWithHoles(kHoles));
    runConversion(state,
                  [&](ProgramText& drawing, Job& job) { convertSprintPlotAndDrillToDxf(plot, drill, drawing, job); });
}
BENCHMARK(BM_PlotAndDrillToDxf1MLines100kHoles)->Unit(benchmark::kMillisecond);

void BM_SprintPlotToDxf1MLines(benchmark::State& state) {
    const SourceList plot = SourceList::fromBytes(tornel::bench::sprintPlot(kPlotLines));
    runConversion(state, [&](ProgramText& drawing, Job& job) { convertSprintPlotToDxf(plot, drawing, job); });
}
BENCHMARK(BM_SprintPlotToDxf1MLines)->Unit(benchmark::kMillisecond);

void BM_CorelPlotToDxf1MLines(benchmark::State& state) {
    // corelPlot's lines carry no IN header and put a space between coordinates, so this goes
    // through convertCorelPlotToDxf rather than the Sprint reader.
    const SourceList plot = SourceList::fromBytes(tornel::bench::corelPlot(kPlotLines));
    runConversion(state, [&](ProgramText& drawing, Job& job) { convertCorelPlotToDxf(plot, drawing, job); });
}
BENCHMARK(BM_CorelPlotToDxf1MLines)->Unit(benchmark::kMillisecond);

}  // namespace

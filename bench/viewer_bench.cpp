// The viewer on a DXF milling program of a million lines: reading it into the path (at a press
// or Draw), redrawing the shifted path (each mouse move of a drag), and both together (a click);
// and the Draw view's reading of a program of five million lines into its line strip, arcs
// interpolated, from the program text as the window hands it over.
#include <benchmark/benchmark.h>

#include <string>

#include "bench_inputs.h"
#include "files/source_list.h"
#include "viewer/draw_path.h"
#include "viewer/program_reading.h"
#include "viewer/viewer_picture.h"

namespace {

using namespace tornel::core;

constexpr std::size_t kProgramLines = 1000000;

const SourceList& millionLineProgram() {
    static const SourceList program = SourceList::fromBytes(tornel::bench::millingProgramOfLines(kProgramLines));
    return program;
}

void BM_ViewerReadMillingProgram1M(benchmark::State& state) {
    const SourceList& program = millionLineProgram();
    for (auto _ : state) {
        ViewerReading reading = readViewerProgram(program);
        benchmark::DoNotOptimize(reading.path.data());
        state.counters["points"] = static_cast<double>(reading.path.size());
    }
    state.counters["lines"] = static_cast<double>(program.size());
}
BENCHMARK(BM_ViewerReadMillingProgram1M)->Unit(benchmark::kMillisecond);

void BM_ViewerRedrawShiftedPath1M(benchmark::State& state) {
    const ViewerReading reading = readViewerProgram(millionLineProgram());
    const double scale = viewerScale(reading.extents, ViewerPicture::kSide, ViewerPicture::kSide, 0.0);
    ViewerPicture picture;
    int pan = 0;
    for (auto _ : state) {
        picture.clear();
        picture.drawPath(reading.path, scale, reading.extents, -pan, pan / 2);
        benchmark::DoNotOptimize(picture.pixels().data());
        pan = (pan + 7) % 200;
    }
    state.counters["points"] = static_cast<double>(reading.path.size());
}
BENCHMARK(BM_ViewerRedrawShiftedPath1M)->Unit(benchmark::kMillisecond);

void BM_ViewerFirstDrawing1M(benchmark::State& state) {
    const SourceList& program = millionLineProgram();
    ViewerPicture picture;
    for (auto _ : state) {
        const ViewerReading reading = readViewerProgram(program);
        const double scale = viewerScale(reading.extents, ViewerPicture::kSide, ViewerPicture::kSide, 0.0);
        picture.clear();
        picture.drawPath(reading.path, scale, reading.extents, 0, 0);
        benchmark::DoNotOptimize(picture.pixels().data());
    }
}
BENCHMARK(BM_ViewerFirstDrawing1M)->Unit(benchmark::kMillisecond);

// The text as the main window holds it: split into lines and read whole at each Draw.
void BM_DrawViewReading5M(benchmark::State& state) {
    static const std::string text = tornel::bench::millingProgramOfLines(5000000);
    for (auto _ : state) {
        const SourceList program = SourceList::fromBytes(text);
        const DrawPath path = readDrawPath(program);
        benchmark::DoNotOptimize(path.vertices.data());
        state.counters["lines"] = static_cast<double>(program.size());
        state.counters["vertices"] = static_cast<double>(path.vertices.size());
    }
}
BENCHMARK(BM_DrawViewReading5M)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

// The viewer on a DXF milling program of a million lines: reading it into the path (at a press
// or Draw), redrawing the shifted path (each mouse move of a drag), and both together (a click);
// and the Draw view on a program of five million lines: its reading into the line strip, arcs
// interpolated, from the program text as the window hands it over, the first frame's picture of
// the strip and the level of detail the frames after it draw.
#include <benchmark/benchmark.h>

#include <string>

#include "bench_inputs.h"
#include "files/source_list.h"
#include "viewer/draw_path.h"
#include "viewer/program_reading.h"
#include "viewer/strip_detail.h"
#include "viewer/strip_picture.h"
#include "viewer/view_transform.h"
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

const std::string& fiveMillionLineText() {
    static const std::string text = tornel::bench::millingProgramOfLines(5000000);
    return text;
}

// The text as the main window hands it over, read whole in one pass at each Draw.
void BM_DrawViewReading5M(benchmark::State& state) {
    const std::string& text = fiveMillionLineText();
    for (auto _ : state) {
        const DrawPath path = readDrawPath(text);
        benchmark::DoNotOptimize(path.vertices.data());
        state.counters["lines"] = static_cast<double>(path.lineCount);
        state.counters["vertices"] = static_cast<double>(path.vertices.size());
    }
}
BENCHMARK(BM_DrawViewReading5M)->Unit(benchmark::kMillisecond)->Iterations(3);

const DrawPath& fiveMillionLinePath() {
    static const DrawPath path = readDrawPath(fiveMillionLineText());
    return path;
}

// The Draw view's frame of the whole path, as the window first shows it: 602 x 579 pixels.
StripFrame fittedFrame(const DrawPath& path) {
    ViewTransform view;
    view.setViewSize(602, 579);
    view.fit(path.bounds);
    const PlanePoint corner = view.toProgram({0.0, 579.0});
    return StripFrame{602, 579, corner.x - path.origin.x, corner.y - path.origin.y, view.scale()};
}

// The first frame of a drawing: every segment of the five million lines' strip lit in memory.
void BM_DrawViewPictureOfFullStrip5M(benchmark::State& state) {
    const DrawPath& path = fiveMillionLinePath();
    const StripFrame frame = fittedFrame(path);
    const StripRun whole{0, path.vertices.size()};
    for (auto _ : state) benchmark::DoNotOptimize(drawStripPicture(path.vertices, std::span(&whole, 1), frame).data());
    state.counters["segments"] = static_cast<double>(path.vertices.size());
}
BENCHMARK(BM_DrawViewPictureOfFullStrip5M)->Unit(benchmark::kMillisecond)->Iterations(5);

// The level of detail the whole path is drawn at after its first frame, made from the full strip.
void BM_DrawViewLevelOfDetail5M(benchmark::State& state) {
    const DrawPath& path = fiveMillionLinePath();
    const double scale = fittedFrame(path).scale;
    std::size_t kept = 0;
    for (auto _ : state) {
        state.PauseTiming();  // the window hands its strip over without a copy
        StripDetail detail(path.vertices);
        state.ResumeTiming();
        kept = detail.forScale(scale).vertices.size();
    }
    state.counters["kept"] = static_cast<double>(kept);
}
BENCHMARK(BM_DrawViewLevelOfDetail5M)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

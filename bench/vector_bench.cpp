// The programs from plots and drawings at the sizes users bring: a plot of a million lines (as
// the board program, CorelDraw and other drivers write them) and a drawing of 200 000 entities,
// plus a damaged drawing that nests polylines inside each other.
#include <benchmark/benchmark.h>

#include <string>

#include "bench_inputs.h"
#include "dxf/dxf_header_unit.h"
#include "dxf/dxf_layer_list.h"
#include "dxf/dxf_milling_program.h"
#include "files/source_list.h"
#include "plot/corel_plot_program.h"
#include "plot/sprint_plot_program.h"

namespace {

using namespace tornel::core;
using tornel::bench::corelPlot;
using tornel::bench::drawing;
using tornel::bench::sprintPlot;

constexpr int kPlotLines = 1000000;
constexpr int kDrawingEntities = 200000;

template <typename Make>
void runProgram(benchmark::State& state, const SourceList& source, Make make) {
    Job job;
    for (auto _ : state) {
        ProgramText program;
        make(source, program, job);
        benchmark::DoNotOptimize(program.text().data());
        state.counters["lines"] = static_cast<double>(program.lineCount());
    }
    state.counters["source lines"] = static_cast<double>(source.size());
}

void BM_SprintPlotProgram1MLines(benchmark::State& state) {
    const SourceList source = SourceList::fromBytes(sprintPlot(kPlotLines));
    runProgram(state, source, [](const SourceList& s, ProgramText& p, Job& j) {
        makeSprintPlotProgram(s, SprintPlotParameters{{"1000", "2", "-0.35"}, true}, p, j);
    });
}
BENCHMARK(BM_SprintPlotProgram1MLines)->Unit(benchmark::kMillisecond);

// The board outlines offset in the program: a panel of 1000 boards, 100 000 points.
void BM_SprintPlotPanelOutlineOffset100kPoints(benchmark::State& state) {
    const SourceList source = SourceList::fromBytes(tornel::bench::panelPlot(1000));
    SprintPlotParameters parameters;
    parameters.boardContour = true;
    parameters.outlineOffsetDiameter = 2;
    runProgram(state, source,
               [&](const SourceList& s, ProgramText& p, Job& j) { makeSprintPlotProgram(s, parameters, p, j); });
}
BENCHMARK(BM_SprintPlotPanelOutlineOffset100kPoints)->Unit(benchmark::kMillisecond);

void BM_CorelPlotProgram1MLines(benchmark::State& state) {
    const SourceList source = SourceList::fromBytes(corelPlot(kPlotLines));
    runProgram(state, source, [](const SourceList& s, ProgramText& p, Job& j) { makeCorelPlotProgram(s, {}, p, j); });
}
BENCHMARK(BM_CorelPlotProgram1MLines)->Unit(benchmark::kMillisecond);

// Strokes as other plotter drivers write them, a pen instruction and a point to a line, with
// relative moves between: such lines are taken apart for the warning about what the reader does
// not follow.
std::string driverPlot(int lines) {
    std::string text = "IN;SP1;\r\n";
    for (int i = 0; i < lines; ++i) {
        if (i % 10 == 5) {
            text += "PR10,0;\r\n";
            continue;
        }
        text += i % 10 == 0 ? "PU;" : i % 10 == 1 ? "PD;" : "";
        text +=
            "PA" + std::to_string(100 + (i * 37) % 20000) + "," + std::to_string(100 + (i / 10 * 13) % 15000) + ";\r\n";
    }
    return text + "PU;SP0;\r\n";
}

void BM_SprintPlotProgramDriverLines(benchmark::State& state) {
    const SourceList source = SourceList::fromBytes(driverPlot(kPlotLines));
    runProgram(state, source, [](const SourceList& s, ProgramText& p, Job& j) {
        makeSprintPlotProgram(s, SprintPlotParameters{{"1000", "2", "-0.35"}, false}, p, j);
    });
}
BENCHMARK(BM_SprintPlotProgramDriverLines)->Unit(benchmark::kMillisecond);

void BM_DxfProgram200kEntities(benchmark::State& state) {
    const SourceList source = SourceList::fromBytes(drawing(kDrawingEntities));
    runProgram(state, source, [](const SourceList& s, ProgramText& p, Job& j) { makeDxfProgram(s, {}, p, j); });
}
BENCHMARK(BM_DxfProgram200kEntities)->Unit(benchmark::kMillisecond);

// What the window looks up when the same drawing is opened: its layers and whether its header
// leaves the unit open. It runs before the user can do anything, so it must stay a fraction of
// the program's time.
void BM_DxfOpeningLook200kEntities(benchmark::State& state) {
    const SourceList source = SourceList::fromBytes(drawing(kDrawingEntities));
    for (auto _ : state) {
        benchmark::DoNotOptimize(dxfLayerList(source).size());
        benchmark::DoNotOptimize(dxfDrawingLeavesUnitToUser(source));
    }
    state.counters["source lines"] = static_cast<double>(source.size());
}
BENCHMARK(BM_DxfOpeningLook200kEntities)->Unit(benchmark::kMillisecond);

// 200 000 "LWPOLYLINE" lines in one vertex list that ends after 200 000 lines of other codes:
// every one of them starts a vertex list of its own. Read naively that is 4E10 comparisons.
void BM_DxfNestedPolylineStarts(benchmark::State& state) {
    std::string text = "ENTITIES\r\n";
    for (int i = 0; i < 200000; ++i) text += "LWPOLYLINE\r\n";
    for (int i = 0; i < 100000; ++i) text += i % 2 ? "5\r\n" : "  8\r\n";
    text += " 10\r\n1\r\n 20\r\n2\r\n  0\r\nENDSEC\r\n";
    const SourceList source = SourceList::fromBytes(text);
    runProgram(state, source, [](const SourceList& s, ProgramText& p, Job& j) { makeDxfProgram(s, {}, p, j); });
}
BENCHMARK(BM_DxfNestedPolylineStarts)->Unit(benchmark::kMillisecond);

}  // namespace

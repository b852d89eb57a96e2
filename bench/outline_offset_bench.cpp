// The board outline offset by the tool's radius, for controllers without cutter radius
// compensation: an outline of 100 000 points (a board's edge with a rippled, partly concave
// contour) offset alone, and the whole plot program of a panel of boards of 100 000 points.
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>

#include "files/source_list.h"
#include "outline/outline_offset.h"
#include "plot/sprint_plot_program.h"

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

// A panel of 1000 boards of 20 x 15 mm in plotter units (0.0249936 mm), each a closed stroke of
// 100 points, one "PA x,y;" to a line: four corners rounded to 2 mm in chords of 3.75 degrees, as
// a board program plots them.
std::string panelPlot() {
    constexpr double kUnit = 0.0249936;
    std::string text = "IN;\r\nSP1;\r\n";
    auto pa = [&](double x, double y) {
        text += "PA" + std::to_string(std::lround(x / kUnit)) + "," + std::to_string(std::lround(y / kUnit)) + ";\r\n";
    };
    for (int board = 0; board < 1000; ++board) {
        const double left = 5 + 25 * (board % 40), bottom = 5 + 20 * (board / 40);
        const double corners[4][3] = {{left + 18, bottom + 2, 270},
                                      {left + 18, bottom + 13, 0},
                                      {left + 2, bottom + 13, 90},
                                      {left + 2, bottom + 2, 180}};
        text += "PU;\r\n";
        pa(left + 10, bottom);
        text += "PD;\r\n";
        for (const auto& [cx, cy, from] : corners)
            for (int k = 0; k <= 24; ++k) {
                const double angle = (from + 90.0 * k / 24) * M_PI / 180;
                pa(cx + 2 * std::cos(angle), cy + 2 * std::sin(angle));
            }
        pa(left + 10, bottom);
    }
    return text + "PU;\r\n";
}

void BM_SprintPlotPanelOutlineOffset100kPoints(benchmark::State& state) {
    const SourceList source = SourceList::fromBytes(panelPlot());
    SprintPlotParameters parameters;
    parameters.boardContour = true;
    parameters.outlineOffsetDiameter = 2;
    Job job;
    for (auto _ : state) {
        ProgramText program;
        makeSprintPlotProgram(source, parameters, program, job);
        benchmark::DoNotOptimize(program.text().data());
        state.counters["lines"] = static_cast<double>(program.lineCount());
    }
}
BENCHMARK(BM_SprintPlotPanelOutlineOffset100kPoints)->Unit(benchmark::kMillisecond);

}  // namespace

// The general HPGL reader on a plot of 500 000 PA points: the engraving program and the drawing
// made in memory, and, in the same run, hp2xx making G-code of the same plot as a whole process
// ("hp2xx -m nc"), the figure the reader is held against. bench/scripts/compare_plot_with_hp2xx.sh
// sets the whole processes side by side.
#include <benchmark/benchmark.h>

#include <unistd.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "bench_inputs.h"
#include "dxf/hpgl_drawing.h"
#include "files/source_list.h"
#include "plot/hpgl_program.h"

namespace {

using namespace tornel::core;

// Ten of every twelve lines are a PA point: 500 000 points in all.
constexpr int kPlotLines = 600002;

void BM_HpglProgram500kPoints(benchmark::State& state) {
    const SourceList source = SourceList::fromBytes(tornel::bench::sprintPlot(kPlotLines));
    Job job;
    for (auto _ : state) {
        ProgramText program;
        makeHpglProgram(source, HpglProgramParameters{}, program, job);
        benchmark::DoNotOptimize(program.text().data());
        state.counters["lines"] = static_cast<double>(program.lineCount());
    }
}
BENCHMARK(BM_HpglProgram500kPoints)->Unit(benchmark::kMillisecond);

void BM_HpglDrawing500kPoints(benchmark::State& state) {
    const SourceList source = SourceList::fromBytes(tornel::bench::sprintPlot(kPlotLines));
    Job job;
    for (auto _ : state) {
        ProgramText drawing;
        convertHpglPlotToDxf(source, 40.0, drawing, job);
        benchmark::DoNotOptimize(drawing.text().data());
    }
}
BENCHMARK(BM_HpglDrawing500kPoints)->Unit(benchmark::kMillisecond);

// hp2xx reading the same plot from a file and writing its G-code to another, as a process.
void BM_Hp2xxNc500kPoints(benchmark::State& state) {
    if (::access("/usr/bin/hp2xx", X_OK) != 0) {
        state.SkipWithError("hp2xx is not installed");
        return;
    }
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "tornel-hpgl-bench";
    std::filesystem::create_directories(folder);
    const std::filesystem::path plot = folder / "plot.plt";
    std::ofstream(plot, std::ios::binary) << tornel::bench::sprintPlot(kPlotLines);
    const std::string command =
        "/usr/bin/hp2xx -q -m nc -f " + (folder / "plot.nc").string() + " " + plot.string() + " > /dev/null 2>&1";
    for (auto _ : state) {
        if (std::system(command.c_str()) != 0) {
            state.SkipWithError("hp2xx failed");
            break;
        }
    }
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_Hp2xxNc500kPoints)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

}  // namespace

// The drilling program of a large board: 100 000 holes, about 400 000 program lines.
#include <benchmark/benchmark.h>

#include "bench_inputs.h"
#include "drill/excellon_drill.h"
#include "files/source_list.h"

namespace {

using namespace tornel::core;

// The drill format: 0 reads as the board program does, 1 from the file (the declarations read,
// the digits guessed from the holes), 2 as set by the user.
DrillParameters withFormat(std::int64_t format) {
    DrillParameters parameters;
    if (format == 1) parameters.format.mode = DrillFormatMode::File;
    if (format == 2)
        parameters.format = {DrillFormatMode::Custom, DrillUnits::Millimetre, OmittedZeros::Leading, {3, 3}};
    return parameters;
}

void BM_DrillProgram100kHoles(benchmark::State& state) {
    const SourceList source = SourceList::fromBytes(tornel::bench::drillFileWithHoles(100000));
    const DrillParameters parameters = withFormat(state.range(0));
    Job job;  // Cancel at every prompt
    for (auto _ : state) {
        ProgramText program;
        makeDrillProgram(source, parameters, program, job);
        benchmark::DoNotOptimize(program.text().data());
        state.counters["lines"] = static_cast<double>(program.lineCount());
        // The buffer follows the program as it grows; a guess from the file size would show here.
        state.counters["buffer_per_program_byte"] =
            static_cast<double>(program.text().capacity()) / static_cast<double>(program.byteCount());
    }
}
BENCHMARK(BM_DrillProgram100kHoles)->ArgName("format")->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

void BM_SplitDrillFile100kHoles(benchmark::State& state) {
    const std::string bytes = tornel::bench::drillFileWithHoles(100000);
    for (auto _ : state) benchmark::DoNotOptimize(SourceList::fromBytes(bytes));
}
BENCHMARK(BM_SplitDrillFile100kHoles)->Unit(benchmark::kMillisecond);

}  // namespace

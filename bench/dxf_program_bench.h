// The measure shared by the benchmarks of whole DXF drawings: the drawing split into lines and its
// milling program made, as the command does after reading the file.
#pragma once

#include <benchmark/benchmark.h>

#include <string>

#include "base/job.h"
#include "base/program_text.h"
#include "dxf/dxf_milling_program.h"
#include "files/source_list.h"

namespace tornel::bench {

inline void measureDxfProgram(benchmark::State& state, const std::string& bytes) {
    core::Job job;
    for (auto _ : state) {
        const core::SourceList source = core::SourceList::fromBytes(bytes);
        core::ProgramText program;
        core::makeDxfProgram(source, core::DxfMillingParameters{}, program, job);
        benchmark::DoNotOptimize(program.text().data());
        state.counters["lines"] = static_cast<double>(program.lineCount());
        state.counters["MB"] = static_cast<double>(bytes.size()) / (1 << 20);
    }
}

}  // namespace tornel::bench

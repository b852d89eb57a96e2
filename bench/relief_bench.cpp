// Pictures of 1000 x 1000 pixels made into a Lines program (about two million lines), an ASCII
// STL (about fourteen million lines) and the STL file forms (binary, closed solid), with the depth field read at every
// pixel as the window does; the text's size and the buffer it took are reported beside the time.
#include <benchmark/benchmark.h>

#include <string>
#include <string_view>

#include "base/job.h"
#include "base/program_text.h"
#include "relief/picture_program.h"
#include "relief/relief_export.h"

namespace {

using namespace tornel::core;

// A relief with every grey value: rings around the centre over a slope.
const RedPlane& picture1000() {
    static const RedPlane picture = [] {
        constexpr int kSide = 1000;
        std::vector<std::uint8_t> reds(static_cast<std::size_t>(kSide) * kSide);
        for (int r = 0; r < kSide; ++r)
            for (int c = 0; c < kSide; ++c) {
                const int dx = c - kSide / 2, dy = r - kSide / 2;
                reds[static_cast<std::size_t>(r) * kSide + c] =
                    static_cast<std::uint8_t>(((dx * dx + dy * dy) / 97 + c / 8) % 256);
            }
        return RedPlane(kSide, kSide, std::move(reds));
    }();
    return picture;
}

PictureFields benchFields(PictureMode mode) {
    PictureFields fields;
    fields.mode = mode;
    fields.depth = "-3.5";
    // As the window hands it: a text read anew at every pixel.
    fields.currentDepth = [] { return std::string("-3.5"); };
    return fields;
}

template <typename Make>
void runRelief(benchmark::State& state, Make make, PictureMode mode) {
    const RedPlane& picture = picture1000();
    const PictureFields fields = benchFields(mode);
    Job job;
    for (auto _ : state) {
        ProgramText program;
        make(picture, fields, program, job);
        benchmark::DoNotOptimize(program.text().data());
        state.counters["lines"] = static_cast<double>(program.lineCount());
        state.counters["MB"] = static_cast<double>(program.text().size()) / (1 << 20);
        // What the buffer holds against what it took: the memory of the run, in text sizes.
        state.counters["buffer/text"] =
            static_cast<double>(program.text().capacity()) / static_cast<double>(program.text().size());
    }
}

void BM_ReliefLines1000x1000(benchmark::State& state) { runRelief(state, makePictureProgram, PictureMode::Lines); }
BENCHMARK(BM_ReliefLines1000x1000)->Unit(benchmark::kMillisecond);

void BM_ReliefSpiral1000x1000(benchmark::State& state) { runRelief(state, makePictureProgram, PictureMode::Spiral); }
BENCHMARK(BM_ReliefSpiral1000x1000)->Unit(benchmark::kMillisecond);

void BM_ReliefStl1000x1000(benchmark::State& state) { runRelief(state, makeReliefStl, PictureMode::Lines); }
BENCHMARK(BM_ReliefStl1000x1000)->Unit(benchmark::kMillisecond)->Iterations(3);

// The STL file forms written into a sink that only counts the bytes: the making alone, without
// a disk. Argument: 0 the default ASCII surface, 1 binary, 2 binary closed solid, 3 ASCII solid.
void BM_ReliefStlFile1000x1000(benchmark::State& state) {
    const RedPlane& picture = picture1000();
    const PictureFields fields = benchFields(PictureMode::Lines);
    StlForm form;
    form.binary = state.range(0) == 1 || state.range(0) == 2;
    form.solid = state.range(0) >= 2;
    Job job;
    for (auto _ : state) {
        std::size_t bytes = 0;
        std::size_t pieces = 0;
        writeReliefStl(
            picture, fields, form,
            [&](std::string_view piece) {
                bytes += piece.size();
                ++pieces;
            },
            job);
        benchmark::DoNotOptimize(bytes);
        state.counters["MB"] = static_cast<double>(bytes) / (1 << 20);
        state.counters["pieces"] = static_cast<double>(pieces);
        state.counters["facets"] = static_cast<double>(reliefStlFacetCount(1000, 1000, form));
    }
}
BENCHMARK(BM_ReliefStlFile1000x1000)->Arg(0)->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

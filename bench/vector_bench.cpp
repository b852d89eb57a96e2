// The programs from plots and drawings at the sizes users bring: a plot of a million lines and a
// drawing of 200 000 entities, plus a damaged drawing that nests polylines inside each other.
#include <benchmark/benchmark.h>

#include <string>

#include "app/source_list.h"
#include "vector/corel_plot_program.h"
#include "vector/dxf_milling_program.h"
#include "vector/sprint_plot_program.h"

namespace {

using namespace tornel::core;

constexpr int kPlotLines = 1000000;
constexpr int kDrawingEntities = 200000;

void appendLine(std::string& text, const std::string& line) {
    text += line;
    text += "\r\n";
}

// Strokes of ten points, each started by a lift, a move and a plunge, as SprintLayout plots tracks.
std::string sprintPlot(int lines) {
    std::string text;
    appendLine(text, "IN;");
    appendLine(text, "SP1;");
    for (int i = 0; i < lines - 2; ++i) {
        const int step = i % 12;
        if (step == 0) appendLine(text, "PU;");
        else if (step == 2) appendLine(text, "PD;");
        else
            appendLine(text, "PA" + std::to_string(100 + (i * 37) % 20000) + "," + std::to_string(100 + (i / 12 * 13) % 15000) + ";");
    }
    return text;
}

std::string corelPlot(int lines) {
    std::string text;
    for (int i = 0; i < lines; ++i)
        appendLine(text, std::string(i % 10 == 0 ? "PU" : "PD") + std::to_string((i * 37) % 20000) + " " +
                             std::to_string((i / 10 * 13) % 15000) + ";");
    return text;
}

// The entity section as AutoCAD 2000 writes it: handles, owners, subclass markers and layers around
// the coordinates; lines, circles, arcs and four-vertex polylines in turn.
std::string drawing(int entities) {
    std::string text = "  0\r\nSECTION\r\n  2\r\nENTITIES\r\n";
    auto common = [&](const char* type, int handle, const char* subclass) {
        text += "  0\r\n";
        appendLine(text, type);
        text += "  5\r\n" + std::to_string(handle) + "\r\n330\r\n17\r\n100\r\nAcDbEntity\r\n  8\r\nOUTLINE\r\n100\r\n";
        appendLine(text, subclass);
    };
    auto code = [&](const char* group, double value) {
        appendLine(text, group);
        appendLine(text, std::to_string(value));
    };
    for (int i = 0; i < entities; ++i) {
        const double x = (i * 37) % 20000 / 100.0;
        const double y = (i * 13) % 15000 / 100.0;
        switch (i % 4) {
        case 0:
            common("LINE", i, "AcDbLine");
            code(" 10", x), code(" 20", y), code(" 30", 0), code(" 11", x + 1.5), code(" 21", y), code(" 31", 0);
            break;
        case 1:
            common("CIRCLE", i, "AcDbCircle");
            code(" 10", x), code(" 20", y), code(" 30", 0), code(" 40", 0.8);
            break;
        case 2:
            common("ARC", i, "AcDbCircle");
            code(" 10", x), code(" 20", y), code(" 30", 0), code(" 40", 2.5);
            appendLine(text, "100");
            appendLine(text, "AcDbArc");
            code(" 50", 15), code(" 51", 200);
            break;
        default:
            common("LWPOLYLINE", i, "AcDbPolyline");
            text += " 90\r\n4\r\n 70\r\n1\r\n";
            for (int v = 0; v < 4; ++v) code(" 10", x + v), code(" 20", y + v % 2);
        }
    }
    text += "  0\r\nENDSEC\r\n  0\r\nEOF\r\n";
    return text;
}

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
        makeSprintPlotProgram(s, SprintPlotParameters{"1000", "2", "-0.35", true}, p, j);
    });
}
BENCHMARK(BM_SprintPlotProgram1MLines)->Unit(benchmark::kMillisecond);

void BM_CorelPlotProgram1MLines(benchmark::State& state) {
    const SourceList source = SourceList::fromBytes(corelPlot(kPlotLines));
    runProgram(state, source,
               [](const SourceList& s, ProgramText& p, Job& j) { makeCorelPlotProgram(s, {}, p, j); });
}
BENCHMARK(BM_CorelPlotProgram1MLines)->Unit(benchmark::kMillisecond);

void BM_DxfProgram200kEntities(benchmark::State& state) {
    const SourceList source = SourceList::fromBytes(drawing(kDrawingEntities));
    runProgram(state, source, [](const SourceList& s, ProgramText& p, Job& j) { makeDxfProgram(s, {}, p, j); });
}
BENCHMARK(BM_DxfProgram200kEntities)->Unit(benchmark::kMillisecond);

// 200 000 "LWPOLYLINE" lines in one vertex list that ends after 200 000 lines of other codes:
// every one of them starts a vertex list of its own. Read naively that is 4E10 comparisons.
void BM_DxfNestedPolylineStarts(benchmark::State& state) {
    std::string text = "ENTITIES\r\n";
    for (int i = 0; i < 200000; ++i) appendLine(text, "LWPOLYLINE");
    for (int i = 0; i < 100000; ++i) appendLine(text, i % 2 ? "5" : "  8");
    text += " 10\r\n1\r\n 20\r\n2\r\n  0\r\nENDSEC\r\n";
    const SourceList source = SourceList::fromBytes(text);
    runProgram(state, source, [](const SourceList& s, ProgramText& p, Job& j) { makeDxfProgram(s, {}, p, j); });
}
BENCHMARK(BM_DxfNestedPolylineStarts)->Unit(benchmark::kMillisecond);

}  // namespace

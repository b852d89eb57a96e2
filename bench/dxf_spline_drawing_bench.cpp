// The milling program of a drawing of 10 000 free-form outlines: cubic SPLINE entities of eight
// control points with a clamped knot vector, in the layout ezdxf and AutoCAD write (group codes
// right-aligned in three places, shortest round-trip decimals, the knots before the control
// points), read from memory and cut as arcs and lines at the default chord tolerance.
// bench/scripts/make_spline_drawing.py writes the same kind of drawing with ezdxf itself, and
// bench/scripts/time_dxf_pcb_rnd_drawing.sh times the whole process on it.
#include <benchmark/benchmark.h>

#include <charconv>
#include <string>
#include <string_view>

#include "bench_scatter.h"
#include "dxf_program_bench.h"

namespace {

using tornel::bench::Scatter;

constexpr int kSplines = 10000;
constexpr int kControlPoints = 8;
constexpr double kKnots[] = {0, 0, 0, 0, 0.2, 0.4, 0.6, 0.8, 1, 1, 1, 1};

class SplineDrawing {
public:
    // The group code right-aligned in three places, as ezdxf writes it.
    void pair(int code, std::string_view value) {
        const std::string digits = std::to_string(code);
        if (digits.size() < 3) text_.append(3 - digits.size(), ' ');
        text_.append(digits).append("\n").append(value).append("\n");
    }
    // Python's repr of a float: the shortest text that reads back the same, whole numbers with ".0".
    void pair(int code, double value) {
        char digits[32];
        char* end = std::to_chars(digits, digits + sizeof digits, value).ptr;
        if (std::string_view(digits, static_cast<std::size_t>(end - digits)).find_first_of(".e") ==
            std::string_view::npos) {
            *end++ = '.';
            *end++ = '0';
        }
        pair(code, std::string_view(digits, static_cast<std::size_t>(end - digits)));
    }
    void spline(Scatter& scatter) {
        pair(0, "SPLINE");
        pair(5, std::to_string(++handle_));
        pair(330, "17");
        pair(100, "AcDbEntity");
        pair(8, "0");
        pair(100, "AcDbSpline");
        pair(70, "0");
        pair(71, "3");
        pair(72, std::to_string(std::size(kKnots)));
        pair(73, std::to_string(kControlPoints));
        pair(74, "0");
        for (double knot : kKnots) pair(40, knot);
        double x = scatter.next() * 200, y = scatter.next() * 200;
        for (int j = 0; j < kControlPoints; ++j) {
            pair(10, x);
            pair(20, y);
            pair(30, 0.0);
            x += 5 + 10 * scatter.next();
            y += 20 * (scatter.next() - 0.5);
        }
    }
    std::string take() { return std::move(text_); }

private:
    std::string text_;
    unsigned long handle_ = 0x2E;
};

std::string splineDrawing() {
    SplineDrawing d;
    d.pair(0, "SECTION");
    d.pair(2, "HEADER");
    d.pair(9, "$ACADVER");
    d.pair(1, "AC1015");
    d.pair(9, "$INSUNITS");
    d.pair(70, "4");
    d.pair(0, "ENDSEC");
    d.pair(0, "SECTION");
    d.pair(2, "ENTITIES");
    Scatter scatter;
    for (int i = 0; i < kSplines; ++i) d.spline(scatter);
    d.pair(0, "ENDSEC");
    d.pair(0, "EOF");
    return d.take();
}

void BM_DxfProgramSplines10k(benchmark::State& state) { tornel::bench::measureDxfProgram(state, splineDrawing()); }
BENCHMARK(BM_DxfProgramSplines10k)->Unit(benchmark::kMillisecond);

}  // namespace

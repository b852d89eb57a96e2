// The milling program of a large board drawing as pcb-rnd exports it: 150 000 LINE, 4 000 CIRCLE
// and the HATCH that fills each, about 22 MB, read from memory. The entities are laid out as
// bench/scripts/make_pcb_rnd_drawing.py writes them (its header and tables cut to the version and
// the unit); bench/scripts/time_dxf_pcb_rnd_drawing.sh times the whole process on that file.
#include <benchmark/benchmark.h>

#include <charconv>
#include <cmath>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

#include "dxf_program_bench.h"

namespace {

constexpr int kLines = 150000;
constexpr int kCircles = 4000;
constexpr double kBoardHeight = 200.0;  // pcb-rnd turns Y over from the board's top edge
constexpr const char* kLayers[] = {"top_copper", "bottom_copper"};

// A group code and its value, each on its own line without blanks, LF ends: pcb-rnd's layout.
class BoardDrawing {
public:
    void pair(std::string_view code, std::string_view value) {
        text_.append(code).append("\n").append(value).append("\n");
    }
    // Millimetres with six decimals.
    void pair(std::string_view code, double millimetres) {
        char digits[32];
        const auto end = std::to_chars(digits, digits + sizeof digits, millimetres, std::chars_format::fixed, 6).ptr;
        pair(code, std::string_view(digits, static_cast<std::size_t>(end - digits)));
    }
    void pairs(std::initializer_list<std::pair<std::string_view, std::string_view>> list) {
        for (const auto& [code, value] : list) pair(code, value);
    }
    void point(std::string_view xCode, std::string_view yCode, double x, double y) {
        pair(xCode, x);
        pair(yCode, y);
    }
    // The handle, the layer, ByLayer line type and colour and the line weight every entity has.
    void entity(std::string_view type, const char* layer, std::string_view weight) {
        pair("0", type);
        pair("5", std::to_string(++handle_));
        pair("100", "AcDbEntity");
        pair("8", layer);
        pair("6", "ByLayer");
        pair("62", "256");
        pair("370", weight);
    }
    std::string take() { return std::move(text_); }

private:
    std::string text_;
    unsigned long handle_ = 0x20000;
};

std::string boardDrawing() {
    BoardDrawing d;
    d.pairs({{"999", "dxfrw 0.5.11"},
             {"0", "SECTION"},
             {"2", "HEADER"},
             {"9", "$ACADVER"},
             {"1", "AC1021"},
             {"9", "$INSUNITS"},
             {"70", "4"},
             {"0", "ENDSEC"},
             {"0", "SECTION"},
             {"2", "ENTITIES"}});
    for (int i = 0; i < kLines; ++i) {
        const double x = 12.7 + std::fmod(i * 0.127, 280.0);
        const double y = kBoardHeight - 10.16 - (i / 2200) * 0.254;
        d.entity("LINE", kLayers[i % 2], "25");
        d.pair("100", "AcDbLine");
        d.point("10", "20", x, y);
        d.point("11", "21", x + 1.905, y - 0.635 * (i % 3));
    }
    for (int i = 0; i < kCircles; ++i) {
        const double x = 12.7 + std::fmod(i * 2.54, 270.0);
        const double y = kBoardHeight - 12.7 - (i / 106) * 2.54;
        const double radius = 0.4 + 0.1 * (i % 4);
        d.entity("CIRCLE", kLayers[i % 2], "1");
        d.pair("100", "AcDbCircle");
        d.point("10", "20", x, y);
        d.pair("40", radius);
        // The solid fill pcb-rnd writes after a copper pad's contour: one circular edge.
        d.entity("HATCH", kLayers[i % 2], "1");
        d.pairs({{"100", "AcDbHatch"},
                 {"10", "0"},
                 {"20", "0"},
                 {"30", "0"},
                 {"210", "0"},
                 {"220", "0"},
                 {"230", "1"},
                 {"2", "SOLID"},
                 {"70", "1"},
                 {"71", "0"},
                 {"91", "1"},
                 {"92", "0"},
                 {"93", "1"},
                 {"72", "2"}});
        d.point("10", "20", x, y);
        d.pair("40", radius);
        d.pairs({{"50", "0"}, {"51", "360"}, {"73", "1"}, {"97", "0"}, {"75", "0"}, {"76", "1"}, {"98", "0"}});
    }
    d.pairs({{"0", "ENDSEC"}, {"0", "EOF"}});
    return d.take();
}

void BM_DxfProgramPcbRndBoard150kLines(benchmark::State& state) {
    tornel::bench::measureDxfProgram(state, boardDrawing());
}
BENCHMARK(BM_DxfProgramPcbRndBoard150kLines)->Unit(benchmark::kMillisecond);

}  // namespace

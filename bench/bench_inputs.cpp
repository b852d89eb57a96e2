/*
 * Builds large benchmark inputs as text in memory: HPGL plots, an AutoCAD-style DXF entity
 * section, an Excellon drill file and a milling program. Coordinates come from integer arithmetic
 * on the loop index, so the same count always gives the same bytes. Lines end in CR LF. Only
 * millingProgramOfLines calls into the program code: it passes drawing() through makeDxfProgram
 * twice, first on a sample that sizes the second.
 */
#include "bench_inputs.h"

#include <cmath>

#include "base/job.h"
#include "base/program_text.h"
#include "dxf/dxf_milling_program.h"
#include "files/source_list.h"

namespace tornel::bench {

namespace {

void appendLine(std::string& text, const std::string& line) {
    text += line;
    text += "\r\n";
}

}  // namespace

// Strokes of ten points, each started by a lift, a move and a plunge, as SprintLayout plots tracks.
std::string sprintPlot(int lines) {
    std::string text;
    appendLine(text, "IN;");
    appendLine(text, "SP1;");
    for (int i = 0; i < lines - 2; ++i) {
        const int step = i % 12;
        if (step == 0)
            appendLine(text, "PU;");
        else if (step == 2)
            appendLine(text, "PD;");
        else
            appendLine(text, "PA" + std::to_string(100 + (i * 37) % 20000) + "," +
                                 std::to_string(100 + (i / 12 * 13) % 15000) + ";");
    }
    return text;
}

// Boards of 20 x 15 mm, forty to a row, one "PA x,y;" to a line: four corners rounded to 2 mm in
// chords of 3.75 degrees, as a board program plots them.
std::string panelPlot(int boards) {
    constexpr double kUnit = 0.0249936;
    std::string text = "IN;\r\nSP1;\r\n";
    auto pa = [&](double x, double y) {
        text += "PA" + std::to_string(std::lround(x / kUnit)) + "," + std::to_string(std::lround(y / kUnit)) + ";\r\n";
    };
    for (int board = 0; board < boards; ++board) {
        // Boards stand at a 25 mm pitch across and 20 mm up, leaving 5 mm gaps. Board 41 has left
        // 30 and bottom 25, and its start (40, 25) mm becomes PA1600,1000;.
        const double left = 5 + 25 * (board % 40), bottom = 5 + 20 * (board / 40);
        // Each row holds a 2 mm corner centre and the angle its quarter turn starts at,
        // counterclockwise from the bottom right: the first arc runs from (left + 18, bottom) to
        // (left + 20, bottom + 2).
        const double corners[4][3] = {{left + 18, bottom + 2, 270},
                                      {left + 18, bottom + 13, 0},
                                      {left + 2, bottom + 13, 90},
                                      {left + 2, bottom + 2, 180}};
        text += "PU;\r\n";
        // The stroke starts and ends mid bottom edge, so it closes; between come 4 x 25 arc
        // points.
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
        // x spans 0 to 199.99 and y 0 to 149.99: entity 5, a circle since 5 % 4 == 1, is centred
        // at (1.85, 0.65).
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
            // Group 70 flag 1 closes the polyline, whose vertices zigzag between y and y + 1.
            text += " 90\r\n4\r\n 70\r\n1\r\n";
            for (int v = 0; v < 4; ++v) code(" 10", x + v), code(" 20", y + v % 2);
        }
    }
    text += "  0\r\nENDSEC\r\n  0\r\nEOF\r\n";
    return text;
}

std::string drillFileWithHoles(int holes) {
    constexpr int kTools = 10;
    std::string file = "M48\r\nMETRIC\r\n";
    // Tools T01 to T10, zero-padded below 10, get diameters 0.5 + tool x 0.1 cut to five
    // characters: C0.600 up to C1.500.
    for (int tool = 1; tool <= kTools; ++tool)
        file += "T" + std::string(tool < 10 ? "0" : "") + std::to_string(tool) + "C" +
                std::to_string(0.5 + tool * 0.1).substr(0, 5) + "\r\n";
    file += "%\r\n";
    for (int hole = 0; hole < holes; ++hole) {
        // Runs of holes / 10 + 1 holes share a tool, so at most ten are used; the + 1 avoids a
        // zero divisor: 5 holes use tools 1 to 5.
        if (hole % (holes / kTools + 1) == 0) {
            int tool = hole / (holes / kTools + 1) + 1;
            file += "T" + std::string(tool < 10 ? "0" : "") + std::to_string(tool) + "\r\n";
        }
        file += "X" + std::to_string(1000 + (hole * 127) % 150000) + "Y" +
                std::to_string(1000 + (hole / 37) * 254 % 100000) + "\r\n";
    }
    file += "M30\r\n";
    return file;
}

namespace {

std::string millingProgram(int entities) {
    const core::SourceList source = core::SourceList::fromBytes(drawing(entities));
    core::ProgramText program;
    core::Job job;
    core::makeDxfProgram(source, core::DxfMillingParameters{}, program, job);
    return program.text();
}

}  // namespace

// Sized from the lines a small drawing gives, so the program never falls short of the count.
std::string millingProgramOfLines(std::size_t lines) {
    // The sample of 1000 entities sets the scale, plus 1000 entities: were it 20 000 lines, a
    // million lines would ask for 1 000 000 x 1000 / 20 000 + 1000 = 51 000 entities.
    const std::size_t sampleLines = core::SourceList::fromBytes(millingProgram(1000)).size();
    const int entities = static_cast<int>(lines * 1000 / sampleLines) + 1000;
    return millingProgram(entities);
}

}  // namespace tornel::bench

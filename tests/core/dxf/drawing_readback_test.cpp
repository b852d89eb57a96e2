// Drawings read back by readers that did not write them: ezdxf, an independent DXF library, must
// load each one, pass its audit and find the plot's strokes and the drill file's holes; and the
// project's own DXF milling program must trace the strokes of a converted plot.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "base/numbers.h"
#include "dxf/drawing_conversions.h"
#include "dxf/dxf_milling_program.h"
#include "plot/plot_point.h"
#include "support/program_lines.h"

namespace tornel::core {
namespace {

using testing::ScriptedJob;
using Lines = std::vector<std::string>;

// A line or a circle with its values in millimetres: x1 y1 x2 y2, or x y r.
struct Entity {
    std::string kind;
    std::vector<double> values;
};

std::ostream& operator<<(std::ostream& out, const Entity& e) {
    out << e.kind;
    for (double v : e.values) out << ' ' << NumberText(v).view();
    return out;
}

double mm(long long units) { return plotMillimetres(static_cast<long double>(units), PlotScale::corrected); }

// A board as the layout program plots it: strokes of five points, each begun by a lift, a move and
// a plunge; and a drill file of twelve tools, the last ones named with two digits. Each with the
// entities it should give.
struct Board {
    Lines plot = {"IN;", "SP1;"};
    Lines drill = {"M48", "METRIC,TZ"};
    std::vector<Entity> strokes;
    std::vector<Entity> holes;
};

Board makeBoard() {
    Board board;
    for (int stroke = 0; stroke < 20; ++stroke) {
        const long long startX = 500 + stroke * 137, startY = 300 + stroke * 91;
        board.plot.insert(board.plot.end(),
                          {"PU;", "PA" + std::to_string(startX) + "," + std::to_string(startY) + ";", "PD;"});
        double x = mm(startX), y = mm(startY);
        board.strokes.push_back({"LINE", {x, y, x, y}});  // the plunge draws a line of no length
        for (int point = 1; point <= 4; ++point) {
            const long long px = startX + point * 1013 + stroke, py = startY + (point % 2) * 777;
            board.plot.push_back("PA" + std::to_string(px) + "," + std::to_string(py) + ";");
            board.strokes.push_back({"LINE", {x, y, mm(px), mm(py)}});
            x = mm(px), y = mm(py);
        }
    }
    board.plot.insert(board.plot.end(), {"PU;", "PA0,0;", "SP0;"});

    // Tool n is n tenths of a millimetre wide.
    for (int tool = 1; tool <= 12; ++tool)
        board.drill.push_back("T" + std::string(tool < 10 ? "0" : "") + std::to_string(tool) + "C" +
                              std::to_string(tool / 10) + "." + std::to_string(tool % 10));
    board.drill.push_back("%");
    for (int tool = 12; tool >= 1; tool -= 5) {
        board.drill.push_back("T" + std::to_string(tool));
        for (int hole = 0; hole < 3; ++hole) {
            const int hx = 10000 + tool * 1000 + hole * 2540, hy = 5000 + hole * 1270;
            board.drill.push_back("X" + std::to_string(hx) + "Y" + std::to_string(hy));
            board.holes.push_back({"CIRCLE", {hx / 1000.0, hy / 1000.0, tool / 20.0}});
        }
    }
    board.drill.push_back("M30");
    return board;
}

// Runs the ezdxf listing script over the drawing, written to a file of its own. Returns its exit
// code and output.
int listWithEzdxf(const std::string& drawing, std::string& output) {
    const std::filesystem::path file = std::filesystem::temp_directory_path() /
                                       ("tornel_drawing_" + std::to_string(::getpid()) + "_" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".dxf");
    {
        std::ofstream out(file, std::ios::binary);
        out << drawing;
    }
    const std::string command =
        "/usr/bin/python3 '" TORNEL_TEST_DATA "/dxf/list_drawing_entities.py' '" + file.string() + "' 2>&1";
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return -1;
    char buffer[4096];
    while (std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) output.append(buffer, n);
    const int status = ::pclose(pipe);
    std::filesystem::remove(file);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The entities ezdxf found, after checking that it read an R12 drawing without an audit error
// and that every entity lies on layer 0.
std::vector<Entity> readWithEzdxf(const std::string& drawing) {
    std::string output;
    const int code = listWithEzdxf(drawing, output);
    if (code == 77) return {{"skip", {}}};
    EXPECT_EQ(0, code) << output;
    std::istringstream lines(output);
    std::string line;
    EXPECT_TRUE(std::getline(lines, line) && line == "version AC1009") << output;
    std::vector<Entity> entities;
    while (std::getline(lines, line)) {
        std::istringstream words(line);
        Entity entity;
        std::string layer;
        words >> entity.kind >> layer;
        EXPECT_TRUE(entity.kind == "LINE" || entity.kind == "CIRCLE") << line;
        EXPECT_EQ("0", layer) << line;
        for (double v; words >> v;) entity.values.push_back(v);
        entities.push_back(entity);
    }
    return entities;
}

#define READ_WITH_EZDXF_OR_SKIP(entities, drawing)                                                    \
    const std::vector<Entity> entities = readWithEzdxf(drawing);                                      \
    if (entities.size() == 1 && entities[0].kind == "skip") GTEST_SKIP() << "ezdxf is not installed"; \
    static_assert(true)

// The drawing holds its numbers with 15 significant digits: ezdxf reads each within a part in
// 10^14 of the value computed here.
void expectSameEntities(const std::vector<Entity>& expected, const std::vector<Entity>& actual) {
    ASSERT_EQ(expected.size(), actual.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        ASSERT_EQ(expected[i].kind, actual[i].kind) << "entity " << i;
        ASSERT_EQ(expected[i].values.size(), actual[i].values.size()) << "entity " << i;
        for (std::size_t v = 0; v < expected[i].values.size(); ++v)
            EXPECT_NEAR(expected[i].values[v], actual[i].values[v], 1e-14 * (1 + std::fabs(expected[i].values[v])))
                << "entity " << i << ": expected " << expected[i] << ", read " << actual[i];
    }
}

std::vector<Entity> joined(std::vector<Entity> head, const std::vector<Entity>& tail) {
    head.insert(head.end(), tail.begin(), tail.end());
    return head;
}

TEST(DrawingReadBack, BoardOfPlotAndDrillFileIsReadByEzdxf) {
    const Board board = makeBoard();
    ProgramText drawing;
    ScriptedJob job;
    convertSprintPlotAndDrillToDxf(SourceList(board.plot), SourceList(board.drill), drawing, job);
    READ_WITH_EZDXF_OR_SKIP(entities, drawing.text());
    expectSameEntities(joined(board.strokes, board.holes), entities);
}

TEST(DrawingReadBack, PlotAloneIsReadByEzdxf) {
    const Board board = makeBoard();
    ProgramText drawing;
    ScriptedJob job;
    convertSprintPlotToDxf(SourceList(board.plot), drawing, job);
    READ_WITH_EZDXF_OR_SKIP(entities, drawing.text());
    expectSameEntities(board.strokes, entities);
}

TEST(DrawingReadBack, CorelPlotIsReadByEzdxf) {
    // The same strokes as CorelDraw plots them: the pen goes with every point.
    const Lines plot = {"IN;", "PU1000 2000;", "PD1000 3000;", "PD2000 3000;", "PU-500 7;", "PD-500 0.5;", "PU0 0;"};
    ProgramText drawing;
    ScriptedJob job;
    convertCorelPlotToDxf(SourceList(plot), drawing, job);
    READ_WITH_EZDXF_OR_SKIP(entities, drawing.text());
    expectSameEntities({{"LINE", {mm(1000), mm(2000), mm(1000), mm(3000)}},
                        {"LINE", {mm(1000), mm(3000), mm(2000), mm(3000)}},
                        {"LINE", {mm(-500), mm(7), mm(-500), 0.5 * 0.0249936}}},
                       entities);
}

TEST(DrawingReadBack, EmptyDrawingIsReadByEzdxf) {
    ProgramText drawing;
    ScriptedJob job;
    convertSprintPlotAndDrillToDxf(SourceList(Lines{}), SourceList(Lines{}), drawing, job);
    READ_WITH_EZDXF_OR_SKIP(entities, drawing.text());
    EXPECT_TRUE(entities.empty());
}

// The cut path of a milling program: the runs of points the tool passes at depth, each begun
// where it plunged. A point equal to the one before adds nothing.
std::vector<Lines> cutPath(const std::vector<std::string>& program) {
    std::vector<Lines> runs;
    std::string at;  // the last point reached, "X.. Y.."
    bool deep = false;
    for (std::string line : program) {
        line.erase(0, line.find_first_not_of(' '));
        auto point = [&] {
            std::string xy = line.substr(3);
            if (std::size_t feed = xy.find(" F"); feed != std::string::npos) xy.erase(feed);
            return xy;
        };
        if (line.rfind("G0 X", 0) == 0) {
            at = point();
        } else if (line.rfind("G0 Z", 0) == 0) {
            deep = false;
        } else if (line.rfind("G1 Z", 0) == 0) {
            deep = true;
            runs.push_back({at});
        } else if (line.rfind("G1 X", 0) == 0) {
            EXPECT_TRUE(deep) << "a cut before the plunge: " << line;
            at = point();
            if (runs.back().back() != at) runs.back().push_back(at);
        }
    }
    return runs;
}

TEST(DrawingReadBack, MillingProgramOfTheDrawingTracesThePlotStrokes) {
    const Board board = makeBoard();
    ProgramText drawing;
    ScriptedJob job;
    convertSprintPlotToDxf(SourceList(board.plot), drawing, job);
    const std::vector<std::string> program = testing::runProgram([&](ProgramText& text, Job& milling) {
        makeDxfProgram(SourceList::fromBytes(drawing.text()), {}, text, milling);
    });

    // Each stroke, its points rounded to thousandths as every program writes them.
    std::vector<Lines> strokes;
    auto text = [](double x, double y) {
        return "X" + NumberText(roundToThousandth(x)).str() + " Y" + NumberText(roundToThousandth(y)).str();
    };
    for (const Entity& line : board.strokes) {
        const std::string start = text(line.values[0], line.values[1]), end = text(line.values[2], line.values[3]);
        if (strokes.empty() || strokes.back().back() != start) strokes.push_back({start});
        if (strokes.back().back() != end) strokes.back().push_back(end);
    }
    ASSERT_EQ(20u, strokes.size());
    EXPECT_EQ(strokes, cutPath(program));
}

}  // namespace
}  // namespace tornel::core

// Plots as other programs write them, made into programs by the general HPGL reader and compared
// with what hp2xx (an independent HPGL reader) draws of the same file: every cut the interpreter
// rs274 reads from our program lies on hp2xx's strokes, and, where the plot has no labels (which
// hp2xx draws and the program does not mill) and no fills (which hp2xx hatches and the program
// mills as their outlines), every stroke of hp2xx lies on our cuts.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "plot/hpgl_program.h"
#include "rs274_runner.h"
#include "support/program_lines.h"

namespace tornel::core {
namespace {

namespace fs = std::filesystem;

constexpr double kDepth = -0.4;
// Rounding to thousandths, hp2xx's six digits and its chords of 5 degrees on radii up to 12.5 mm
// stay well within this.
constexpr double kTolerance = 0.02;
// hp2xx writes its coordinates from a fixed corner (-x, -y) of 8000 plotter units below zero.
constexpr double kHp2xxOrigin = -200.0;

struct Point {
    double x = 0.0;
    double y = 0.0;
};

double distance(Point a, Point b) { return std::hypot(a.x - b.x, a.y - b.y); }

// A stroke of either reader: straight, or an arc about a centre (rotation > 0 counter-clockwise).
struct Piece {
    Point from, to;
    bool arc = false;
    Point centre;
    int rotation = 0;
};

double distanceToSegment(Point p, Point a, Point b) {
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double length2 = dx * dx + dy * dy;
    if (length2 == 0) return distance(p, a);
    const double t = std::fmax(0.0, std::fmin(1.0, ((p.x - a.x) * dx + (p.y - a.y) * dy) / length2));
    return distance(p, {a.x + t * dx, a.y + t * dy});
}

double angleOf(Point p, Point centre) { return std::atan2(p.y - centre.y, p.x - centre.x); }

// The turn from a to b in the arc's direction, in [0, 2 pi).
double turnBetween(double a, double b, int rotation) {
    double turn = rotation > 0 ? b - a : a - b;
    while (turn < 0) turn += 2 * M_PI;
    while (turn >= 2 * M_PI) turn -= 2 * M_PI;
    return turn;
}

double distanceTo(Point p, const Piece& piece) {
    if (!piece.arc) return distanceToSegment(p, piece.from, piece.to);
    const double radius = distance(piece.from, piece.centre);
    const double start = angleOf(piece.from, piece.centre);
    const double sweep = turnBetween(start, angleOf(piece.to, piece.centre), piece.rotation);
    if (turnBetween(start, angleOf(p, piece.centre), piece.rotation) <= sweep)
        return std::fabs(distance(p, piece.centre) - radius);
    return std::fmin(distance(p, piece.from), distance(p, piece.to));
}

double distanceToPath(Point p, const std::vector<Piece>& path) {
    double nearest = INFINITY;
    for (const Piece& piece : path) nearest = std::fmin(nearest, distanceTo(p, piece));
    return nearest;
}

// The points a piece is checked at: its ends and its middle.
std::vector<Point> samplePoints(const Piece& piece) {
    if (!piece.arc) return {piece.from, piece.to, {(piece.from.x + piece.to.x) / 2, (piece.from.y + piece.to.y) / 2}};
    const double start = angleOf(piece.from, piece.centre);
    const double sweep = turnBetween(start, angleOf(piece.to, piece.centre), piece.rotation);
    const double middle = start + (piece.rotation > 0 ? sweep / 2 : -sweep / 2);
    const double radius = distance(piece.from, piece.centre);
    return {
        piece.from, piece.to, {piece.centre.x + radius * std::cos(middle), piece.centre.y + radius * std::sin(middle)}};
}

// The cuts of a program as rs274 reads it: feed moves at the depth that change X or Y.
std::vector<Piece> cutsReadByRs274(const std::string& canonicalCalls) {
    std::vector<Piece> cuts;
    std::istringstream in(canonicalCalls);
    Point at;
    double z = 0;
    for (std::string line; std::getline(in, line);) {
        const std::size_t open = line.find('(');
        if (open == std::string::npos) continue;
        const std::string arguments = line.substr(open + 1);
        double a = 0, b = 0, c = 0, d = 0, e = 0;
        int rotation = 0;
        if (line.find("STRAIGHT_TRAVERSE(") != std::string::npos || line.find("STRAIGHT_FEED(") != std::string::npos) {
            if (std::sscanf(arguments.c_str(), "%lf, %lf, %lf", &a, &b, &c) != 3) continue;
            const bool feed = line.find("STRAIGHT_FEED(") != std::string::npos;
            if (feed && c == kDepth && z == kDepth && (a != at.x || b != at.y)) cuts.push_back({at, {a, b}});
            at = {a, b};
            z = c;
        } else if (line.find("ARC_FEED(") != std::string::npos) {
            if (std::sscanf(arguments.c_str(), "%lf, %lf, %lf, %lf, %d, %lf", &a, &b, &c, &d, &rotation, &e) != 6)
                continue;
            EXPECT_EQ(kDepth, z) << "an arc cut at the depth: " << line;
            cuts.push_back({at, {a, b}, true, {c, d}, rotation});
            at = {a, b};
        }
    }
    return cuts;
}

// hp2xx's strokes of a plot file, in millimetres of the plot, from its G-code output ("-m nc"),
// at the true size with the default sheet of our reader (P2 at 10000, 7500) and no fills.
struct Hp2xxResult {
    bool available = false;
    std::vector<Piece> strokes;
};

Hp2xxResult hp2xxStrokes(const std::string& plotPath) {
    Hp2xxResult result;
    if (::access("/usr/bin/hp2xx", X_OK) != 0) return result;
    result.available = true;
    char pattern[] = "/tmp/tornel-hp2xx-XXXXXX";
    const fs::path folder = ::mkdtemp(pattern);
    const fs::path output = folder / "plot.nc";
    const std::string command =
        "/usr/bin/hp2xx -q -t -n -W 10000 -H 7500 -x -8000 -X 30000 -y -8000 -Y 30000 -m nc -f " + output.string() +
        " " + plotPath + " > /dev/null 2>&1 < /dev/null";
    const int status = std::system(command.c_str());
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << command;
    std::ifstream in(output);
    Point at;
    bool down = false;
    for (std::string line; std::getline(in, line);) {
        double x = 0, y = 0;
        if (line.rfind("G01 Z", 0) == 0) {
            down = line[5] == '-';
        } else if (std::sscanf(line.c_str(), "G0%*1d X %lf Y %lf", &x, &y) == 2) {
            const Point to{x + kHp2xxOrigin, y + kHp2xxOrigin};
            if (line[2] == '1' && down) result.strokes.push_back({at, to});
            at = to;
        }
    }
    fs::remove_all(folder);
    return result;
}

struct PlotFile {
    const char* name;
    bool hp2xxDrawsMore;  // labels, or the hatching inside fills
};

void PrintTo(const PlotFile& c, std::ostream* os) { *os << c.name; }

class HpglPlotAgainstHp2xx : public ::testing::TestWithParam<PlotFile> {};

TEST_P(HpglPlotAgainstHp2xx, CutsWhereHp2xxDraws) {
    const std::string path = std::string(TORNEL_TEST_DATA) + "/plot/" + GetParam().name;
    std::ifstream in(path, std::ios::binary);
    ASSERT_TRUE(in.good()) << path;
    const SourceList plot =
        SourceList::fromBytes(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()));
    ProgramText program;
    testing::ScriptedJob job;
    makeHpglProgram(plot, {{"600", "3", "-0.4"}}, program, job);
    testing::expectSafeProgram(program);

    const testing::Rs274Result read = testing::runRs274(program.text());
    if (!read.available) GTEST_SKIP() << "rs274 (LinuxCNC) is not installed";
    ASSERT_EQ(0, read.exitCode) << read.output.substr(read.output.size() > 2000 ? read.output.size() - 2000 : 0);
    const Hp2xxResult drawn = hp2xxStrokes(path);
    if (!drawn.available) GTEST_SKIP() << "hp2xx is not installed";

    const std::vector<Piece> cuts = cutsReadByRs274(read.output);
    ASSERT_FALSE(cuts.empty());
    ASSERT_FALSE(drawn.strokes.empty());
    int reported = 0;
    for (const Piece& cut : cuts)
        for (const Point& p : samplePoints(cut)) {
            const double off = distanceToPath(p, drawn.strokes);
            if (off > kTolerance && reported++ < 5)
                ADD_FAILURE() << "our cut passes (" << p.x << ", " << p.y << "), " << off << " mm from hp2xx's strokes";
        }
    if (GetParam().hp2xxDrawsMore) return;
    for (const Piece& stroke : drawn.strokes)
        for (const Point& p : samplePoints(stroke)) {
            const double off = distanceToPath(p, cuts);
            if (off > kTolerance && reported++ < 10)
                ADD_FAILURE() << "hp2xx draws (" << p.x << ", " << p.y << "), " << off << " mm from our cuts";
        }
}

INSTANTIATE_TEST_SUITE_P(Writers, HpglPlotAgainstHp2xx,
                         ::testing::Values(PlotFile{"driver_style.hpgl", false}, PlotFile{"gnuplot_style.plt", true},
                                           PlotFile{"plotutils_style.hpgl", false},
                                           PlotFile{"inkscape_style.plt", false}, PlotFile{"corel_style.hpgl", false},
                                           PlotFile{"scaled_mirrored.hpgl", false}, PlotFile{"arcs.hpgl", false},
                                           PlotFile{"fills.hpgl", true}, PlotFile{"relative_moves.hpgl", false},
                                           PlotFile{"board_style.hpgl", false}),
                         [](const ::testing::TestParamInfo<PlotFile>& info) {
                             const std::string name = info.param.name;
                             return name.substr(0, name.find('.'));
                         });

}  // namespace
}  // namespace tornel::core

// The board outline offset in the program against LinuxCNC's own cutter radius compensation: the
// same outline cut with "G42 D1" and read by rs274 with the tool's diameter in its table gives the
// path the controller would cut; the program that offsets the outline itself, read by rs274 too,
// must cut the same path, point by point within 0.01 mm, starting beside the outline's start and
// running the same way.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "base/command_error.h"
#include "plot/sprint_plot_program.h"
#include "rs274_runner.h"
#include "support/program_lines.h"

namespace tornel::core {
namespace {

using Lines = std::vector<std::string>;

constexpr double kDepth = -2;
constexpr double kTolerance = 0.01;
// The paths are compared at points this far apart along them, arcs at every degree.
constexpr double kSampleStep = 0.05;

struct Point {
    double x, y;
};

double distance(Point a, Point b) { return std::hypot(a.x - b.x, a.y - b.y); }

// The cutting path as rs274 reports it: the feed moves at the depth, arcs sampled at every degree.
std::vector<Point> cuttingPath(const std::string& canonicalCalls) {
    std::vector<Point> path;
    std::istringstream in(canonicalCalls);
    Point at{0, 0};
    double z = 0;
    for (std::string line; std::getline(in, line);) {
        const std::size_t open = line.find('(');
        if (open == std::string::npos) continue;
        const std::string arguments = line.substr(open + 1);
        double v[6];
        if (line.find("STRAIGHT_TRAVERSE(") != std::string::npos || line.find("STRAIGHT_FEED(") != std::string::npos) {
            if (std::sscanf(arguments.c_str(), "%lf, %lf, %lf", &v[0], &v[1], &v[2]) != 3) continue;
            const bool cut = line.find("STRAIGHT_FEED(") != std::string::npos && v[2] == kDepth && z == kDepth;
            if (cut) {
                if (path.empty()) path.push_back(at);
                path.push_back({v[0], v[1]});
            }
            at = {v[0], v[1]};
            z = v[2];
        } else if (line.find("ARC_FEED(") != std::string::npos) {
            // ARC_FEED(end x, end y, centre x, centre y, turn: 1 counter-clockwise, -1 clockwise, end z, ...)
            if (std::sscanf(arguments.c_str(), "%lf, %lf, %lf, %lf, %lf, %lf", &v[0], &v[1], &v[2], &v[3], &v[4],
                            &v[5]) != 6)
                continue;
            const Point centre{v[2], v[3]};
            const double radius = distance(at, centre);
            const double from = std::atan2(at.y - centre.y, at.x - centre.x);
            double sweep = std::atan2(v[1] - centre.y, v[0] - centre.x) - from;
            if (v[4] > 0 && sweep <= 0) sweep += 2 * M_PI;
            if (v[4] < 0 && sweep >= 0) sweep -= 2 * M_PI;
            if (path.empty()) path.push_back(at);
            const int steps = std::max(1, static_cast<int>(std::ceil(std::abs(sweep) / (M_PI / 180))));
            for (int k = 1; k <= steps; ++k) {
                const double angle = from + sweep * k / steps;
                path.push_back({centre.x + radius * std::cos(angle), centre.y + radius * std::sin(angle)});
            }
            at = {v[0], v[1]};
            z = v[5];
        }
    }
    return path;
}

double distanceToSegment(Point p, Point a, Point b) {
    const double dx = b.x - a.x, dy = b.y - a.y, lengthSquared = dx * dx + dy * dy;
    const double t =
        lengthSquared > 0 ? std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / lengthSquared, 0.0, 1.0) : 0;
    return std::hypot(a.x + t * dx - p.x, a.y + t * dy - p.y);
}

double distanceToPath(Point p, const std::vector<Point>& path) {
    double nearest = INFINITY;
    for (std::size_t k = 1; k < path.size(); ++k)
        nearest = std::min(nearest, distanceToSegment(p, path[k - 1], path[k]));
    return nearest;
}

// Points along the path no farther apart than kSampleStep.
std::vector<Point> samples(const std::vector<Point>& path) {
    std::vector<Point> points;
    for (std::size_t k = 1; k < path.size(); ++k) {
        const int steps = std::max(1, static_cast<int>(std::ceil(distance(path[k - 1], path[k]) / kSampleStep)));
        for (int s = 0; s < steps; ++s) {
            const double t = static_cast<double>(s) / steps;
            points.push_back(
                {path[k - 1].x + t * (path[k].x - path[k - 1].x), path[k - 1].y + t * (path[k].y - path[k - 1].y)});
        }
    }
    if (!path.empty()) points.push_back(path.back());
    return points;
}

// Each point of one path within the tolerance of the other, both ways, except near a place left
// out of the comparison; returns how many points were compared.
std::size_t expectSamePath(const std::vector<Point>& ours, const std::vector<Point>& controllers, Point leftOut,
                           double leftOutRadius) {
    std::size_t compared = 0;
    auto expectWithin = [&](const std::vector<Point>& from, const std::vector<Point>& to, const char* which) {
        int reported = 0;
        for (const Point& p : samples(from)) {
            if (distance(p, leftOut) < leftOutRadius) continue;
            ++compared;
            const double d = distanceToPath(p, to);
            if (d > kTolerance && reported++ < 5)
                ADD_FAILURE() << which << " point " << p.x << ", " << p.y << " is " << d << " mm off the other path";
        }
    };
    expectWithin(ours, controllers, "our");
    expectWithin(controllers, ours, "the controller's");
    return compared;
}

Lines fixture(const char* name) {
    std::ifstream in(std::string(TORNEL_TEST_DATA) + "/plot/" + name, std::ios::binary);
    EXPECT_TRUE(in.good()) << name;
    Lines lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// The same outline drawn the other way round: its points in the reverse order.
Lines reversedOutline(Lines plot) {
    auto first = std::find_if(plot.begin(), plot.end(), [](const std::string& l) { return l.rfind("PA", 0) == 0; });
    auto pen = std::find(first, plot.end(), "PD;");
    std::vector<std::string> points(first, first + 1);
    points.insert(points.end(), pen + 1, std::find(pen, plot.end(), "PU;"));
    std::reverse(points.begin(), points.end());
    Lines reversed(plot.begin(), first);
    reversed.push_back(points.front());
    reversed.push_back("PD;");
    reversed.insert(reversed.end(), points.begin() + 1, points.end());
    reversed.push_back("PU;");
    return reversed;
}

// The plot with a travel before its start, 200 units back along its first edge: the controller
// switches compensation on with the first move of the program, and an entry move along the first
// edge puts the tool beside the outline's start, square to it, where the path closes again. (An
// entry from elsewhere makes the controller turn in to the path on a way of its own.)
Lines withLeadIn(Lines plot) {
    auto first = std::find_if(plot.begin(), plot.end(), [](const std::string& l) { return l.rfind("PA", 0) == 0; });
    auto second = std::find_if(first + 1, plot.end(), [](const std::string& l) { return l.rfind("PA", 0) == 0; });
    double x0, y0, x1, y1;
    EXPECT_EQ(2, std::sscanf(first->c_str(), "PA%lf,%lf;", &x0, &y0));
    EXPECT_EQ(2, std::sscanf(second->c_str(), "PA%lf,%lf;", &x1, &y1));
    const double length = std::hypot(x1 - x0, y1 - y0);
    const long x = std::lround(x0 - 200 * (x1 - x0) / length), y = std::lround(y0 - 200 * (y1 - y0) / length);
    plot.insert(first, "PA" + std::to_string(x) + "," + std::to_string(y) + ";");
    return plot;
}

// A square of 800 units (about 20 mm) away from the origin, drawn from the middle of an edge: the
// controller's entry move needs room, and a start in the middle of an edge is where the
// controller's open path and our closed one meet without a corner.
const Lines kSquare = {"IN;",          "SP1;",        "PU;",        "PA1200,400;", "PD;", "PA1600,400;",
                       "PA1600,1200;", "PA800,1200;", "PA800,400;", "PA1200,400;", "PU;"};

struct OutlineCase {
    const char* name;
    Lines plot;
    double diameter;
    Lines controllersPlot;  // cut with G42: the outline itself, or the one the tool can follow
    Point leftOut;          // a place the comparison leaves out, within leftOutRadius
    double leftOutRadius;
    bool warned;  // the notch warning
};

void PrintTo(const OutlineCase& c, std::ostream* os) { *os << c.name; }

std::string program(const Lines& plot, const SprintPlotParameters& parameters, std::vector<std::string>& warnings) {
    ProgramText text;
    testing::ScriptedJob job;
    makeSprintPlotProgram(SourceList(plot), parameters, text, job);
    warnings = job.warnings;
    return text.text();
}

class OutlineOffsetOnRs274 : public ::testing::TestWithParam<OutlineCase> {};

TEST_P(OutlineOffsetOnRs274, CutsThePathTheControllersCompensationCuts) {
    const OutlineCase& c = GetParam();
    SprintPlotParameters compensated;
    compensated.boardContour = true;
    SprintPlotParameters offset = compensated;
    offset.outlineOffsetDiameter = c.diameter;

    std::vector<std::string> warnings;
    const std::string ours = program(withLeadIn(c.plot), offset, warnings);
    EXPECT_EQ(c.warned, !warnings.empty()) << (warnings.empty() ? "" : warnings.front());
    EXPECT_EQ(std::string::npos, ours.find("G42")) << "the program offsets the tool itself";
    const testing::Rs274Result ourRun = testing::runRs274(ours, testing::SafetyCheck::Required, c.diameter);
    if (!ourRun.available) GTEST_SKIP() << "rs274 (LinuxCNC) is not installed";
    ASSERT_EQ(0, ourRun.exitCode) << ourRun.output;

    std::vector<std::string> unused;
    const std::string controllers = program(withLeadIn(c.controllersPlot), compensated, unused);
    const testing::Rs274Result controllerRun =
        testing::runRs274(controllers, testing::SafetyCheck::Required, c.diameter);
    ASSERT_EQ(0, controllerRun.exitCode) << controllerRun.output;

    const std::vector<Point> ourPath = cuttingPath(ourRun.output);
    const std::vector<Point> controllerPath = cuttingPath(controllerRun.output);
    ASSERT_LT(4u, ourPath.size());
    ASSERT_LT(4u, controllerPath.size());
    EXPECT_LT(100u, expectSamePath(ourPath, controllerPath, c.leftOut, c.leftOutRadius));

    EXPECT_GT(kTolerance, distance(ourPath.front(), controllerPath.front())) << "the cut starts elsewhere";
    const Point ourWay{ourPath[1].x - ourPath[0].x, ourPath[1].y - ourPath[0].y};
    const Point controllersWay{controllerPath[1].x - controllerPath[0].x, controllerPath[1].y - controllerPath[0].y};
    EXPECT_LT(0.99 * std::hypot(ourWay.x, ourWay.y) * std::hypot(controllersWay.x, controllersWay.y),
              ourWay.x * controllersWay.x + ourWay.y * controllersWay.y)
        << "the cut runs the other way";
}

const Point kNowhere{1e9, 1e9};
// The notch of board_outline_notch.plt: 2.8 mm wide around X31.4 of the bottom edge (Y10).
const Point kNotch{31.392, 9.997};

const OutlineCase kOutlineCases[] = {
    {"SquareCounterClockwiseOutside", kSquare, 2, kSquare, kNowhere, 0, false},
    {"SquareClockwiseInside", reversedOutline(kSquare), 2, reversedOutline(kSquare), kNowhere, 0, false},
    {"BoardWithConcaveCornersAndArcs", fixture("board_outline.plt"), 2, fixture("board_outline.plt"), kNowhere, 0,
     false},
    {"BoardWithConcaveCornersAndArcsWideTool", fixture("board_outline.plt"), 6, fixture("board_outline.plt"), kNowhere,
     0, false},
    // Inside, the bite's first chord meets the top edge in a concave corner: 0.87 mm, too short for
    // the controller to compensate with a 2 mm tool, as it is for the notch below.
    {"BoardClockwiseInside", reversedOutline(fixture("board_outline.plt")), 1,
     reversedOutline(fixture("board_outline.plt")), kNowhere, 0, false},
    {"NotchTheToolFits", fixture("board_outline_notch.plt"), 2, fixture("board_outline_notch.plt"), kNowhere, 0, false},
    // The controller refuses to compensate into a notch narrower than the tool ("cannot be reached
    // by the tool without gouging"); the board without the notch is the path the tool can follow,
    // away from the notch's mouth, where the tool dips toward it by a little.
    {"NotchNarrowerThanTheToolIsPassedBy", fixture("board_outline_notch.plt"), 3, fixture("board_outline.plt"), kNotch,
     3.5, true},
};

INSTANTIATE_TEST_SUITE_P(Outlines, OutlineOffsetOnRs274, ::testing::ValuesIn(kOutlineCases),
                         [](const ::testing::TestParamInfo<OutlineCase>& info) { return info.param.name; });

TEST(OutlineOffsetOnRs274, NotchTheToolCannotEnterStopsTheControllersCompensation) {
    SprintPlotParameters compensated;
    compensated.boardContour = true;
    std::vector<std::string> unused;
    const testing::Rs274Result run = testing::runRs274(program(fixture("board_outline_notch.plt"), compensated, unused),
                                                       testing::SafetyCheck::Required, 3);
    if (!run.available) GTEST_SKIP() << "rs274 (LinuxCNC) is not installed";
    EXPECT_NE(0, run.exitCode) << "why the notch is passed by, with a warning, rather than cut as G42 would: "
                               << run.output.substr(run.output.size() > 400 ? run.output.size() - 400 : 0);
}

TEST(OutlineOffsetOnRs274, OpenOutlineIsRefused) {
    SprintPlotParameters offset;
    offset.boardContour = true;
    offset.outlineOffsetDiameter = 2;
    std::vector<std::string> unused;
    try {
        program(fixture("board_outline_open.plt"), offset, unused);
        FAIL() << "an open outline has no side to offset the tool to";
    } catch (const CommandError& error) {
        EXPECT_NE(std::string::npos, error.message().find("not closed")) << error.message();
        EXPECT_EQ(39u, error.line()) << "the line of the outline's last point";
    }
}

}  // namespace
}  // namespace tornel::core

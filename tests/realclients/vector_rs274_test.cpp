// Programs from plots and drawings read by a real controller's interpreter: the worked examples,
// cutter compensation, the circles and arcs of DXF drawings, and the drawings of ezdxf and
// others (units, turned-over polylines, arcs near half a turn, a file cut short, blocks, ellipses,
// splines and points), whose cut path is compared with their geometry as ezdxf reads it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <numbers>
#include <sstream>

#include "core/dxf/dxf_drawing_builder.h"
#include "dxf/dxf_milling_program.h"
#include "plot/corel_plot_program.h"
#include "plot/sprint_plot_program.h"
#include "rs274_runner.h"
#include "support/program_lines.h"
#include "support/program_safety.h"

namespace tornel::core {
namespace {

using Lines = std::vector<std::string>;

// Leaves the interpreter's canonical calls in calls, to check that it read what we meant.
void expectAccepted(const ProgramText& program, std::string* calls = nullptr) {
    testing::Rs274Result result = testing::runRs274(program.text());
    if (!result.available) GTEST_SKIP() << "rs274 (LinuxCNC) is not installed";
    EXPECT_EQ(0, result.exitCode) << result.output.substr(result.output.size() > 2000 ? result.output.size() - 2000
                                                                                      : 0);
    if (calls) *calls = result.output;
}

ProgramText sprintProgram(const Lines& plot, const SprintPlotParameters& parameters) {
    ProgramText program;
    testing::ScriptedJob job;
    makeSprintPlotProgram(SourceList(plot), parameters, program, job);
    return program;
}

ProgramText dxfProgram(const SourceList& source) {
    ProgramText program;
    testing::ScriptedJob job;
    makeDxfProgram(source, {}, program, job);
    return program;
}

SourceList fixture(const std::string& name) {
    std::ifstream in(std::string(TORNEL_TEST_DATA) + "/dxf/" + name, std::ios::binary);
    EXPECT_TRUE(in.good()) << name;
    return SourceList::fromBytes(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()));
}

struct Point {
    double x = 0.0;
    double y = 0.0;
};

// A cut as the interpreter reads it: a feed move that changes X or Y, straight or about a centre.
struct Cut {
    bool arc = false;
    Point start, end, centre;
    bool counterClockwise = false;
    bool aboveTheWork = false;  // made at or above Z 0, where it cuts nothing but air
};

std::vector<double> callArguments(const std::string& line, std::size_t open) {
    std::vector<double> arguments;
    std::istringstream in(line.substr(open + 1, line.find(')', open) - open - 1));
    std::string argument;
    while (std::getline(in, argument, ',')) arguments.push_back(std::stod(argument));
    return arguments;
}

// The cuts among the interpreter's canonical calls: STRAIGHT_TRAVERSE(x, y, z, ...),
// STRAIGHT_FEED(x, y, z, ...) and ARC_FEED(end x, end y, centre x, centre y, turn, z, ...),
// turn positive counter-clockwise.
std::vector<Cut> cutsOf(const std::string& calls) {
    std::vector<Cut> cuts;
    Point at;
    std::istringstream in(calls);
    std::string line;
    while (std::getline(in, line)) {
        const std::size_t open = line.find('(');
        if (open == std::string::npos) continue;
        const std::size_t nameStart = line.rfind(' ', open);
        const std::string call = line.substr(nameStart == std::string::npos ? 0 : nameStart + 1,
                                             open - (nameStart == std::string::npos ? 0 : nameStart + 1));
        if (call != "STRAIGHT_TRAVERSE" && call != "STRAIGHT_FEED" && call != "ARC_FEED") continue;
        const std::vector<double> a = callArguments(line, open);
        if (a.size() < 6) continue;
        Cut cut;
        cut.start = at;
        if (call == "ARC_FEED") {
            cut.arc = true;
            cut.end = {a[0], a[1]};
            cut.centre = {a[2], a[3]};
            cut.counterClockwise = a[4] > 0;
            cut.aboveTheWork = a[5] >= 0;
        } else {
            cut.end = {a[0], a[1]};
            cut.aboveTheWork = a[2] >= 0;
        }
        at = cut.end;
        const bool movesInXY = cut.arc || cut.start.x != cut.end.x || cut.start.y != cut.end.y;
        if (call != "STRAIGHT_TRAVERSE" && movesInXY) cuts.push_back(cut);
    }
    return cuts;
}

const Lines kSprintWorkedPlot = {"IN;", "SP1;", "PU;", "PA100,200;", "PD;", "PA300,200;", "PA300,400;", "PU;"};

TEST(VectorProgramOnRs274, SprintWorkedExampleUnderCompensationIsAccepted) {
    ProgramText program = sprintProgram(kSprintWorkedPlot, SprintPlotParameters{{"1000", "2", "-0.35"}, true});
    ASSERT_NE(std::string::npos, program.text().find("G42 D1\r\n"));
    ASSERT_NE(std::string::npos, program.text().find("G40\r\n"));
    std::string calls;
    expectAccepted(program, &calls);
    if (IsSkipped()) return;
    EXPECT_NE(std::string::npos, calls.find("cutter radius compensation on right"))
        << "the interpreter switched compensation on, to the right of the path";
}

TEST(VectorProgramOnRs274, SprintBoardOutlineUnderCompensationIsAccepted) {
    // A closed board outline as SprintLayout plots it, cut to the right of the path. (The entry
    // move must have a length: a plot that starts at the origin cannot be compensated.)
    Lines plot = {"IN;",          "SP1;",         "PU;",          "PA1000,1000;", "PD;",
                  "PA5000,1000;", "PA5000,4000;", "PA1000,4000;", "PA1000,1000;", "PU;"};
    expectAccepted(sprintProgram(plot, SprintPlotParameters{{"600", "3", "-1.6"}, true}));
}

TEST(VectorProgramOnRs274, CorelWorkedExampleIsAccepted) {
    ProgramText program;
    testing::ScriptedJob job;
    makeCorelPlotProgram(SourceList(Lines{"PU1000 2000;", "PD1000 3000;", "PD2000 3000;", "PU2000 3000;"}),
                         CorelPlotParameters{"1000", "2", "-0.5"}, program, job);
    expectAccepted(program);
}

TEST(VectorProgramOnRs274, DxfWorkedExampleWithItsCircleIsAccepted) {
    Lines file = {"  0", "SECTION", "  2", "ENTITIES", "  0", "LINE", " 10", "0.0", " 20", "0.0",    " 11", "10.0",
                  " 21", "0.0",     "  0", "LINE",     " 10", "10.0", " 20", "0.0", " 11", "10.0",   " 21", "5.0",
                  "  0", "CIRCLE",  " 10", "5.0",      " 20", "5.0",  " 40", "2.0", "  0", "ENDSEC", "  0", "EOF"};
    ProgramText program = dxfProgram(SourceList(file));
    ASSERT_NE(std::string::npos, program.text().find("G2 X7 Y5 R2 F1000\r\n"));
    expectAccepted(program);
}

TEST(VectorProgramOnRs274, DxfArcsOfAllSpansAreAccepted) {
    // Arcs of a quarter, of more than half a turn, through zero degrees, of a large radius, near
    // half a turn (in two halves), of a whole turn and turned over: the rounded end points must
    // still lie on the radius the interpreter is given, and a negative R must be read as the long
    // arc.
    using namespace tornel::testing;
    const Lines file =
        drawing({arcEntity("0", "0", "10", "0", "90"), arcEntity("5", "5", "2.5", "30", "300"),
                 arcEntity("-3", "4", "7", "315", "45"), arcEntity("0", "0", "1000", "10", "80"),
                 arcEntity("12.5", "-7.25", "0.8", "180", "359"), arcEntity("3", "3", "4", "0", "360"),
                 arcEntity("3", "1", "2", "45", "315", true), arcEntity("-6", "2", "1.5", "90", "450", true)});
    ProgramText program = dxfProgram(SourceList(file));
    ASSERT_EQ(4u + 4 * 4 + 5 + 7 + 4 + 7 + 4, program.lineCount());
    std::string calls;
    expectAccepted(program, &calls);
    if (IsSkipped()) return;
    const std::vector<Cut> cuts = cutsOf(calls);
    ASSERT_EQ(6u + 4 + 1 + 4, cuts.size());
    EXPECT_NEAR(5.0, cuts[1].centre.x, 0.005) << "30 to 300 degrees: the long arc keeps its centre";
    EXPECT_NEAR(5.0, cuts[1].centre.y, 0.005);
    for (int half : {4, 5}) {
        EXPECT_NEAR(12.5, cuts[half].centre.x, 0.005) << "180 to 359 degrees, half " << half - 3;
        EXPECT_NEAR(-7.25, cuts[half].centre.y, 0.005);
    }
    EXPECT_NEAR(-3.0, cuts[10].centre.x, 0.005) << "turned over: the centre is mirrored in X";
    EXPECT_FALSE(cuts[10].counterClockwise);
}

// One cut of the path: a straight feed move, or an arc about its centre.
struct PathCut {
    bool arc = false;
    Point start, end, centre;
    bool counterClockwise = false;
};

// An arc whose sweep lies between 150 and 210 degrees is cut in two halves that meet at its
// middle: a controller given the ends and R of such an arc, each rounded to thousandths, could
// put its centre a fifth of a millimetre away.
void addArc(std::vector<PathCut>& path, const PathCut& arc) {
    const double turn = arc.counterClockwise ? 1.0 : -1.0;
    const double from = std::atan2(arc.start.y - arc.centre.y, arc.start.x - arc.centre.x);
    const double to = std::atan2(arc.end.y - arc.centre.y, arc.end.x - arc.centre.x);
    const double sweep = std::remainder(turn * (to - from) - std::numbers::pi, 2 * std::numbers::pi) + std::numbers::pi;
    const double degrees = sweep * 180 / std::numbers::pi;
    if (degrees < 150 || degrees > 210) {
        path.push_back(arc);
        return;
    }
    const double radius = std::hypot(arc.start.x - arc.centre.x, arc.start.y - arc.centre.y);
    const double middleAngle = from + turn * sweep / 2;
    const Point middle{arc.centre.x + radius * std::cos(middleAngle), arc.centre.y + radius * std::sin(middleAngle)};
    path.push_back({true, arc.start, middle, arc.centre, arc.counterClockwise});
    path.push_back({true, middle, arc.end, arc.centre, arc.counterClockwise});
}

std::vector<PathCut> expectedPath(const std::string& name) {
    std::ifstream in(std::string(TORNEL_TEST_DATA) + "/dxf/" + name + ".path");
    EXPECT_TRUE(in.good()) << name << ".path is missing; run tests/data/dxf/make_fixtures.py";
    std::vector<PathCut> path;
    std::string kind;
    // A whole turn from start, as the program cuts it: four quarters in the arc's direction.
    auto addWholeTurn = [&path](Point start, Point centre, bool counterClockwise) {
        const double turn = counterClockwise ? 1.0 : -1.0;
        Point from = start;
        for (int quarter = 0; quarter < 4; ++quarter) {
            const Point to{centre.x - turn * (from.y - centre.y), centre.y + turn * (from.x - centre.x)};
            path.push_back({true, from, quarter == 3 ? start : to, centre, counterClockwise});
            from = to;
        }
    };
    while (in >> kind) {
        if (kind == "line") {
            PathCut cut;
            in >> cut.start.x >> cut.start.y >> cut.end.x >> cut.end.y;
            path.push_back(cut);
        } else if (kind == "arc") {
            PathCut cut;
            std::string turn;
            in >> cut.start.x >> cut.start.y >> cut.end.x >> cut.end.y >> cut.centre.x >> cut.centre.y >> turn;
            cut.arc = true;
            cut.counterClockwise = turn == "ccw";
            if (std::hypot(cut.end.x - cut.start.x, cut.end.y - cut.start.y) < 1e-9)
                addWholeTurn(cut.start, cut.centre, cut.counterClockwise);
            else
                addArc(path, cut);
        } else if (kind == "circle") {
            Point centre;
            double radius = 0;
            in >> centre.x >> centre.y >> radius;
            addWholeTurn({centre.x, centre.y + radius}, centre, false);  // clockwise from the top point
        } else {
            ADD_FAILURE() << "unknown cut " << kind << " in " << name << ".path";
            break;
        }
    }
    return path;
}

bool near(Point a, Point b, double tolerance) { return std::hypot(a.x - b.x, a.y - b.y) <= tolerance; }

std::string shown(Point p) { return "(" + std::to_string(p.x) + ", " + std::to_string(p.y) + ")"; }

class DxfDrawingOnRs274 : public ::testing::TestWithParam<const char*> {};

// The cut path the interpreter reads from the program against the drawing's geometry as ezdxf
// reads it, in millimetres: rounding to thousandths moves an end point by half a thousandth at
// most, and the centre of an arc given by R a little more.
TEST_P(DxfDrawingOnRs274, CutPathIsTheDrawingsGeometry) {
    const std::string name = GetParam();
    ProgramText program = dxfProgram(fixture(name + ".dxf"));
    std::string calls;
    expectAccepted(program, &calls);
    if (IsSkipped()) return;
    const std::vector<Cut> cuts = cutsOf(calls);
    const std::vector<PathCut> path = expectedPath(name);
    ASSERT_EQ(path.size(), cuts.size()) << "one cut for each segment of the drawing, and no other";
    for (std::size_t i = 0; i < path.size(); ++i) {
        SCOPED_TRACE("cut " + std::to_string(i + 1) + " from " + shown(path[i].start) + " to " + shown(path[i].end));
        EXPECT_FALSE(cuts[i].aboveTheWork) << "a feed move across the board at the safe height";
        ASSERT_EQ(path[i].arc, cuts[i].arc);
        EXPECT_TRUE(near(path[i].start, cuts[i].start, 0.002)) << shown(cuts[i].start);
        EXPECT_TRUE(near(path[i].end, cuts[i].end, 0.002)) << shown(cuts[i].end);
        if (!path[i].arc) continue;
        EXPECT_TRUE(near(path[i].centre, cuts[i].centre, 0.005))
            << "centre " << shown(cuts[i].centre) << ", drawn " << shown(path[i].centre);
        EXPECT_EQ(path[i].counterClockwise, cuts[i].counterClockwise);
    }
}

INSTANTIATE_TEST_SUITE_P(Ezdxf, DxfDrawingOnRs274,
                         ::testing::Values("shapes_r2000", "board_outline_r2000", "polylines_bulges_r2000",
                                           "arcs_r2000", "unaligned_codes", "units_inches_r2000",
                                           "units_centimetres_r2000", "kicad_inches", "extruded_polylines_r2000",
                                           "arcs_near_half_turn_r2000", "truncated_r2000", "polylines_old_style_r12",
                                           "polylines_old_style_r2000", "layers_r2000", "real/librecad_bracket",
                                           "real/openscad_plate", "real/kicad_edge_cuts_mm"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             std::string name = info.param;
                             std::replace(name.begin(), name.end(), '/', '_');
                             return name;
                         });

// The geometry of a drawing as ezdxf flattens it (NAME.flat, tests/data/dxf/
// make_block_and_curve_fixtures.py): outlines as polylines, the true arcs among them, the points.
struct FlatDrawing {
    std::vector<std::vector<Point>> paths;
    struct Arc {
        Point centre;
        double radius = 0.0;
    };
    std::vector<Arc> arcs;
    std::vector<Point> points;
};

FlatDrawing flatDrawing(const std::string& name) {
    std::ifstream in(std::string(TORNEL_TEST_DATA) + "/dxf/" + name + ".flat");
    EXPECT_TRUE(in.good()) << name << ".flat is missing; run tests/data/dxf/make_block_and_curve_fixtures.py";
    FlatDrawing drawing;
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream words(line);
        std::string kind;
        words >> kind;
        if (kind == "path") {
            std::vector<Point> path;
            Point p;
            while (words >> p.x >> p.y) path.push_back(p);
            drawing.paths.push_back(path);
        } else if (kind == "arc") {
            FlatDrawing::Arc arc;
            words >> arc.centre.x >> arc.centre.y >> arc.radius;
            drawing.arcs.push_back(arc);
        } else if (kind == "point") {
            Point p;
            words >> p.x >> p.y;
            drawing.points.push_back(p);
        }
    }
    return drawing;
}

double distanceToSegment(Point p, Point a, Point b) {
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double length2 = dx * dx + dy * dy;
    double t = length2 > 0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / length2 : 0.0;
    t = std::clamp(t, 0.0, 1.0);
    return std::hypot(p.x - a.x - t * dx, p.y - a.y - t * dy);
}

double distanceToPaths(Point p, const std::vector<std::vector<Point>>& paths) {
    double nearest = INFINITY;
    for (const std::vector<Point>& path : paths) {
        if (path.size() == 1) nearest = std::min(nearest, std::hypot(p.x - path[0].x, p.y - path[0].y));
        for (std::size_t i = 1; i < path.size(); ++i)
            nearest = std::min(nearest, distanceToSegment(p, path[i - 1], path[i]));
    }
    return nearest;
}

// The cut as points no further apart than a fiftieth of a millimetre along it, ends included.
std::vector<Point> cutSamples(const Cut& cut) {
    std::vector<Point> samples;
    if (!cut.arc) {
        const int steps = 1 + static_cast<int>(std::hypot(cut.end.x - cut.start.x, cut.end.y - cut.start.y) / 0.02);
        for (int i = 0; i <= steps; ++i)
            samples.push_back({cut.start.x + (cut.end.x - cut.start.x) * i / steps,
                               cut.start.y + (cut.end.y - cut.start.y) * i / steps});
        return samples;
    }
    const double radius = std::hypot(cut.start.x - cut.centre.x, cut.start.y - cut.centre.y);
    const double from = std::atan2(cut.start.y - cut.centre.y, cut.start.x - cut.centre.x);
    const double to = std::atan2(cut.end.y - cut.centre.y, cut.end.x - cut.centre.x);
    const double turn = cut.counterClockwise ? 1.0 : -1.0;
    double sweep = std::fmod(turn * (to - from), 2 * std::numbers::pi);
    if (sweep <= 1e-12) sweep += 2 * std::numbers::pi;
    const int steps = 1 + static_cast<int>(sweep * radius / 0.02);
    for (int i = 0; i <= steps; ++i) {
        const double angle = from + turn * sweep * i / steps;
        samples.push_back({cut.centre.x + radius * std::cos(angle), cut.centre.y + radius * std::sin(angle)});
    }
    return samples;
}

// Where the interpreter fed the tool down in Z alone, below the work: the plunges.
std::vector<Point> plungesOf(const std::string& calls) {
    std::vector<Point> plunges;
    std::istringstream in(calls);
    std::string line;
    double z = 0.0;
    while (std::getline(in, line)) {
        const std::size_t open = line.find('(');
        if (open == std::string::npos) continue;
        const bool feed = line.find("STRAIGHT_FEED(") != std::string::npos;
        const bool travel = line.find("STRAIGHT_TRAVERSE(") != std::string::npos;
        if (!feed && !travel) continue;
        const std::vector<double> a = callArguments(line, open);
        if (a.size() < 3) continue;
        if (feed && a[2] < 0 && a[2] < z) plunges.push_back({a[0], a[1]});
        z = a[2];
    }
    return plunges;
}

class FlattenedDrawingOnRs274 : public ::testing::TestWithParam<const char*> {};

// Blocks, ellipses and splines are cut as arcs and lines within the chord tolerance of the curve:
// every point of the cut path lies that close to ezdxf's flattening of the drawing (itself within
// a thousandth of the curve), with the thousandths of rounding on top; every point of ezdxf's
// flattening lies that close to the cut path; a block's circle that an insert keeps round is cut
// as arcs about its centre, of its radius; every point is drilled.
TEST_P(FlattenedDrawingOnRs274, CutPathFollowsEzdxfsFlattening) {
    const std::string name = GetParam();
    ProgramText program = dxfProgram(fixture(name + ".dxf"));
    EXPECT_EQ("", testing::programSafetyFault(program.text()));
    std::string calls;
    expectAccepted(program, &calls);
    if (IsSkipped()) return;
    const double tolerance = DxfMillingOptions{}.chordTolerance + 0.002;
    const FlatDrawing drawing = flatDrawing(name);
    ASSERT_FALSE(drawing.paths.empty());

    std::vector<Cut> cuts = cutsOf(calls);
    std::vector<std::vector<Point>> cutPath;
    for (const Cut& cut : cuts) {
        EXPECT_FALSE(cut.aboveTheWork) << "a feed move across the board at the safe height, to " << shown(cut.end);
        cutPath.push_back(cutSamples(cut));
    }
    std::size_t far = 0;
    for (const std::vector<Point>& samples : cutPath)
        for (const Point& p : samples)
            if (distanceToPaths(p, drawing.paths) > tolerance && far++ < 5)
                ADD_FAILURE() << "cut point " << shown(p) << " lies " << distanceToPaths(p, drawing.paths)
                              << " mm from the drawing";
    EXPECT_EQ(0u, far) << "cut points off the drawing";
    std::size_t missed = 0;
    for (const std::vector<Point>& path : drawing.paths)
        for (const Point& p : path)
            if (distanceToPaths(p, cutPath) > tolerance && missed++ < 5)
                ADD_FAILURE() << "the drawing's point " << shown(p) << " lies " << distanceToPaths(p, cutPath)
                              << " mm from the cut path";
    EXPECT_EQ(0u, missed) << "points of the drawing the cut path misses";

    for (const FlatDrawing::Arc& arc : drawing.arcs) {
        const bool cutAsArc = std::any_of(cuts.begin(), cuts.end(), [&](const Cut& cut) {
            return cut.arc && near(cut.centre, arc.centre, 0.005) &&
                   std::fabs(std::hypot(cut.end.x - cut.centre.x, cut.end.y - cut.centre.y) - arc.radius) < 0.005;
        });
        EXPECT_TRUE(cutAsArc) << "no arc about " << shown(arc.centre) << " of radius " << arc.radius;
    }
    const std::vector<Point> plunges = plungesOf(calls);
    for (const Point& point : drawing.points)
        EXPECT_TRUE(std::any_of(plunges.begin(), plunges.end(), [&](Point p) { return near(p, point, 0.001); }))
            << "no plunge at " << shown(point);
}

INSTANTIATE_TEST_SUITE_P(Ezdxf, FlattenedDrawingOnRs274,
                         ::testing::Values("blocks_r12", "blocks_r2000", "blocks_r2018", "curves_r2000", "curves_r2018",
                                           "not_milled_r2000"),
                         [](const ::testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

}  // namespace
}  // namespace tornel::core

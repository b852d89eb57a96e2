// Arcs and lines fitted to ellipses and splines, cut as the DXF program cuts arcs (G2 or G3 to
// the end point with R, numbers written in full) and read by LinuxCNC's rs274: the interpreter
// takes every piece, and its arcs run about the centres the fitting found, the way it found.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <sstream>
#include <string>

#include "dxf/dxf_tool_path.h"
#include "dxf/ellipse_curve.h"
#include "dxf/spline_curve.h"
#include "rs274_runner.h"

namespace tornel::core {
namespace {

// The interpreter's ARC_FEED calls: end x, end y, centre x, centre y, turn (above zero
// counter-clockwise), z, as it prints them (four decimals).
struct ReadArc {
    // The end and centre are as printed with four decimals; the turn is reduced to its sign, and z
    // is not read.
    double endX, endY, centreX, centreY;
    bool counterClockwise;
};

// Keeps the interpreter's order, one entry per line that contains ARC_FEED anywhere. Of the
// arguments after the opening bracket it takes the first five, separated by single commas; other
// lines are skipped.
std::vector<ReadArc> arcFeeds(const std::string& calls) {
    std::vector<ReadArc> arcs;
    std::istringstream in(calls);
    std::string line;
    while (std::getline(in, line)) {
        const std::size_t open = line.find("ARC_FEED(");
        if (open == std::string::npos) continue;
        // The 9 skips the characters of "ARC_FEED(" itself.
        std::istringstream arguments(line.substr(open + 9));
        double v[5];
        char comma;
        for (double& value : v) arguments >> value >> comma;
        arcs.push_back({v[0], v[1], v[2], v[3], v[4] > 0});
    }
    return arcs;
}

// Writes a fixed header, enters at the curve's start, and then writes one move per piece in order.
// Each arc's R is taken from its start point, the previous piece's end. That leaves rs274 to
// rebuild the centre from start, end and R.
ProgramText programOf(const PlaneCurve& curve, const std::vector<PathPiece>& pieces) {
    ProgramText program;
    for (const char* line : {"%", "G90", "M3 S30000", "G1 F1000"}) program.addLine(line);
    const PathParameters parameters;  // the tool path keeps a reference to them
    DxfToolPath tool(parameters, program);
    const PlanePoint start = curve.pointAt(curve.start());
    tool.enterAt("G0 X", {start.x, start.y});
    PlanePoint from = start;
    for (const PathPiece& piece : pieces) {
        // NumberText writes each coordinate once, so the move's words and its R come from the same
        // values.
        const NumberText x(piece.end.x), y(piece.end.y);
        if (piece.arc) {
            const NumberText r(std::hypot(from.x - piece.centre.x, from.y - piece.centre.y));
            tool.cut({piece.end.x, piece.end.y}, {piece.counterClockwise ? "G3 X" : "G2 X", x, " Y", y, " R", r});
        } else {
            tool.cut({piece.end.x, piece.end.y}, {"G1 X", x, " Y", y});
        }
        from = piece.end;
    }
    // Both calls finish the program so the interpreter can run it to the end.
    tool.endEntity();
    tool.writeClosing();
    return program;
}

struct CurveCase {
    std::string name;
    std::shared_ptr<PlaneCurve> curve;
};

void PrintTo(const CurveCase& c, std::ostream* out) { *out << c.name; }

class FittedCurveOnRs274 : public ::testing::TestWithParam<CurveCase> {};

// Fits within 0.01, runs rs274, and lines up the i-th fitted arc with the i-th ARC_FEED. Line
// pieces are left out on both sides. Ends must match to the four printed decimals; centres,
// rebuilt by the interpreter from R, get 1e-3.
TEST_P(FittedCurveOnRs274, EveryArcIsReadAboutItsOwnCentre) {
    const PlaneCurve& curve = *GetParam().curve;
    const std::vector<PathPiece> pieces = fitArcsAndLines(curve, 0.01);
    const testing::Rs274Result result = testing::runRs274(programOf(curve, pieces).text());
    // The program is built and run before this check; only then does the result say whether rs274
    // exists.
    if (!result.available) GTEST_SKIP() << "rs274 (LinuxCNC) is not installed";
    ASSERT_EQ(0, result.exitCode) << result.output;

    std::vector<PathPiece> arcs;
    for (const PathPiece& piece : pieces)
        if (piece.arc) arcs.push_back(piece);
    const std::vector<ReadArc> read = arcFeeds(result.output);
    // A case with no arcs would compare two empty lists and pass without testing anything.
    ASSERT_FALSE(arcs.empty()) << "the case has curves arcs follow";
    ASSERT_EQ(arcs.size(), read.size());
    for (std::size_t i = 0; i < arcs.size(); ++i) {
        EXPECT_NEAR(arcs[i].end.x, read[i].endX, 1e-4) << "arc " << i;
        EXPECT_NEAR(arcs[i].end.y, read[i].endY, 1e-4) << "arc " << i;
        EXPECT_NEAR(arcs[i].centre.x, read[i].centreX, 1e-3) << "arc " << i;
        EXPECT_NEAR(arcs[i].centre.y, read[i].centreY, 1e-3) << "arc " << i;
        EXPECT_EQ(arcs[i].counterClockwise, read[i].counterClockwise) << "arc " << i;
    }
}

// This is the weight of the middle control point of each quarter in a quadratic rational circle.
// With the doubled interior knots, the nine points make four exact quarter arcs of radius 5.
const double kHalfRoot2 = std::sqrt(0.5);

INSTANTIATE_TEST_SUITE_P(
    Curves, FittedCurveOnRs274,
    ::testing::Values(
        CurveCase{
            "RationalCircle",
            std::make_shared<SplineCurve>(
                2, std::vector<double>{0, 0, 0, 0.25, 0.25, 0.5, 0.5, 0.75, 0.75, 1, 1, 1},
                std::vector<PlanePoint>{{5, 0}, {5, 5}, {0, 5}, {-5, 5}, {-5, 0}, {-5, -5}, {0, -5}, {5, -5}, {5, 0}},
                std::vector<double>{1, kHalfRoot2, 1, kHalfRoot2, 1, kHalfRoot2, 1, kHalfRoot2, 1})},
        CurveCase{"WholeEllipse",
                  std::make_shared<EllipseCurve>(EllipseCurve::ofDxfEllipse({10, 20}, {30, 0}, 0.5, 0, 0))},
        CurveCase{"FlatEllipse",
                  std::make_shared<EllipseCurve>(EllipseCurve::ofDxfEllipse({0, 0}, {40, 0}, 0.01, 0, 0))},
        CurveCase{"MirroredPartialEllipse",
                  std::make_shared<EllipseCurve>(EllipseCurve::ofDxfEllipse({5, 5}, {10, 4}, 0.5, 0.5, 4.0)
                                                     .mapped(PlaneTransform::scaling(-1, 1)))},
        CurveCase{"CubicSpline",
                  std::make_shared<SplineCurve>(3, std::vector<double>{0, 0, 0, 0, 0.25, 0.5, 0.75, 1, 1, 1, 1},
                                                std::vector<PlanePoint>{
                                                    {0, 0}, {5, 15}, {20, 18}, {28, -4}, {40, 0}, {45, 12}, {60, 10}},
                                                std::vector<double>{})}),
    [](const ::testing::TestParamInfo<CurveCase>& info) { return info.param.name; });

}  // namespace
}  // namespace tornel::core

// Ellipses, elliptical arcs and splines fitted with arcs and lines, checked against ezdxf's own
// flattening of the same entity (tests/data/dxf/curves, written by make_curve_references.py): the
// path stays within the chord tolerance of ezdxf's points both ways, and the curve itself runs
// through them.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "base/numbers.h"
#include "curve_path_checks.h"
#include "dxf/ellipse_curve.h"
#include "dxf/spline_curve.h"
#include "support/case_names.h"

namespace tornel::core {
namespace {

using namespace tornel::testing;

// The chord tolerance handed to fitArcsAndLines. The checks below add 1e-9 for rounding where the
// path is measured exactly, and add kReferenceTolerance where it is measured to ezdxf's line,
// because that line may itself lie that far from the curve.
constexpr double kTolerance = 0.01;
// ezdxf's points are within 0.001 mm of the curve, and the line through them as near.
constexpr double kReferenceTolerance = 0.001;

// One case file: its items by keyword, each the list of its lines' numbers.
struct CurveCase {
    // The case's "kind" line: "ellipse" and "arc" build an EllipseCurve in curveOf, and any other
    // word, or none, builds a spline.
    std::string kind;
    // Kept in file order with repeated keys allowed, so several "fit" or "control" lines come back
    // in the order they were written.
    std::vector<std::pair<std::string, std::vector<double>>> items;
    // Every line after the "reference" keyword, read as x and y; nothing ends that block, so it
    // must come last in the file.
    std::vector<PlanePoint> reference;

    // The first item with the key, or an empty list when none has it; callers that need a value
    // take it with at(), which throws on a missing one.
    std::vector<double> item(const std::string& key) const {
        for (const auto& [name, numbers] : items) {
            if (name == key) return numbers;
        }
        return {};
    }
    // One point per item with the key, from its first two numbers; an item with fewer numbers
    // throws std::out_of_range.
    std::vector<PlanePoint> points(const std::string& key) const {
        std::vector<PlanePoint> found;
        for (const auto& [name, numbers] : items) {
            if (name == key) found.push_back({numbers.at(0), numbers.at(1)});
        }
        return found;
    }
    // Throws when no item has the key, so a case missing a required point fails instead of going
    // on without it.
    PlanePoint point(const std::string& key) const { return points(key).at(0); }
};

std::vector<double> numbersOf(std::istringstream& words) {
    std::vector<double> numbers;
    std::string word;
    while (words >> word) numbers.push_back(static_cast<double>(textToNumber(word)));
    return numbers;
}

CurveCase readCase(const std::string& name) {
    std::ifstream in(std::string(TORNEL_TEST_DATA) + "/dxf/curves/" + name + ".curve");
    // Not fatal: a missing file yields an empty case, and the caller's check that the reference
    // holds more than two points then stops the test.
    EXPECT_TRUE(in) << name << ".curve is missing";
    CurveCase c;
    std::string line;
    bool inReference = false;
    while (std::getline(in, line)) {
        // Blank lines and lines opening with '#' are skipped everywhere, inside the reference
        // block too.
        if (line.empty() || line[0] == '#') continue;
        std::istringstream words(line);
        if (inReference) {
            const auto xy = numbersOf(words);
            c.reference.push_back({xy.at(0), xy.at(1)});
            continue;
        }
        std::string key;
        words >> key;
        if (key == "kind") {
            words >> c.kind;
        } else if (key == "reference") {
            inReference = true;
        } else {
            c.items.emplace_back(key, numbersOf(words));
        }
    }
    return c;
}

// Six numbers in the order xx, xy, dx, yx, yy, dy; no "map" item means the curve is used as built,
// and fewer than six numbers throw.
std::optional<PlaneTransform> mapOf(const CurveCase& c) {
    const auto m = c.item("map");
    if (m.empty()) return std::nullopt;
    PlaneTransform map;
    map.xx = m.at(0);
    map.xy = m.at(1);
    map.dx = m.at(2);
    map.yx = m.at(3);
    map.yy = m.at(4);
    map.dy = m.at(5);
    return map;
}

std::unique_ptr<PlaneCurve> curveOf(const CurveCase& c) {
    const auto map = mapOf(c);
    if (c.kind == "ellipse") {
        const auto parameters = c.item("parameters");
        EllipseCurve e = EllipseCurve::ofDxfEllipse(c.point("centre"), c.point("major"), c.item("ratio").at(0),
                                                    parameters.at(0), parameters.at(1));
        return std::make_unique<EllipseCurve>(map ? e.mapped(*map) : e);
    }
    if (c.kind == "arc") {
        const auto angles = c.item("angles");
        // An arc always goes through ofMappedArc, with a default-built PlaneTransform when the
        // case has no map.
        return std::make_unique<EllipseCurve>(EllipseCurve::ofMappedArc(
            map.value_or(PlaneTransform{}), c.point("centre"), c.item("radius").at(0), angles.at(0), angles.at(1)));
    }
    std::optional<SplineCurve> s;
    // Fit points, when any are given, take precedence over degree, knots, control points and
    // weights.
    if (const auto fit = c.points("fit"); !fit.empty()) {
        const auto tangents = c.item("tangents");
        std::optional<PlanePoint> startTangent, endTangent;
        // Tangents come as one item of four numbers, start x and y then end x and y; without that
        // item both stay empty.
        if (!tangents.empty()) {
            startTangent = PlanePoint{tangents.at(0), tangents.at(1)};
            endTangent = PlanePoint{tangents.at(2), tangents.at(3)};
        }
        s = SplineCurve::throughFitPoints(fit, startTangent, endTangent);
    } else {
        const int degree = static_cast<int>(c.item("degree").at(0));
        // The spline's data is checked first, so a bad case shows up as this failure, with the
        // fault's text, before the curve is built.
        const auto fault = SplineCurve::fault(degree, c.item("knots"), c.points("control"), c.item("weights"));
        EXPECT_EQ(std::nullopt, fault) << "the drawing's spline is a good one";
        s.emplace(degree, c.item("knots"), c.points("control"), c.item("weights"));
    }
    // A map given in the case is applied last, after the spline is built in its own coordinates.
    return std::make_unique<SplineCurve>(map ? s->mapped(*map) : *s);
}

class CurveAgainstEzdxf : public ::testing::TestWithParam<std::string> {};

TEST_P(CurveAgainstEzdxf, FittedPathStaysWithinTheToleranceOfEzdxfsFlattening) {
    const CurveCase c = readCase(GetParam());
    // At least three reference points, so farthest builds its grid and every check below has a
    // line to measure against.
    ASSERT_GT(c.reference.size(), 2u);
    const auto curve = curveOf(c);
    const PlanePoint start = curve->pointAt(curve->start());
    const PlanePoint end = curve->pointAt(curve->end());

    // The curve itself: its ends are ezdxf's ends, and its points lie on ezdxf's line. (A closed
    // curve may start elsewhere: ezdxf starts a whole ellipse it maps at the new major axis.)
    if (pointDistance(c.reference.front(), c.reference.back()) > 1e-9) {
        EXPECT_LT(pointDistance(start, c.reference.front()), 1e-9) << "starts where ezdxf's curve starts";
        EXPECT_LT(pointDistance(end, c.reference.back()), 1e-9) << "ends where ezdxf's curve ends";
    }
    // curvePoints spreads 2000 points over the spans between joins, at least 200 to a span; each
    // must lie within kReferenceTolerance of ezdxf's line.
    EXPECT_LE(farthest(curvePoints(*curve, 2000), c.reference), kReferenceTolerance)
        << "every point of the curve on ezdxf's curve";

    // The pieces begin at the curve's start point, which every check below passes as start.
    const std::vector<PathPiece> pieces = fitArcsAndLines(*curve, kTolerance);
    ASSERT_FALSE(pieces.empty());
    EXPECT_EQ("", pieceFault(start, pieces));
    EXPECT_LT(pointDistance(pieces.back().end, end), 1e-9) << "the path ends where the curve does";
    const auto path = pathPoints(start, pieces);
    // Measured to the exact arcs and lines, so only rounding is allowed beyond the tolerance.
    EXPECT_LE(farthestFromPath(c.reference, start, pieces), kTolerance + 1e-9)
        << "every point of ezdxf's curve near the path";
    // The sampled path is measured to ezdxf's line, which may stray kReferenceTolerance from the
    // curve, hence the wider bound.
    EXPECT_LE(farthest(path, c.reference), kTolerance + kReferenceTolerance)
        << "every point of the path near ezdxf's curve";
}

// Each name is a file in tests/data/dxf/curves with the .curve suffix; caseName turns the index
// and name into the test's name.
INSTANTIATE_TEST_SUITE_P(
    Curves, CurveAgainstEzdxf,
    ::testing::Values("ellipse_full", "ellipse_partial", "ellipse_rotated", "ellipse_across_zero", "ellipse_flat",
                      "ellipse_in_turned_block", "ellipse_in_mirrored_block", "ellipse_in_stretched_block",
                      "arc_stretched", "arc_stretched_mirrored", "spline_degree1", "spline_degree2", "spline_degree3",
                      "spline_degree3_unclamped", "spline_degree2_knots_not_from_zero", "spline_coincident_points",
                      "spline_corner", "spline_rational_quarter_circle", "spline_rational_full_circle",
                      "spline_degree3_in_mirrored_block", "spline_fit_tangents", "spline_fit_points_only",
                      "spline_fit_three_points"),
    [](const ::testing::TestParamInfo<std::string>& info) { return caseName(info.index, info.param); });

}  // namespace
}  // namespace tornel::core

// The entities of a DXF drawing as the drawing gives them, cut by the milling program.
#include "dxf/dxf_milling_writer.h"

#include <algorithm>
#include <numbers>

#include "base/command_error.h"
#include "dxf/ellipse_curve.h"
#include "dxf/spline_curve.h"

namespace tornel::core::dxf_milling {

// Replaces the units set at construction. A header value the drawing lacks is passed as nullopt,
// as the constructor does for both.
void MillingWriter::headerRead(const DxfHeaderUnits& header) {
    auto text = [](const std::optional<DxfValue>& value) {
        return value ? std::optional<std::string_view>(value->text) : std::nullopt;
    };
    units_ = dxfDrawingUnits(text(header.insUnits), text(header.measurement), options_.unitWhenUnnamed);
}

void MillingWriter::lineCompleted(const DxfLineEntity& line) {
    // Inside a passed-over insert the entity leaves no cut and no tally, and is not even counted
    // as too small.
    if (insidePassedOverInsert()) return;
    const DxfPoint start = drawingPoint(line.startX, line.startY);
    const DxfPoint end = drawingPoint(line.endX, line.endY);
    beginEntity(line.startX.line);
    // A line that starts where the tool already stands at depth goes on without lifting.
    if (!tool_.standsAtDepth(start)) tool_.enterAt("G0 X", start);
    cutStraight(end);
    endEntity();
}

void MillingWriter::circleCompleted(const DxfCircleEntity& circle) {
    if (insidePassedOverInsert()) return;
    // Inside an insert a circle may land as an ellipse, so it is cut by its own path.
    if (!placements_.empty()) return placedCircle(circle);
    double cx = length(circle.centreX);
    const double cy = length(circle.centreY);
    const double r = length(circle.radius);
    // Turned over, only the centre's X changes; the radius stays as it is.
    if (mirrored(circle.extrusionZ)) cx = mirroredX(cx);
    writeCircle(cx, cy, r, circle.centreX.line);
}

void MillingWriter::writeCircle(double cx, double cy, double r, std::size_t line) {
    beginEntity(line);
    const NumberText x(cx), y(cy), radius(r);
    // For example, a centre of (10, 0) with r 5 gives top (10, 5), right (15, 0), bottom (10, -5)
    // and left (5, 0), cut clockwise from the top.
    const double topY = extendedSum(cy, r), rightX = extendedSum(cx, r);
    const double bottomY = extendedSum(cy, -r), leftX = extendedSum(cx, -r);
    const NumberText top(topY), right(rightX), bottom(bottomY), left(leftX);
    // The tool's positions are rounded to thousandths like the points length() gives, so that they
    // compare equal with the next entity's start.
    const DxfPoint topPoint{cx, roundToThousandth(topY)};
    tool_.enterAt("G0 X", topPoint, x, top);
    tool_.cut({roundToThousandth(rightX), cy}, {"G2 X", right, " Y", y, " R", radius, " F", p_.feed});
    tool_.cut({cx, roundToThousandth(bottomY)}, {"G2 X", x, " Y", bottom, " R", radius});
    tool_.cut({roundToThousandth(leftX), cy}, {"G2 X", left, " Y", y, " R", radius});
    tool_.cut(topPoint, {"G2 X", x, " Y", top, " R", radius});
    endEntity();
}

void MillingWriter::arcCompleted(const DxfArcEntity& arc) {
    if (insidePassedOverInsert()) return;
    if (!placements_.empty()) return placedArc(arc);
    const double cx = length(arc.centreX);
    const double cy = length(arc.centreY);
    const double r = length(arc.radius);
    const long double startAngle = static_cast<double>(number(arc.startAngle));
    const long double endAngle = static_cast<double>(number(arc.endAngle));
    writeArc(cx, cy, r, startAngle, endAngle, mirrored(arc.extrusionZ), arc.centreX.line);
}

void MillingWriter::writeArc(double cx, double cy, double r, long double startAngle, long double endAngle,
                             bool turnedOver, std::size_t line) {
    beginEntity(line);
    const DxfPoint start = arcPoint(cx, cy, r, startAngle, turnedOver);
    const DxfPoint end = arcPoint(cx, cy, r, endAngle, turnedOver);
    const std::string_view move = turnedOver ? "G2 X" : "G3 X";
    // The sweep lies in (0, 360]. For example, start 350 and end 10 give fmod(-340) = -340, plus
    // 360 = 20; equal angles give 0, then 360.
    long double sweep = std::fmod(endAngle - startAngle, 360.0L);
    if (sweep <= 0) sweep += 360.0L;

    tool_.enterAt("  G0 X", start);
    const NumberText radius(r);
    // A whole turn is a sweep within the tolerance of 0 or 360, or ends that round to the same
    // point on a sweep of more than half a turn.
    const bool wholeTurn =
        sweep < kWholeTurnTolerance || sweep > 360.0L - kWholeTurnTolerance || (start == end && sweep > 180.0L);
    if (wholeTurn) {
        // A controller reads an arc that ends where it starts as no arc at all: four quarters.
        if (r > 0) {
            // Quarters at start + 90, + 180 and + 270, then the last back to the start point.
            for (int quarter = 1; quarter <= 3; ++quarter)
                cutArc(move, arcPoint(cx, cy, r, startAngle + 90.0L * quarter, turnedOver), radius);
            cutArc(move, start, radius);
        }
    } else if (isNearHalfTurn(sweep)) {
        // The mid angle splits, for example, a sweep of 180 into two sweeps of 90.
        cutArc(move, arcPoint(cx, cy, r, startAngle + sweep / 2, turnedOver), radius);
        cutArc(move, end, radius);
    } else {
        // An arc too short to leave its start point after rounding has nothing to cut.
        cutArc(move, end, NumberText(sweep > 180.0L ? -r : r));
    }
    endEntity();
}

void MillingWriter::polylineCompleted(const DxfPolylineEntity& polyline) {
    // An empty polyline never reaches beginEntity, so it is not counted as too small.
    if (polyline.vertices.empty() || insidePassedOverInsert()) return;
    if (!placements_.empty()) return placedPolyline(polyline);
    const bool turnedOver = mirrored(polyline.extrusionZ);
    beginEntity(polyline.vertices.front().x.line);
    const DxfPoint first = vertexPoint(polyline.vertices.front(), turnedOver);
    // Where the tool already stands at depth, the path simply goes on from there.
    if (tool_.standsAtDepth(first))
        cutStraight(first);
    else
        tool_.enterAt("G0 X", first);
    DxfPoint at = first;
    for (std::size_t i = 1; i < polyline.vertices.size(); ++i) {
        const DxfPoint next = vertexPoint(polyline.vertices[i], turnedOver);
        // Each segment takes the bulge of the vertex it starts from.
        cutSegment(at, next, polyline.vertices[i - 1].bulge, turnedOver);
        at = next;
    }
    // A polyline the drawing breaks off in is not closed: its closing segment would cut
    // across where its missing vertices lie.
    if (!polyline.cutShort && polyline.flags && isClosed(*polyline.flags))
        cutSegment(at, first, polyline.vertices.back().bulge, turnedOver);
    endEntity();
}

void MillingWriter::pointCompleted(const DxfPointEntity& point) {
    if (insidePassedOverInsert()) return;
    const DxfPoint at = drawingPoint(point.x, point.y);
    beginEntity(point.x.line);
    tool_.drill(at);
    // Counted for the drilling warning, apart from the tally of entities too small.
    ++pointsDrilled_;
    endEntity();
}

void MillingWriter::ellipseCompleted(const DxfEllipseEntity& ellipse) {
    if (insidePassedOverInsert()) return;
    // A missing ratio counts as 1, which is a circle. The refusal message can therefore always
    // read the ratio's text.
    const long double ratio = numberOr(ellipse.ratio, 1.0L);
    // The negated test refuses a NaN ratio as well.
    if (!(ratio > 0 && ratio <= 1))
        return refuse("ELLIPSE", ellipse.line,
                      "its ratio of axes " + std::string(ellipse.ratio->text) + " is not above 0 and at most 1");
    const PlanePoint centre = millimetres(ellipse.centreX, ellipse.centreY);
    const PlanePoint major = millimetres(ellipse.majorX, ellipse.majorY);
    if (major.x == 0 && major.y == 0) return refuse("ELLIPSE", ellipse.line, "its major axis has no length");
    const double start = static_cast<double>(numberOr(ellipse.startParameter, 0.0L));
    // Missing parameters give the whole ellipse, from 0 to 2π.
    const double end = static_cast<double>(numberOr(ellipse.endParameter, 2 * std::numbers::pi_v<long double>));
    // Built from the negated centre and major axis and mapped back through kTurnedOver, the centre
    // and the major axis end where the drawing has them. The side of the minor axis and the
    // direction of travel are mirrored.
    EllipseCurve curve = mirrored(ellipse.extrusionZ)
                             ? EllipseCurve::ofDxfEllipse({-centre.x, centre.y}, {-major.x, major.y},
                                                          static_cast<double>(ratio), start, end)
                                   .mapped(kTurnedOver)
                             : EllipseCurve::ofDxfEllipse(centre, major, static_cast<double>(ratio), start, end);
    // The innermost insert's map already holds the placements of the inserts around it.
    if (!placements_.empty()) curve = curve.mapped(placements_.back().map);
    cutCurve(curve, ellipse.line);
}

void MillingWriter::splineCompleted(const DxfSplineEntity& spline) {
    if (insidePassedOverInsert()) return;
    const long double degreeNumber = std::trunc(numberOr(spline.degree, 3.0L));
    // Truncated and clamped before the cast, so a huge or negative degree cannot overflow the int;
    // SplineCurve::fault judges what is left. A missing degree counts as 3.
    const int degree = static_cast<int>(std::clamp(degreeNumber, -1.0L, 1000.0L));
    std::vector<double> knots, weights;
    for (const DxfValue& knot : spline.knots) knots.push_back(static_cast<double>(number(knot)));
    for (const DxfValue& weight : spline.weights) weights.push_back(static_cast<double>(number(weight)));
    std::vector<PlanePoint> controlPoints, fitPoints;
    for (const DxfValuePoint& p : spline.controlPoints) controlPoints.push_back(millimetres(p.x, p.y));
    for (const DxfValuePoint& p : spline.fitPoints) fitPoints.push_back(millimetres(p.x, p.y));
    std::optional<SplineCurve> curve;
    // Control points win over fit points when the drawing gives both.
    if (!controlPoints.empty()) {
        if (const std::optional<std::string> fault = SplineCurve::fault(degree, knots, controlPoints, weights))
            return refuse("SPLINE", spline.line, *fault);
        curve.emplace(degree, std::move(knots), std::move(controlPoints), std::move(weights));
    } else if (hasTwoDistinct(fitPoints)) {
        auto tangent = [&](const std::optional<DxfValuePoint>& t) {
            return t ? std::optional<PlanePoint>(millimetres(t->x, t->y)) : std::nullopt;
        };
        curve.emplace(
            SplineCurve::throughFitPoints(fitPoints, tangent(spline.startTangent), tangent(spline.endTangent)));
    } else {
        return refuse("SPLINE", spline.line, "it has no control points and fewer than two fit points");
    }
    if (!placements_.empty()) return cutCurve(curve->mapped(placements_.back().map), spline.line);
    cutCurve(*curve, spline.line);
}

PlanePoint MillingWriter::millimetres(const DxfValue& x, const DxfValue& y) {
    return {static_cast<double>(number(x) * units_.millimetres), static_cast<double>(number(y) * units_.millimetres)};
}

PlanePoint MillingWriter::millimetres(const std::optional<DxfValue>& x, const std::optional<DxfValue>& y) {
    return {static_cast<double>(numberOr(x, 0.0L) * units_.millimetres),
            static_cast<double>(numberOr(y, 0.0L) * units_.millimetres)};
}

DxfPoint MillingWriter::drawingPoint(const DxfValue& x, const DxfValue& y) {
    // Outside inserts each coordinate is rounded on its own. Inside, the point is placed first and
    // rounded after, so no rounding error is carried through the map.
    if (placements_.empty()) return {length(x), length(y)};
    return rounded(placements_.back().map.apply(millimetres(x, y)));
}

// False for an empty or one-point list, since the loop finds nothing that differs from the first
// point.
bool MillingWriter::hasTwoDistinct(const std::vector<PlanePoint>& points) {
    for (const PlanePoint& p : points)
        if (p.x != points.front().x || p.y != points.front().y) return true;
    return false;
}

// Only the first refusal of a kind keeps its line and reason; later ones only raise the count. For
// example, bad splines at indexes 39 and 89 report index 39 with a count of 2.
void MillingWriter::refuse(std::string_view kind, std::size_t line, std::string reason) {
    for (RefusedEntities& each : refused_) {
        if (each.kind != kind) continue;
        ++each.count;
        return;
    }
    refused_.push_back({std::string(kind), 1, line, std::move(reason)});
}

long double MillingWriter::number(const DxfValue& value) {
    try {
        return textToNumber(value.text);
    } catch (CommandError& error) {
        // The value's index counts from zero, so the error names it counting from one before the
        // error is thrown on.
        error.nameLine(value.line + 1);
        throw;
    }
}

long double MillingWriter::numberOr(const std::optional<DxfValue>& value, long double otherwise) {
    return value ? number(*value) : otherwise;
}

DxfPoint MillingWriter::arcPoint(double cx, double cy, double r, long double degrees, bool turnedOver) const {
    // For example, 90 degrees gives 1.570795 radians with kShortPi.
    const long double radians = kShortPi * degrees / 180.0L;
    const double x = roundToThousandth(std::cos(radians) * r + cx);
    const double y = roundToThousandth(std::sin(radians) * r + cy);
    // X is mirrored after rounding, so the mirrored value stays a thousandth.
    return {turnedOver ? mirroredX(x) : x, y};
}

DxfPoint MillingWriter::vertexPoint(const DxfPolylineVertex& vertex, bool turnedOver) {
    const double x = length(vertex.x);
    return {turnedOver ? mirroredX(x) : x, length(vertex.y)};
}

void MillingWriter::beginEntity(std::size_t line) {
    // The limit is checked before each entity's lines. A program over it throws from here, with
    // the earlier lines kept.
    program_.requireRoomFor(kTooLarge);
    entityLine_ = line;
    // endEntity compares the cut count against this to tell whether the entity cut anything.
    cutsBefore_ = tool_.cutCount();
}

void MillingWriter::endEntity() {
    tool_.endEntity();
    if (tool_.cutCount() != cutsBefore_) return;
    // The post-increment keeps the line only while the count was zero, so it names the first
    // entity found too small.
    if (entitiesTooSmall_++ == 0) firstTooSmallLine_ = entityLine_;
}

}  // namespace tornel::core::dxf_milling

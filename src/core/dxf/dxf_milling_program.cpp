#include "dxf/dxf_milling_program.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

#include "base/command_error.h"
#include "base/numbers.h"
#include "dxf/dxf_drawing_units.h"
#include "dxf/dxf_entity_reader.h"
#include "dxf/dxf_tool_path.h"
#include "dxf/ellipse_curve.h"
#include "dxf/plane_geometry.h"
#include "dxf/spline_curve.h"
#include "machine/program_opening.h"

namespace tornel::core {
namespace {

// No real drawing comes near this; a damaged one could otherwise fill memory or the disk.
constexpr std::string_view kTooLarge = "The drawing makes a program larger than 512 MB";

// The angle constant of the arcs, kept short as the program always had it.
constexpr long double kShortPi = 3.14159L;

// An arc whose end angle lies this close to a whole turn from its start angle is a whole turn.
constexpr long double kWholeTurnTolerance = 1e-9L;

// Entity names in the warning are cut to this length: a foreign file may hold anything there.
constexpr std::size_t kShownNameLength = 40;

// An arc given by its end points and R is ill-conditioned near half a turn: with the ends and R
// rounded to thousandths, a controller can put the centre a fifth of a millimetre from where the
// drawing has it. Arcs of these sweeps are cut in two halves, each far from half a turn.
bool isNearHalfTurn(long double sweepDegrees) { return sweepDegrees >= 150.0L && sweepDegrees <= 210.0L; }

// Sums of rounded values are formed in extended precision and written without rounding again.
double extendedSum(double a, double b) { return static_cast<double>(static_cast<long double>(a) + b); }

// Turns -0 into 0, so that a mirrored zero is written and compared as zero.
double mirroredX(double x) { return -x + 0.0; }

// The map that turns an entity's own coordinate system over, seen from below.
const PlaneTransform kTurnedOver = PlaneTransform::scaling(-1.0, 1.0);

// A fitted arc flatter than this radius (mm) is cut straight: its R would have no text.
constexpr double kFlattestArc = 1e6;

DxfPoint rounded(PlanePoint p) { return {roundToThousandth(p.x), roundToThousandth(p.y)}; }

// Entities of one kind the program read but could not cut, with the reason for the first.
struct RefusedEntities {
    std::string kind;
    std::size_t count = 0;
    std::size_t firstLine = 0;
    std::string reason;
};

class MillingWriter : public DxfEntitySink {
public:
    MillingWriter(const DxfMillingParameters& parameters, const DxfMillingOptions& options, ProgramText& program,
                  Job& job)
        : p_(parameters),
          options_(options),
          program_(program),
          job_(job),
          tool_(parameters, program),
          // A drawing without a header names no unit either.
          units_(dxfDrawingUnits(std::nullopt, std::nullopt, options.unitWhenUnnamed)) {}

    DxfToolPath& tool() { return tool_; }
    const DxfDrawingUnits& units() const { return units_; }
    std::size_t entitiesTooSmall() const { return entitiesTooSmall_; }
    std::size_t pointsDrilled() const { return pointsDrilled_; }
    const std::vector<RefusedEntities>& refused() const { return refused_; }
    std::size_t firstTooSmallLine() const { return firstTooSmallLine_; }

    void headerRead(const DxfHeaderUnits& header) override {
        auto text = [](const std::optional<DxfValue>& value) {
            return value ? std::optional<std::string_view>(value->text) : std::nullopt;
        };
        units_ = dxfDrawingUnits(text(header.insUnits), text(header.measurement), options_.unitWhenUnnamed);
    }

    void lineCompleted(const DxfLineEntity& line) override {
        if (insidePassedOverInsert()) return;
        const DxfPoint start = drawingPoint(line.startX, line.startY);
        const DxfPoint end = drawingPoint(line.endX, line.endY);
        beginEntity(line.startX.line);
        if (!tool_.standsAtDepth(start)) tool_.enterAt("G0 X", start);
        cutStraight(end);
        endEntity();
    }

    // Four clockwise quarters from the top point back to it; only the first carries the feed.
    void circleCompleted(const DxfCircleEntity& circle) override {
        if (insidePassedOverInsert()) return;
        if (!placements_.empty()) return placedCircle(circle);
        double cx = length(circle.centreX);
        const double cy = length(circle.centreY);
        const double r = length(circle.radius);
        if (mirrored(circle.extrusionZ)) cx = mirroredX(cx);
        writeCircle(cx, cy, r, circle.centreX.line);
    }

    // A circle of a block: where the insert keeps circles round, the circle it lands on;
    // otherwise the ellipse, followed by arcs and lines.
    void placedCircle(const DxfCircleEntity& circle) {
        const PlaneTransform map = entityMap(circle.extrusionZ);
        const PlanePoint centre = millimetres(circle.centreX, circle.centreY);
        const double r = static_cast<double>(number(circle.radius) * units_.millimetres);
        if (!map.keepsCircles())
            return cutCurve(EllipseCurve::ofMappedArc(map, centre, r, 0.0, 360.0), circle.centreX.line);
        const DxfPoint at = rounded(map.apply(centre));
        writeCircle(at.x, at.y, roundToThousandth(r * map.circleScale()), circle.centreX.line);
    }

    void writeCircle(double cx, double cy, double r, std::size_t line) {
        beginEntity(line);
        const NumberText x(cx), y(cy), radius(r);
        const double topY = extendedSum(cy, r), rightX = extendedSum(cx, r);
        const double bottomY = extendedSum(cy, -r), leftX = extendedSum(cx, -r);
        const NumberText top(topY), right(rightX), bottom(bottomY), left(leftX);
        const DxfPoint topPoint{cx, roundToThousandth(topY)};
        tool_.enterAt("G0 X", topPoint, x, top);
        tool_.cut({roundToThousandth(rightX), cy}, {"G2 X", right, " Y", y, " R", radius, " F", p_.feed});
        tool_.cut({cx, roundToThousandth(bottomY)}, {"G2 X", x, " Y", bottom, " R", radius});
        tool_.cut({roundToThousandth(leftX), cy}, {"G2 X", left, " Y", y, " R", radius});
        tool_.cut(topPoint, {"G2 X", x, " Y", top, " R", radius});
        endEntity();
    }

    // A DXF arc runs counter-clockwise from its start angle to its end angle in its own
    // coordinate system; turned over (extrusion Z negative), its X runs the other way and the arc
    // runs clockwise as seen from above. The long arc of more than half a turn has a negative R.
    void arcCompleted(const DxfArcEntity& arc) override {
        if (insidePassedOverInsert()) return;
        if (!placements_.empty()) return placedArc(arc);
        const double cx = length(arc.centreX);
        const double cy = length(arc.centreY);
        const double r = length(arc.radius);
        const long double startAngle = static_cast<double>(number(arc.startAngle));
        const long double endAngle = static_cast<double>(number(arc.endAngle));
        writeArc(cx, cy, r, startAngle, endAngle, mirrored(arc.extrusionZ), arc.centreX.line);
    }

    // An arc of a block. Where the insert keeps circles round, the arc it lands on, worked out in
    // a frame turned so that it runs counter-clockwise there; otherwise the elliptical arc.
    void placedArc(const DxfArcEntity& arc) {
        const PlaneTransform map = entityMap(arc.extrusionZ);
        const PlanePoint centre = millimetres(arc.centreX, arc.centreY);
        const double r = static_cast<double>(number(arc.radius) * units_.millimetres);
        const double startAngle = static_cast<double>(number(arc.startAngle));
        const double endAngle = static_cast<double>(number(arc.endAngle));
        if (!map.keepsCircles()) {
            double sweep = std::fmod(endAngle - startAngle, 360.0);
            if (sweep <= 0) sweep += 360.0;
            return cutCurve(EllipseCurve::ofMappedArc(map, centre, r, startAngle, startAngle + sweep),
                            arc.centreX.line);
        }
        const bool turnedOver = map.determinant() < 0;
        const PlaneTransform turning = turnedOver ? kTurnedOver.after(map) : map;
        const DxfPoint at = rounded(turning.apply(centre));
        const double turn = std::atan2(turning.yx, turning.xx) * 180.0 / std::numbers::pi;
        writeArc(at.x, at.y, roundToThousandth(r * map.circleScale()), startAngle + turn, endAngle + turn, turnedOver,
                 arc.centreX.line);
    }

    void writeArc(double cx, double cy, double r, long double startAngle, long double endAngle, bool turnedOver,
                  std::size_t line) {
        beginEntity(line);
        const DxfPoint start = arcPoint(cx, cy, r, startAngle, turnedOver);
        const DxfPoint end = arcPoint(cx, cy, r, endAngle, turnedOver);
        const std::string_view move = turnedOver ? "G2 X" : "G3 X";
        long double sweep = std::fmod(endAngle - startAngle, 360.0L);
        if (sweep <= 0) sweep += 360.0L;

        tool_.enterAt("  G0 X", start);
        const NumberText radius(r);
        const bool wholeTurn =
            sweep < kWholeTurnTolerance || sweep > 360.0L - kWholeTurnTolerance || (start == end && sweep > 180.0L);
        if (wholeTurn) {
            // A controller reads an arc that ends where it starts as no arc at all: four quarters.
            if (r > 0) {
                for (int quarter = 1; quarter <= 3; ++quarter)
                    cutArc(move, arcPoint(cx, cy, r, startAngle + 90.0L * quarter, turnedOver), radius);
                cutArc(move, start, radius);
            }
        } else if (isNearHalfTurn(sweep)) {
            cutArc(move, arcPoint(cx, cy, r, startAngle + sweep / 2, turnedOver), radius);
            cutArc(move, end, radius);
        } else {
            // An arc too short to leave its start point after rounding has nothing to cut.
            cutArc(move, end, NumberText(sweep > 180.0L ? -r : r));
        }
        endEntity();
    }

    // The vertices in file order, the first reached from above unless the tool stands there at
    // depth already; a polyline turned over is mirrored in X, and its arcs turn the other way.
    void polylineCompleted(const DxfPolylineEntity& polyline) override {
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
            cutSegment(at, next, polyline.vertices[i - 1].bulge, turnedOver);
            at = next;
        }
        // A polyline the drawing breaks off in is not closed: its closing segment would cut
        // across where its missing vertices lie.
        if (!polyline.cutShort && polyline.flags && isClosed(*polyline.flags))
            cutSegment(at, first, polyline.vertices.back().bulge, turnedOver);
        endEntity();
    }

    // A polyline of a block: its vertices placed, its arcs the arcs they land on where the insert
    // keeps circles round, elliptical arcs otherwise.
    void placedPolyline(const DxfPolylineEntity& polyline) {
        const PlaneTransform map = entityMap(polyline.extrusionZ);
        std::vector<PlanePoint> own;
        for (const DxfPolylineVertex& vertex : polyline.vertices) own.push_back(millimetres(vertex.x, vertex.y));
        beginEntity(polyline.vertices.front().x.line);
        const DxfPoint first = rounded(map.apply(own.front()));
        if (tool_.standsAtDepth(first))
            cutStraight(first);
        else
            tool_.enterAt("G0 X", first);
        DxfPoint at = first;
        for (std::size_t i = 1; i < own.size(); ++i)
            cutPlacedSegment(map, own[i - 1], own[i], polyline.vertices[i - 1].bulge, at);
        if (!polyline.cutShort && polyline.flags && isClosed(*polyline.flags))
            cutPlacedSegment(map, own.back(), own.front(), polyline.vertices.back().bulge, at);
        endEntity();
    }

    void pointCompleted(const DxfPointEntity& point) override {
        if (insidePassedOverInsert()) return;
        const DxfPoint at = drawingPoint(point.x, point.y);
        beginEntity(point.x.line);
        tool_.drill(at);
        ++pointsDrilled_;
        endEntity();
    }

    // The centre and the major axis lie in the drawing's own coordinates; seen from below, the
    // minor axis lies a quarter turn clockwise from the major one.
    void ellipseCompleted(const DxfEllipseEntity& ellipse) override {
        if (insidePassedOverInsert()) return;
        const long double ratio = numberOr(ellipse.ratio, 1.0L);
        if (!(ratio > 0 && ratio <= 1))
            return refuse("ELLIPSE", ellipse.line,
                          "its ratio of axes " + std::string(ellipse.ratio->text) + " is not above 0 and at most 1");
        const PlanePoint centre = millimetres(ellipse.centreX, ellipse.centreY);
        const PlanePoint major = millimetres(ellipse.majorX, ellipse.majorY);
        if (major.x == 0 && major.y == 0) return refuse("ELLIPSE", ellipse.line, "its major axis has no length");
        const double start = static_cast<double>(numberOr(ellipse.startParameter, 0.0L));
        const double end = static_cast<double>(numberOr(ellipse.endParameter, 2 * std::numbers::pi_v<long double>));
        EllipseCurve curve = mirrored(ellipse.extrusionZ)
                                 ? EllipseCurve::ofDxfEllipse({-centre.x, centre.y}, {-major.x, major.y},
                                                              static_cast<double>(ratio), start, end)
                                       .mapped(kTurnedOver)
                                 : EllipseCurve::ofDxfEllipse(centre, major, static_cast<double>(ratio), start, end);
        if (!placements_.empty()) curve = curve.mapped(placements_.back().map);
        cutCurve(curve, ellipse.line);
    }

    // From its control points where the drawing gives them, through its fit points otherwise.
    void splineCompleted(const DxfSplineEntity& spline) override {
        if (insidePassedOverInsert()) return;
        const long double degreeNumber = std::trunc(numberOr(spline.degree, 3.0L));
        const int degree = static_cast<int>(std::clamp(degreeNumber, -1.0L, 1000.0L));
        std::vector<double> knots, weights;
        for (const DxfValue& knot : spline.knots) knots.push_back(static_cast<double>(number(knot)));
        for (const DxfValue& weight : spline.weights) weights.push_back(static_cast<double>(number(weight)));
        std::vector<PlanePoint> controlPoints, fitPoints;
        for (const DxfValuePoint& p : spline.controlPoints) controlPoints.push_back(millimetres(p.x, p.y));
        for (const DxfValuePoint& p : spline.fitPoints) fitPoints.push_back(millimetres(p.x, p.y));
        std::optional<SplineCurve> curve;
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

    // Where the block's entities land: the insert's point (its array's offset turned with it),
    // its rotation and scales about the block's base point, turned over as its extrusion says,
    // after the placement of the insert that holds it.
    void insertBegun(const DxfInsertPlacement& insert) override {
        const long double mm = units_.millimetres;
        const double rotation = static_cast<double>(numberOr(insert.rotation, 0.0L));
        const double xScale = static_cast<double>(numberOr(insert.xScale, 1.0L));
        const double yScale = static_cast<double>(numberOr(insert.yScale, 1.0L));
        const PlanePoint base{static_cast<double>(numberOr(insert.baseX, 0.0L) * mm),
                              static_cast<double>(numberOr(insert.baseY, 0.0L) * mm)};
        const long double columnSpacing = numberOr(insert.columnSpacing, 0.0L);
        const long double rowSpacing = numberOr(insert.rowSpacing, 0.0L);
        const PlanePoint offset =
            PlaneTransform::rotation(rotation).applyToVector({static_cast<double>(insert.column * columnSpacing * mm),
                                                              static_cast<double>(insert.row * rowSpacing * mm)});
        const PlanePoint at{static_cast<double>(numberOr(insert.insertX, 0.0L) * mm) + offset.x,
                            static_cast<double>(numberOr(insert.insertY, 0.0L) * mm) + offset.y};
        PlaneTransform local = PlaneTransform::translation(at.x, at.y)
                                   .after(PlaneTransform::rotation(rotation))
                                   .after(PlaneTransform::scaling(xScale, yScale))
                                   .after(PlaneTransform::translation(-base.x, -base.y));
        if (mirrored(insert.extrusionZ)) local = kTurnedOver.after(local);
        Placement placement{placements_.empty() ? local : placements_.back().map.after(local), false};
        // A block scaled to nothing in one direction has no path to cut; one scaled beyond what
        // numbers hold has none a program can write.
        const double determinant = placement.map.determinant();
        const bool collapsed = !std::isfinite(determinant) || determinant == 0;
        if (collapsed && !insidePassedOverInsert())
            refuse(
                "INSERT", insert.line,
                std::isfinite(determinant) ? "it scales its block to nothing" : "it scales its block beyond any size");
        // An element of an array whose spacing is 0 lies on one before it: it is not cut twice.
        const bool repeats = (insert.column > 0 && columnSpacing == 0) || (insert.row > 0 && rowSpacing == 0);
        placement.passedOver = collapsed || repeats;
        if (placement.passedOver) ++passedOverPlacements_;
        placements_.push_back(placement);
    }

    void insertEnded() override {
        if (placements_.back().passedOver) --passedOverPlacements_;
        placements_.pop_back();
    }

private:
    struct Placement {
        PlaneTransform map;
        bool passedOver = false;  // its entities are not cut
    };

    bool insidePassedOverInsert() const { return passedOverPlacements_ > 0; }

    // The placement of the block being read, after the entity's own turning over.
    PlaneTransform entityMap(const std::optional<DxfValue>& extrusionZ) {
        const PlaneTransform& placement = placements_.back().map;
        return mirrored(extrusionZ) ? placement.after(kTurnedOver) : placement;
    }

    // A point in millimetres, not rounded: a block's entities are rounded once they are placed.
    PlanePoint millimetres(const DxfValue& x, const DxfValue& y) {
        return {static_cast<double>(number(x) * units_.millimetres),
                static_cast<double>(number(y) * units_.millimetres)};
    }
    PlanePoint millimetres(const std::optional<DxfValue>& x, const std::optional<DxfValue>& y) {
        return {static_cast<double>(numberOr(x, 0.0L) * units_.millimetres),
                static_cast<double>(numberOr(y, 0.0L) * units_.millimetres)};
    }

    // A point of the drawing where the program cuts it: as the drawing gives it, or placed by
    // the inserts around it.
    DxfPoint drawingPoint(const DxfValue& x, const DxfValue& y) {
        if (placements_.empty()) return {length(x), length(y)};
        return rounded(placements_.back().map.apply(millimetres(x, y)));
    }

    static bool hasTwoDistinct(const std::vector<PlanePoint>& points) {
        for (const PlanePoint& p : points)
            if (p.x != points.front().x || p.y != points.front().y) return true;
        return false;
    }

    void refuse(std::string_view kind, std::size_t line, std::string reason) {
        for (RefusedEntities& each : refused_) {
            if (each.kind != kind) continue;
            ++each.count;
            return;
        }
        refused_.push_back({std::string(kind), 1, line, std::move(reason)});
    }

    // A curve G-code has no word for, as arcs and lines within the chord tolerance; it goes on
    // from where the tool stands at depth, or is reached from above.
    void cutCurve(const PlaneCurve& curve, std::size_t line) {
        beginEntity(line);
        const std::vector<PathPiece> pieces = fitArcsAndLines(curve, options_.chordTolerance);
        const DxfPoint start = rounded(curve.pointAt(curve.start()));
        if (!tool_.standsAtDepth(start)) tool_.enterAt("G0 X", start);
        DxfPoint at = start;
        cutPieces(pieces, at);
        endEntity();
    }

    // Pieces that round to no move are passed over; the next piece goes on from where the tool
    // stands.
    void cutPieces(const std::vector<PathPiece>& pieces, DxfPoint& at) {
        for (const PathPiece& piece : pieces) {
            const DxfPoint to = rounded(piece.end);
            if (to == at) continue;
            if (piece.arc)
                cutFittedArc(at, to, piece);
            else
                cutStraight(to);
            at = to;
        }
    }

    // An arc by its end and R, as the program writes every arc: cut in two halves near half a
    // turn, with a negative R beyond it.
    void cutFittedArc(const DxfPoint& from, const DxfPoint& to, const PathPiece& piece) {
        const double r = std::hypot(piece.end.x - piece.centre.x, piece.end.y - piece.centre.y);
        if (!(r < kFlattestArc)) return cutStraight(to);
        const std::string_view move = piece.counterClockwise ? "G3 X" : "G2 X";
        const double turn = piece.counterClockwise ? 1.0 : -1.0;
        const double fromAngle = std::atan2(from.y - piece.centre.y, from.x - piece.centre.x);
        const double toAngle = std::atan2(to.y - piece.centre.y, to.x - piece.centre.x);
        double sweep = std::fmod(turn * (toAngle - fromAngle), 2 * std::numbers::pi);
        if (sweep <= 0) sweep += 2 * std::numbers::pi;
        const double sweepDegrees = sweep * 180.0 / std::numbers::pi;
        if (isNearHalfTurn(sweepDegrees)) {
            const double middleAngle = fromAngle + turn * sweep / 2;
            const DxfPoint middle =
                rounded({piece.centre.x + r * std::cos(middleAngle), piece.centre.y + r * std::sin(middleAngle)});
            const NumberText radius(r);
            cutArc(move, middle, radius);
            cutArc(move, to, radius);
            return;
        }
        cutArc(move, to, NumberText(sweepDegrees > 180.0 ? -r : r));
    }

    // A segment of a placed polyline from the tool's point at to the vertex to (in the
    // polyline's own coordinates, from).
    void cutPlacedSegment(const PlaneTransform& map, PlanePoint from, PlanePoint to,
                          const std::optional<DxfValue>& bulgeText, DxfPoint& at) {
        long double bulge = bulgeText ? number(*bulgeText) : 0.0L;
        const DxfPoint end = rounded(map.apply(to));
        if (bulge == 0 || end == at) {
            cutStraight(end);
        } else if (map.keepsCircles()) {
            cutBulge(at, end, map.determinant() < 0 ? -bulge : bulge);
        } else {
            // Worked out counter-clockwise: a clockwise arc is one in the frame turned over.
            PlaneTransform turning = map;
            if (bulge < 0) {
                turning = map.after(kTurnedOver);
                from.x = -from.x;
                to.x = -to.x;
                bulge = -bulge;
            }
            const double dx = to.x - from.x, dy = to.y - from.y;
            const double chord = std::hypot(dx, dy);
            const double b = static_cast<double>(bulge);
            const double r = chord * (1 + b * b) / (4 * b);
            // The centre lies left of the chord, by half the chord times the cotangent of half
            // the arc's angle.
            const double offset = (1 - b * b) / (4 * b);
            const PlanePoint centre{from.x + dx / 2 - offset * dy, from.y + dy / 2 + offset * dx};
            const double startDegrees = std::atan2(from.y - centre.y, from.x - centre.x) * 180.0 / std::numbers::pi;
            const double sweepDegrees = 4 * std::atan(b) * 180.0 / std::numbers::pi;
            const EllipseCurve arc =
                EllipseCurve::ofMappedArc(turning, centre, r, startDegrees, startDegrees + sweepDegrees);
            cutPieces(fitArcsAndLines(arc, options_.chordTolerance), at);
            if (!(at == end)) cutStraight(end);
        }
        at = end;
    }

    // A value is converted once its entity has ended, lines after the value: the error names
    // the value's own line.
    long double number(const DxfValue& value) {
        long double result = 0;
        if (tryTextToNumber(value.text, result)) return result;
        NumberConversionError error(value.text);
        error.nameLine(value.line + 1);
        throw error;
    }
    long double numberOr(const std::optional<DxfValue>& value, long double otherwise) {
        return value ? number(*value) : otherwise;
    }
    // A coordinate or radius, in millimetres, rounded to the thousandths the program writes.
    double length(const DxfValue& value) { return roundToThousandth(number(value) * units_.millimetres); }

    bool mirrored(const std::optional<DxfValue>& extrusionZ) { return extrusionZ && number(*extrusionZ) < 0; }

    // Bit 1 of the polyline flags closes it.
    bool isClosed(const DxfValue& flags) { return std::fmod(std::trunc(number(flags)), 2.0L) != 0; }

    DxfPoint arcPoint(double cx, double cy, double r, long double degrees, bool turnedOver) const {
        const long double radians = kShortPi * degrees / 180.0L;
        const double x = roundToThousandth(std::cos(radians) * r + cx);
        const double y = roundToThousandth(std::sin(radians) * r + cy);
        return {turnedOver ? mirroredX(x) : x, y};
    }

    DxfPoint vertexPoint(const DxfPolylineVertex& vertex, bool turnedOver) {
        const double x = length(vertex.x);
        return {turnedOver ? mirroredX(x) : x, length(vertex.y)};
    }

    void beginEntity(std::size_t line) {
        program_.requireRoomFor(kTooLarge);
        entityLine_ = line;
        cutsBefore_ = tool_.cutCount();
    }

    // An entity that left no cut (a point of a polyline, an arc or circle that rounds to none)
    // is counted for the warning.
    void endEntity() {
        tool_.endEntity();
        if (tool_.cutCount() != cutsBefore_) return;
        if (entitiesTooSmall_++ == 0) firstTooSmallLine_ = entityLine_;
    }

    void cutStraight(const DxfPoint& to) { tool_.cut(to, {"G1 X", NumberText(to.x), " Y", NumberText(to.y)}); }

    void cutArc(std::string_view move, const DxfPoint& to, const NumberText& radius) {
        tool_.cut(to, {move, NumberText(to.x), " Y", NumberText(to.y), " R", radius});
    }

    // From one vertex to the next: straight, or along the arc that the bulge (the tangent of a
    // quarter of the arc's angle, positive counter-clockwise) describes.
    void cutSegment(const DxfPoint& from, const DxfPoint& to, const std::optional<DxfValue>& bulgeText,
                    bool turnedOver) {
        const long double bulge = bulgeText ? number(*bulgeText) : 0.0L;
        if (bulge == 0 || to == from) {
            cutStraight(to);
            return;
        }
        cutBulge(from, to, turnedOver ? -bulge : bulge);
    }

    void cutBulge(const DxfPoint& from, const DxfPoint& to, long double bulge) {
        const long double dx = static_cast<long double>(to.x) - from.x;
        const long double dy = static_cast<long double>(to.y) - from.y;
        const long double chord = std::hypot(dx, dy);
        const long double magnitude = std::fabs(bulge);
        // The radius of the arc through the written vertices, not rounded: near half a turn a
        // radius off by a thousandth moves the centre by a tenth of a millimetre, or leaves
        // a half circle's radius too short to reach across, which a controller refuses.
        const double r = static_cast<double>(chord * (1 + magnitude * magnitude) / (4 * magnitude));
        const std::string_view move = bulge > 0 ? "G3 X" : "G2 X";
        const long double sweepDegrees = 4 * std::atan(magnitude) * 180.0L / std::numbers::pi_v<long double>;
        if (isNearHalfTurn(sweepDegrees)) {
            // The arc's middle lies off the chord's middle by the sagitta, bulge times half the
            // chord, on the right of the way for a counter-clockwise arc.
            const DxfPoint middle{roundToThousandth(from.x + dx / 2 + bulge / 2 * dy),
                                  roundToThousandth(from.y + dy / 2 - bulge / 2 * dx)};
            const NumberText radius(r);
            cutArc(move, middle, radius);
            cutArc(move, to, radius);
            return;
        }
        cutArc(move, to, NumberText(magnitude > 1 ? -r : r));
    }

    const DxfMillingParameters& p_;
    const DxfMillingOptions& options_;
    ProgramText& program_;
    Job& job_;
    DxfToolPath tool_;
    DxfDrawingUnits units_;
    std::size_t entityLine_ = 0;
    std::size_t cutsBefore_ = 0;
    std::size_t entitiesTooSmall_ = 0;
    std::size_t firstTooSmallLine_ = 0;
    std::size_t pointsDrilled_ = 0;
    std::vector<RefusedEntities> refused_;
    std::vector<Placement> placements_;  // the inserts whose block is being read, outermost first
    std::size_t passedOverPlacements_ = 0;
};

std::string shownName(const std::string& name) {
    if (name.size() <= kShownNameLength) return name;
    return name.substr(0, kShownNameLength) + "...";
}

std::string counted(std::size_t count, std::string_view one, std::string_view many) {
    return std::to_string(count) + " " + std::string(count == 1 ? one : many);
}

std::string line(std::size_t index) { return "line " + std::to_string(index + 1); }

// "2 SPLINE (the first, line 40: its knots decrease)"
std::string refusedText(const RefusedEntities& refused) {
    return std::to_string(refused.count) + " " + refused.kind + " (" + (refused.count > 1 ? "the first, " : "") +
           line(refused.firstLine) + ": " + refused.reason + ")";
}

void warnOfInserts(std::string_view what, const DxfReadingReport::RefusedInserts& inserts, Job& job) {
    if (inserts.count == 0) return;
    job.warn("Not milled: " + std::to_string(inserts.count) + " INSERT " + std::string(what) + " (" +
             (inserts.count > 1 ? "the first, " : "") + line(inserts.firstLine) + ", places '" +
             shownName(inserts.firstBlock) + "')");
}

void warnOfPassedOver(const DxfReadingReport& report, const MillingWriter& writer, Job& job) {
    if (!report.passedOverEntities.empty() || !writer.refused().empty()) {
        std::string text = "Not milled: ";
        for (std::size_t i = 0; i < report.passedOverEntities.size(); ++i) {
            const DxfReadingReport::Kind& kind = report.passedOverEntities[i];
            if (i > 0) text += ", ";
            text += std::to_string(kind.count) + " " + shownName(kind.name);
        }
        for (std::size_t i = 0; i < writer.refused().size(); ++i)
            text += (i > 0 || !report.passedOverEntities.empty() ? ", " : "") + refusedText(writer.refused()[i]);
        if (report.otherPassedOverEntities > 0)
            text += " and " + std::to_string(report.otherPassedOverEntities) + " of other kinds";
        job.warn(text);
    }
    warnOfInserts("of blocks the drawing does not define", report.ofUnknownBlocks, job);
    warnOfInserts("of a block inside itself", report.ofBlocksInsideThemselves, job);
    warnOfInserts("nested deeper than " + std::to_string(kDeepestInsert) + " blocks", report.nestedTooDeep, job);
    if (report.placingStoppedAt)
        job.warn("Not milled: the inserts from " + line(*report.placingStoppedAt) +
                 " on, which would place more than " + std::to_string(kMostPlacedEntities) + " entities");
    if (writer.pointsDrilled() > 0)
        job.warn(counted(writer.pointsDrilled(), "point", "points") +
                 (writer.pointsDrilled() == 1 ? " drilled as a plunge" : " drilled as plunges") +
                 " to the cutting depth");
    if (report.entitiesOnOtherLayers > 0)
        job.warn("Not milled: " + counted(report.entitiesOnOtherLayers, "entity", "entities") +
                 " on layers not chosen");
    if (report.strayLines > 0)
        job.warn("Passed over " + counted(report.strayLines, "line", "lines") +
                 " holding no group code (the first is line " + std::to_string(report.firstStrayLine + 1) + ")");
    if (writer.entitiesTooSmall() > 0)
        job.warn("Passed over " + counted(writer.entitiesTooSmall(), "entity", "entities") +
                 " too small to cut (the first is line " + std::to_string(writer.firstTooSmallLine() + 1) + ")");
}

}  // namespace

void makeDxfProgram(const SourceList& source, const DxfMillingParameters& parameters, ProgramText& program, Job& job) {
    makeDxfProgram(source, parameters, DxfMillingOptions{}, program, job);
}

void makeDxfProgram(const SourceList& source, const DxfMillingParameters& parameters, const DxfMillingOptions& options,
                    ProgramText& program, Job& job) {
    program.clear();
    // Drawings spend most of their bytes on codes the program passes over.
    program.reserve(source.byteCount());
    writeVectorProgramOpening(program, parameters.machine, parameters.feed);
    MillingWriter writer(parameters, options, program, job);
    const DxfReadingReport report = readDxfEntities(source, writer, job, options.onlyLayers);
    writer.tool().writeClosing();
    job.setProgress(0);
    if (writer.units().warning) job.warn(*writer.units().warning);
    if (report.endsWithoutEof)
        job.warn("The drawing ends at line " + std::to_string(source.size()) + " without its EOF: it may be cut short");
    warnOfPassedOver(report, writer, job);
    if (writer.tool().cutCount() == 0) job.warn("no moves found");
}

}  // namespace tornel::core

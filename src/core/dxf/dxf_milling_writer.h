// The sink that turns the entities of a DXF drawing into the lines of the milling program: each
// entity cut where the drawing (or the inserts around it) places it, and the tally of what could
// not be cut, for the warnings. Its work is spread over files by kind: dxf_milling_writer.cpp (the
// entities as the drawing gives them), dxf_placed_entities.cpp (the entities of blocks, where
// inserts place them), dxf_curve_cuts.cpp (fitted curves, bulges and arcs as program lines).
#pragma once

#include <cmath>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/job.h"
#include "base/numbers.h"
#include "base/program_text.h"
#include "dxf/dxf_drawing_units.h"
#include "dxf/dxf_entity_reader.h"
#include "dxf/dxf_milling_program.h"
#include "dxf/dxf_tool_path.h"
#include "dxf/plane_geometry.h"

namespace tornel::core::dxf_milling {

// No real drawing comes near this; a damaged one could otherwise fill memory or the disk.
inline constexpr std::string_view kTooLarge = "The drawing makes a program larger than 512 MB";

// The angle constant of the arcs, kept short as the program always had it.
constexpr long double kShortPi = 3.14159L;

// An arc whose end angle lies this close to a whole turn from its start angle is a whole turn.
constexpr long double kWholeTurnTolerance = 1e-9L;

// An arc given by its end points and R is ill-conditioned near half a turn: with the ends and R
// rounded to thousandths, a controller can put the centre a fifth of a millimetre from where the
// drawing has it. Arcs of these sweeps are cut in two halves, each far from half a turn.
inline bool isNearHalfTurn(long double sweepDegrees) { return sweepDegrees >= 150.0L && sweepDegrees <= 210.0L; }

// Sums of rounded values are formed in extended precision and written without rounding again.
inline double extendedSum(double a, double b) { return static_cast<double>(static_cast<long double>(a) + b); }

// Turns -0 into 0, so that a mirrored zero is written and compared as zero.
inline double mirroredX(double x) { return -x + 0.0; }

// The map that turns an entity's own coordinate system over, seen from below.
inline const PlaneTransform kTurnedOver = PlaneTransform::scaling(-1.0, 1.0);

// A fitted arc flatter than this radius (mm) is cut straight: its R would have no text.
constexpr double kFlattestArc = 1e6;

inline DxfPoint rounded(PlanePoint p) { return {roundToThousandth(p.x), roundToThousandth(p.y)}; }

// Entities of one kind the program read but could not cut, with the reason for the first.
struct RefusedEntities {
    std::string kind;
    std::size_t count = 0;
    std::size_t firstLine = 0;
    std::string reason;
};

class MillingWriter : public DxfEntitySink {
public:
    MillingWriter(const DxfMillingParameters& parameters, const DxfMillingOptions& options, ProgramText& program)
        : p_(parameters),
          options_(options),
          program_(program),
          tool_(parameters, program),
          // A drawing without a header names no unit either.
          units_(dxfDrawingUnits(std::nullopt, std::nullopt, options.unitWhenUnnamed)) {}

    DxfToolPath& tool() { return tool_; }
    const DxfDrawingUnits& units() const { return units_; }
    std::size_t entitiesTooSmall() const { return entitiesTooSmall_; }
    std::size_t pointsDrilled() const { return pointsDrilled_; }
    const std::vector<RefusedEntities>& refused() const { return refused_; }
    std::size_t firstTooSmallLine() const { return firstTooSmallLine_; }

    void headerRead(const DxfHeaderUnits& header) override;

    void lineCompleted(const DxfLineEntity& line) override;

    // Four clockwise quarters from the top point back to it; only the first carries the feed.
    void circleCompleted(const DxfCircleEntity& circle) override;

    void writeCircle(double cx, double cy, double r, std::size_t line);

    // A DXF arc runs counter-clockwise from its start angle to its end angle in its own
    // coordinate system; turned over (extrusion Z negative), its X runs the other way and the arc
    // runs clockwise as seen from above. The long arc of more than half a turn has a negative R.
    void arcCompleted(const DxfArcEntity& arc) override;

    void writeArc(double cx, double cy, double r, long double startAngle, long double endAngle, bool turnedOver,
                  std::size_t line);

    // The vertices in file order, the first reached from above unless the tool stands there at
    // depth already; a polyline turned over is mirrored in X, and its arcs turn the other way.
    void polylineCompleted(const DxfPolylineEntity& polyline) override;

    void pointCompleted(const DxfPointEntity& point) override;

    // The centre and the major axis lie in the drawing's own coordinates; seen from below, the
    // minor axis lies a quarter turn clockwise from the major one.
    void ellipseCompleted(const DxfEllipseEntity& ellipse) override;

    // From its control points where the drawing gives them, through its fit points otherwise.
    void splineCompleted(const DxfSplineEntity& spline) override;

    // The entities of blocks, where the inserts place them (dxf_placed_entities.cpp).

    // A circle of a block: where the insert keeps circles round, the circle it lands on;
    // otherwise the ellipse, followed by arcs and lines.
    void placedCircle(const DxfCircleEntity& circle);

    // An arc of a block. Where the insert keeps circles round, the arc it lands on, worked out in
    // a frame turned so that it runs counter-clockwise there; otherwise the elliptical arc.
    void placedArc(const DxfArcEntity& arc);

    // A polyline of a block: its vertices placed, its arcs the arcs they land on where the insert
    // keeps circles round, elliptical arcs otherwise.
    void placedPolyline(const DxfPolylineEntity& polyline);

    // Where the block's entities land: the insert's point (its array's offset turned with it),
    // its rotation and scales about the block's base point, turned over as its extrusion says,
    // after the placement of the insert that holds it.
    void insertBegun(const DxfInsertPlacement& insert) override;

    void insertEnded() override;

private:
    // Numbers, points and the tally (dxf_milling_writer.cpp).

    bool insidePassedOverInsert() const { return passedOverPlacements_ > 0; }

    // A point in millimetres, not rounded: a block's entities are rounded once they are placed.
    PlanePoint millimetres(const DxfValue& x, const DxfValue& y);
    PlanePoint millimetres(const std::optional<DxfValue>& x, const std::optional<DxfValue>& y);

    // A point of the drawing where the program cuts it: as the drawing gives it, or placed by
    // the inserts around it.
    DxfPoint drawingPoint(const DxfValue& x, const DxfValue& y);

    static bool hasTwoDistinct(const std::vector<PlanePoint>& points);

    void refuse(std::string_view kind, std::size_t line, std::string reason);

    // A value is converted once its entity has ended, lines after the value: the error names
    // the value's own line.
    long double number(const DxfValue& value);
    long double numberOr(const std::optional<DxfValue>& value, long double otherwise);
    // A coordinate or radius, in millimetres, rounded to the thousandths the program writes.
    double length(const DxfValue& value) { return roundToThousandth(number(value) * units_.millimetres); }

    bool mirrored(const std::optional<DxfValue>& extrusionZ) { return extrusionZ && number(*extrusionZ) < 0; }

    // Bit 1 of the polyline flags closes it.
    bool isClosed(const DxfValue& flags) { return std::fmod(std::trunc(number(flags)), 2.0L) != 0; }

    DxfPoint arcPoint(double cx, double cy, double r, long double degrees, bool turnedOver) const;

    DxfPoint vertexPoint(const DxfPolylineVertex& vertex, bool turnedOver);

    void beginEntity(std::size_t line);

    // An entity that left no cut (a point of a polyline, an arc or circle that rounds to none)
    // is counted for the warning.
    void endEntity();

    // Placed by inserts (dxf_placed_entities.cpp).

    struct Placement {
        PlaneTransform map;
        bool passedOver = false;  // its entities are not cut
    };

    // The placement of the block being read, after the entity's own turning over.
    PlaneTransform entityMap(const std::optional<DxfValue>& extrusionZ);

    // A segment of a placed polyline from the tool's point at to the vertex to (in the
    // polyline's own coordinates, from).
    void cutPlacedSegment(const PlaneTransform& map, PlanePoint from, PlanePoint to,
                          const std::optional<DxfValue>& bulgeText, DxfPoint& at);

    // Curves, bulges and arcs as program lines (dxf_curve_cuts.cpp).

    // A curve G-code has no word for, as arcs and lines within the chord tolerance; it goes on
    // from where the tool stands at depth, or is reached from above.
    void cutCurve(const PlaneCurve& curve, std::size_t line);

    // Pieces that round to no move are passed over; the next piece goes on from where the tool
    // stands.
    void cutPieces(const std::vector<PathPiece>& pieces, DxfPoint& at);

    // An arc by its end and R, as the program writes every arc: cut in two halves near half a
    // turn, with a negative R beyond it.
    void cutFittedArc(const DxfPoint& from, const DxfPoint& to, const PathPiece& piece);

    void cutStraight(const DxfPoint& to) { tool_.cut(to, {"G1 X", NumberText(to.x), " Y", NumberText(to.y)}); }

    void cutArc(std::string_view move, const DxfPoint& to, const NumberText& radius);

    // From one vertex to the next: straight, or along the arc that the bulge (the tangent of a
    // quarter of the arc's angle, positive counter-clockwise) describes.
    void cutSegment(const DxfPoint& from, const DxfPoint& to, const std::optional<DxfValue>& bulgeText,
                    bool turnedOver);

    void cutBulge(const DxfPoint& from, const DxfPoint& to, long double bulge);

    const DxfMillingParameters& p_;
    const DxfMillingOptions& options_;
    ProgramText& program_;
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

}  // namespace tornel::core::dxf_milling

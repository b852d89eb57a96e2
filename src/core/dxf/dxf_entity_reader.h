// Reading a DXF drawing as the milling program needs it: the units its header names, the blocks
// of the blocks section, then the LINE, CIRCLE, ARC, LWPOLYLINE, POLYLINE, POINT, ELLIPSE and
// SPLINE entities of the entity section in file order, as the texts of their values, with the
// entities of each block an INSERT places.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/job.h"
#include "files/source_list.h"

namespace tornel::core {

// A value text and the index of the source line that holds it (the line of its group code when
// the list ends before the value). Texts point into the source list, which must outlive the
// reading.
struct DxfValue {
    std::string_view text;
    std::size_t line = 0;
};

// The header variables that say what the drawing's numbers measure, when the header gave them.
struct DxfHeaderUnits {
    std::optional<DxfValue> insUnits;     // $INSUNITS: the unit code of the drawing
    std::optional<DxfValue> measurement;  // $MEASUREMENT: 0 imperial, 1 metric
};

struct DxfLineEntity {
    DxfValue startX, startY, endX, endY;
};
// The extrusion's Z (group 230), when the entity gave one: a negative one turns the entity's
// own coordinate system over, so that its X runs the other way.
struct DxfCircleEntity {
    DxfValue centreX, centreY, radius;
    std::optional<DxfValue> extrusionZ;
};
struct DxfArcEntity {
    DxfValue centreX, centreY, radius, startAngle, endAngle;  // angles in degrees
    std::optional<DxfValue> extrusionZ;
};

struct DxfPolylineVertex {
    DxfValue x, y;
    // The arc from this vertex to the next: the tangent of a quarter of its angle, positive
    // counter-clockwise.
    std::optional<DxfValue> bulge;
};
// A polyline's extrusion follows its vertices, so it comes whole, once its entity has ended.
struct DxfPolylineEntity {
    std::vector<DxfPolylineVertex> vertices;
    std::optional<DxfValue> flags;  // group 70, whose bit 1 closes it
    std::optional<DxfValue> extrusionZ;
    bool cutShort = false;  // the drawing ended inside it: more vertices may have followed
};

// A point given by the texts of its X and Y.
struct DxfValuePoint {
    DxfValue x, y;
};

// A POINT: a hole drilled where it stands.
struct DxfPointEntity {
    DxfValue x, y;
};

// An ELLIPSE: its centre and the end of its major axis relative to it (world coordinates), the
// ratio of its minor axis to the major one, the parameters (radians) where it starts and ends.
struct DxfEllipseEntity {
    std::size_t line = 0;  // the line of its name
    std::optional<DxfValue> centreX, centreY, majorX, majorY, ratio, startParameter, endParameter, extrusionZ;
};

// A SPLINE: its control points with knots and weights, or the points it passes through.
struct DxfSplineEntity {
    std::size_t line = 0;  // the line of its name
    std::optional<DxfValue> flags, degree;
    std::vector<DxfValue> knots, weights;
    std::vector<DxfValuePoint> controlPoints, fitPoints;
    std::optional<DxfValuePoint> startTangent, endTangent;
};

// One placement of a block by an INSERT: the element in column and row of its array (both 0 for
// a single insert). The entities of the block follow in the block's own coordinates.
struct DxfInsertPlacement {
    std::size_t line = 0;                  // the line of the INSERT's name
    std::optional<DxfValue> baseX, baseY;  // the block's base point
    std::optional<DxfValue> insertX, insertY, xScale, yScale, rotation, columnSpacing, rowSpacing, extrusionZ;
    std::size_t column = 0, row = 0;
};

// Receives the header's units once the header has ended, then the entities in file order, each
// once the entity that holds its completing group code has ended.
class DxfEntitySink {
public:
    virtual ~DxfEntitySink() = default;
    virtual void headerRead(const DxfHeaderUnits& units) = 0;
    virtual void lineCompleted(const DxfLineEntity& line) = 0;
    virtual void circleCompleted(const DxfCircleEntity& circle) = 0;
    virtual void arcCompleted(const DxfArcEntity& arc) = 0;
    // A LWPOLYLINE, or a 2D POLYLINE with its VERTEX records once its SEQEND (or whatever stands
    // in its place) has come, without the control points of a spline frame (vertex flag 16).
    // A 3D polyline or a mesh is passed over.
    virtual void polylineCompleted(const DxfPolylineEntity& polyline) = 0;
    virtual void pointCompleted(const DxfPointEntity& point) = 0;
    virtual void ellipseCompleted(const DxfEllipseEntity& ellipse) = 0;
    virtual void splineCompleted(const DxfSplineEntity& spline) = 0;
    // The entities between these two calls are those of the block one INSERT places; inserts
    // within the block nest their calls inside.
    virtual void insertBegun(const DxfInsertPlacement& placement) = 0;
    virtual void insertEnded() = 0;
};

// What the reading passed over, for the warnings of the program.
struct DxfReadingReport {
    struct Kind {
        std::string name;
        std::size_t count = 0;
    };
    std::vector<Kind> passedOverEntities;     // in the order of their first appearance
    std::size_t otherPassedOverEntities = 0;  // of kinds beyond those listed
    std::size_t strayLines = 0;               // lines standing where a group code belongs, holding none
    std::size_t firstStrayLine = 0;           // index of the first of them
    // Entities not milled since lines holding no group code stood in them in pairs: a damaged
    // group code with its value, which leaves the entity without a value it needs (a LINE would
    // take the start of the LINE before it). The first is named by its kind and the index of the
    // line that names it.
    std::size_t lostEntities = 0;
    std::string firstLostEntity;
    std::size_t firstLostEntityLine = 0;
    // The list ended before the drawing's EOF: the file may have been cut short.
    bool endsWithoutEof = false;
    // Entities that would have been milled but lie on layers other than those chosen.
    std::size_t entitiesOnOtherLayers = 0;

    // Inserts whose block was not placed, each kind with the line of its first INSERT.
    struct RefusedInserts {
        std::size_t count = 0;
        std::size_t firstLine = 0;
        std::string firstBlock;
    };
    RefusedInserts ofUnknownBlocks;
    RefusedInserts ofBlocksInsideThemselves;  // a block that places itself, directly or not
    RefusedInserts nestedTooDeep;
    // The inserts would have placed more entities than any drawing holds: the placing stopped at
    // the INSERT of this line.
    std::optional<std::size_t> placingStoppedAt;
};

// How deep blocks may be placed inside blocks, and how many entities and placements the inserts
// of one drawing may make in all.
constexpr std::size_t kDeepestInsert = 16;
constexpr std::size_t kMostPlacedEntities = 10'000'000;

// Reads source in one pass of group code and value pairs, in a line loop that lets no window
// messages run. A group code is recognised whatever blanks surround it; values, entity names and
// section names are compared whole and case-sensitively.
// A list that ends before EOF still gives every entity it completed, and the polyline it ended
// in; a group code without its value line at the very end is dropped.
// With onlyLayers given, only entities on those layers (group 8, layer "0" when absent) go to
// the sink; the others are counted in the report. An entity of a block on layer 0 lies on the
// layer of the insert that places it.
// An INSERT places its block's entities, read again as they stand in the block, for each element
// of its array; an insert of a block the drawing does not define, of a block inside itself, or
// nested deeper than kDeepestInsert places nothing and is counted in the report.
DxfReadingReport readDxfEntities(const SourceList& source, DxfEntitySink& sink, Job& job,
                                 const std::vector<std::string>& onlyLayers = {});

}  // namespace tornel::core

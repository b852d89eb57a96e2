// Reading a DXF drawing as the milling program needs it: the units its header names, then the
// LINE, CIRCLE, ARC, LWPOLYLINE and POLYLINE entities of the entity section, in file order, as
// the texts of their values.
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
    // The list ended before the drawing's EOF: the file may have been cut short.
    bool endsWithoutEof = false;
    // Entities that would have been milled but lie on layers other than those chosen.
    std::size_t entitiesOnOtherLayers = 0;
};

// Reads source in one pass of group code and value pairs, in a line loop that lets no window
// messages run. A group code is recognised whatever blanks surround it; values, entity names and
// section names are compared whole and case-sensitively.
// A list that ends before EOF still gives every entity it completed, and the polyline it ended
// in; a group code without its value line at the very end is dropped.
// With onlyLayers given, only entities on those layers (group 8, layer "0" when absent) go to
// the sink; the others are counted in the report.
DxfReadingReport readDxfEntities(const SourceList& source, DxfEntitySink& sink, Job& job,
                                 const std::vector<std::string>& onlyLayers = {});

}  // namespace tornel::core

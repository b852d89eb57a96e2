// Reading a DXF drawing as the milling program needs it: the LINE, CIRCLE, ARC and LWPOLYLINE
// entities of the entity section, in file order, as the texts of their values.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "files/source_list.h"
#include "gcode/job.h"

namespace tornel::core {

// A value text and the index of the source line that holds it (the line of its group code when
// the list ends before the value). Texts point into the source list, which must outlive the
// reading.
struct DxfValue {
    std::string_view text;
    std::size_t line = 0;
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

// Receives the entities in file order. A line, circle or arc comes once the entity that holds
// its completing group code has ended; polyline vertices come as they are read.
class DxfEntitySink {
public:
    virtual ~DxfEntitySink() = default;
    virtual void lineCompleted(const DxfLineEntity& line) = 0;
    virtual void circleCompleted(const DxfCircleEntity& circle) = 0;
    virtual void arcCompleted(const DxfArcEntity& arc) = 0;
    virtual void polylineBegins() = 0;
    virtual void polylineVertex(const DxfValue& x, const DxfValue& y) = 0;
    // The bulge of the vertex read last: the arc from it to the next vertex.
    virtual void polylineBulge(const DxfValue& bulge) = 0;
    // flags is the value of group 70, when the polyline gave one.
    virtual void polylineEnds(const std::optional<DxfValue>& flags) = 0;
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
};

// Reads source in one pass of group code and value pairs, and reports the position of each
// line to job (it lets no window messages run). A group code is recognised whatever blanks
// surround it; values, entity names and section names are compared whole and case-sensitively.
// Throws CommandError when the list ends inside a polyline.
DxfReadingReport readDxfEntities(const SourceList& source, DxfEntitySink& sink, Job& job);

}  // namespace tornel::core

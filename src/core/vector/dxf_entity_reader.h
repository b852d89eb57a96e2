// Reading an AutoCAD 2000 DXF drawing as the milling program needs it: the LINE, CIRCLE, ARC
// and LWPOLYLINE entities of the entity section, in file order, as the texts of their values.
#pragma once

#include <string_view>

#include "files/source_list.h"
#include "gcode/job.h"

namespace tornel::core {

// Value texts point into the source list, which must outlive the reading.
struct DxfLineEntity {
    std::string_view startX, startY, endX, endY;
};
struct DxfCircleEntity {
    std::string_view centreX, centreY, radius;
};
struct DxfArcEntity {
    std::string_view centreX, centreY, radius, startAngle, endAngle;  // angles in degrees
};

// Receives each entity the moment its completing group code is read.
class DxfEntitySink {
public:
    virtual ~DxfEntitySink() = default;
    virtual void lineCompleted(const DxfLineEntity& line) = 0;
    virtual void circleCompleted(const DxfCircleEntity& circle) = 0;
    virtual void arcCompleted(const DxfArcEntity& arc) = 0;
    virtual void polylineVertex(std::string_view x, std::string_view y) = 0;
};

// Reads source in one pass and reports the position of each line to job (it lets no window
// messages run). Lines are compared whole and case-sensitively; a group code's value is always
// the next line. Throws CommandError when the list ends inside a polyline's vertex list.
void readDxfEntities(const SourceList& source, DxfEntitySink& sink, Job& job);

}  // namespace tornel::core

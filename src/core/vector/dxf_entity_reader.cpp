#include "vector/dxf_entity_reader.h"

#include <algorithm>
#include <string>
#include <vector>

#include "gcode/command_error.h"

namespace tornel::core {
namespace {

constexpr std::size_t kNone = static_cast<std::size_t>(-1);

// One vertex move of a polyline's vertex list: the line of its " 20" code (or of a " 10" whose
// value line is " 20") and the line of the " 10" code that set its X text, kNone when none came
// in this list.
struct VertexStep {
    std::size_t code;
    std::size_t xCode;
};

// The vertex list between an "LWPOLYLINE" line and the next "  0" line, remembered so that a
// second "LWPOLYLINE" line inside the same list replays its vertices instead of scanning
// the list again; without it a file of many such lines would take quadratic time.
struct VertexList {
    std::size_t begin = kNone;  // the "LWPOLYLINE" line that scanned it
    std::size_t end = kNone;    // its "  0" line
    std::vector<VertexStep> steps;
    std::size_t lastXCode = kNone;

    bool holds(std::size_t line) const { return begin != kNone && begin < line && line < end; }
};

class EntityReader {
public:
    EntityReader(const SourceList& source, DxfEntitySink& sink) : source_(source), sink_(sink) {}

    void readLine(std::size_t q) {
        std::string_view t = source_.at(q);
        if (t == "ENTITIES") inEntities_ = true;
        if (t == "ENDSEC") inEntities_ = false;
        if (!inEntities_) return;

        // A polyline is read to its end at once, so its flag never outlives the line.
        bool polylineStarts = false;
        if (t == "LINE")
            lineOpen_ = true;
        else if (t == "CIRCLE")
            circleOpen_ = true;
        else if (t == "ARC")
            arcOpen_ = true;
        else if (t == "LWPOLYLINE")
            polylineStarts = true;

        // A group code is replaced by its value, and the blocks after it compare the value: the
        // entities of a damaged file may feed each other, as they always did.
        const std::string_view value = source_.at(q + 1);
        if (lineOpen_) t = readLineCodes(t, value);
        if (circleOpen_) t = readCircleCodes(t, value);
        if (arcOpen_) t = readArcCodes(t, value);
        if (polylineStarts) readVertexList(q);
    }

private:
    std::string_view readLineCodes(std::string_view t, std::string_view value) {
        if (t == " 10") line_.startX = t = value;
        if (t == " 20") line_.startY = t = value;
        if (t == " 11") line_.endX = t = value;
        if (t == " 21") {
            line_.endY = t = value;
            lineOpen_ = false;
            sink_.lineCompleted(line_);
        }
        return t;
    }

    std::string_view readCircleCodes(std::string_view t, std::string_view value) {
        if (t == " 10") circle_.centreX = t = value;
        if (t == " 20") circle_.centreY = t = value;
        if (t == " 40") {
            circle_.radius = t = value;
            circleOpen_ = false;
            sink_.circleCompleted(circle_);
        }
        return t;
    }

    std::string_view readArcCodes(std::string_view t, std::string_view value) {
        if (t == " 10") arc_.centreX = t = value;
        if (t == " 20") arc_.centreY = t = value;
        if (t == " 40") arc_.radius = t = value;
        if (t == " 50") arc_.startAngle = t = value;
        if (t == " 51") {
            arc_.endAngle = t = value;
            arcOpen_ = false;
            sink_.arcCompleted(arc_);
        }
        return t;
    }

    // Every " 20" code up to the next "  0" line makes a vertex with the X text of the last
    // " 10" code before it.
    void readVertexList(std::size_t start) {
        if (vertices_.holds(start)) {
            replayVertexList(start);
            return;
        }
        vertices_ = VertexList{};
        vertices_.begin = start;
        std::size_t j = start + 1;
        for (;; ++j) {
            if (j >= source_.size())
                throw CommandError("The drawing ends inside a polyline (line " + std::to_string(start + 1) + ")");
            std::string_view t = source_.at(j);
            if (t == "  0") break;
            const std::string_view value = source_.at(j + 1);
            if (t == " 10") {
                vertexX_ = t = value;
                vertices_.lastXCode = j;
            }
            if (t == " 20") {
                vertexY_ = value;
                vertices_.steps.push_back({j, vertices_.lastXCode});
                sink_.polylineVertex(vertexX_, vertexY_);
            }
        }
        vertices_.end = j;
    }

    // The same vertex list read again from a later "LWPOLYLINE" line: only the steps after it
    // count, and X codes before it leave the X text as it stands now.
    void replayVertexList(std::size_t start) {
        const std::string_view carriedX = vertexX_;
        auto first = std::upper_bound(vertices_.steps.begin(), vertices_.steps.end(), start,
                                      [](std::size_t line, const VertexStep& step) { return line < step.code; });
        for (auto step = first; step != vertices_.steps.end(); ++step) {
            vertexX_ = step->xCode != kNone && step->xCode > start ? source_.at(step->xCode + 1) : carriedX;
            vertexY_ = source_.at(step->code + 1);
            sink_.polylineVertex(vertexX_, vertexY_);
        }
        vertexX_ = vertices_.lastXCode != kNone && vertices_.lastXCode > start ? source_.at(vertices_.lastXCode + 1)
                                                                               : carriedX;
    }

    const SourceList& source_;
    DxfEntitySink& sink_;
    bool inEntities_ = false;
    bool lineOpen_ = false, circleOpen_ = false, arcOpen_ = false;
    DxfLineEntity line_;
    DxfCircleEntity circle_;
    DxfArcEntity arc_;
    std::string_view vertexX_, vertexY_;
    VertexList vertices_;
};

}  // namespace

void readDxfEntities(const SourceList& source, DxfEntitySink& sink, Job& job) {
    EntityReader reader(source, sink);
    for (std::size_t q = 0; q < source.size(); ++q) {
        job.setProgress(static_cast<int>(q));
        reader.readLine(q);
    }
}

}  // namespace tornel::core

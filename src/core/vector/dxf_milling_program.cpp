#include "vector/dxf_milling_program.h"

#include <cmath>
#include <optional>
#include <string>

#include "gcode/command_error.h"
#include "gcode/numbers.h"
#include "vector/dxf_entity_reader.h"
#include "vector/program_opening.h"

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

// Sums of rounded values are formed in extended precision and written without rounding again.
double extendedSum(double a, double b) { return static_cast<double>(static_cast<long double>(a) + b); }

// Turns -0 into 0, so that a mirrored zero is written and compared as zero.
double mirroredX(double x) { return -x + 0.0; }

struct Point {
    double x = 0.0;
    double y = 0.0;
    bool operator==(const Point&) const = default;
};

class MillingWriter : public DxfEntitySink {
public:
    MillingWriter(const DxfMillingParameters& parameters, ProgramText& program, Job& job)
        : p_(parameters), program_(program), job_(job) {}

    bool moved() const { return moved_; }

    void lineCompleted(const DxfLineEntity& line) override {
        const Point start{rounded(line.startX), rounded(line.startY)};
        const Point end{rounded(line.endX), rounded(line.endY)};
        beginCut();
        if (!standsAtDepth(start)) plungeAt("G0 X", start);
        program_.addLine({"G1 X", NumberText(end.x), " Y", NumberText(end.y)});
        standAt(end);
    }

    // Four clockwise quarters from the top point back to it; only the first carries the feed.
    void circleCompleted(const DxfCircleEntity& circle) override {
        double cx = rounded(circle.centreX);
        const double cy = rounded(circle.centreY);
        const double r = rounded(circle.radius);
        if (mirrored(circle.extrusionZ)) cx = mirroredX(cx);
        beginCut();
        const NumberText x(cx), y(cy), radius(r);
        const double topY = extendedSum(cy, r);
        const NumberText top(topY), right(extendedSum(cx, r));
        const NumberText bottom(extendedSum(cy, -r)), left(extendedSum(cx, -r));
        program_.addLine({"G0 Z", p_.safeZ});
        program_.addLine({"G0 X", x, " Y", top});
        program_.addLine({"G1 Z", p_.depth});
        program_.addLine({"G2 X", right, " Y", y, " R", radius, " F", p_.feed});
        program_.addLine({"G2 X", x, " Y", bottom, " R", radius});
        program_.addLine({"G2 X", left, " Y", y, " R", radius});
        program_.addLine({"G2 X", x, " Y", top, " R", radius});
        standAt({cx, roundToThousandth(topY)});
    }

    // A DXF arc runs counter-clockwise from its start angle to its end angle in its own
    // coordinate system; turned over (extrusion Z negative), its X runs the other way and the arc
    // runs clockwise as seen from above. The long arc of more than half a turn has a negative R.
    void arcCompleted(const DxfArcEntity& arc) override {
        const double cx = rounded(arc.centreX);
        const double cy = rounded(arc.centreY);
        const double r = rounded(arc.radius);
        const long double startAngle = static_cast<double>(number(arc.startAngle));
        const long double endAngle = static_cast<double>(number(arc.endAngle));
        const bool turnedOver = mirrored(arc.extrusionZ);
        beginCut();
        const Point start = arcPoint(cx, cy, r, startAngle, turnedOver);
        const Point end = arcPoint(cx, cy, r, endAngle, turnedOver);
        const std::string_view move = turnedOver ? "G2 X" : "G3 X";
        long double sweep = std::fmod(endAngle - startAngle, 360.0L);
        if (sweep <= 0) sweep += 360.0L;

        plungeAt("  G0 X", start);
        const bool wholeTurn =
            sweep < kWholeTurnTolerance || sweep > 360.0L - kWholeTurnTolerance || (start == end && sweep > 180.0L);
        if (wholeTurn) {
            // A controller reads an arc that ends where it starts as no arc at all: four quarters.
            const NumberText radius(r);
            if (r > 0) {
                for (int quarter = 1; quarter <= 3; ++quarter) {
                    const Point to = arcPoint(cx, cy, r, startAngle + 90.0L * quarter, turnedOver);
                    program_.addLine({move, NumberText(to.x), " Y", NumberText(to.y), " R", radius});
                }
                program_.addLine({move, NumberText(start.x), " Y", NumberText(start.y), " R", radius});
            }
            standAt(start);
            return;
        }
        // An arc too short to leave its start point after rounding has nothing to cut.
        if (start != end)
            program_.addLine(
                {move, NumberText(end.x), " Y", NumberText(end.y), " R", NumberText(sweep > 180.0L ? -r : r)});
        standAt(end);
    }

    void polylineBegins() override {
        vertexCount_ = 0;
        bulge_.reset();
    }

    void polylineVertex(const DxfValue& xText, const DxfValue& yText) override {
        const Point vertex{rounded(xText), rounded(yText)};
        beginCut();
        if (vertexCount_ == 0) {
            firstVertex_ = vertex;
            // Where the tool already stands at depth, the path simply goes on from there.
            if (standsAtDepth(vertex))
                program_.addLine({"G1 X", NumberText(vertex.x), " Y", NumberText(vertex.y)});
            else
                plungeAt("G0 X", vertex);
        } else {
            cutSegment(vertex);
        }
        bulge_.reset();
        ++vertexCount_;
        standAt(vertex);
    }

    void polylineBulge(const DxfValue& bulge) override {
        if (vertexCount_ > 0) bulge_ = bulge;
    }

    void polylineEnds(const std::optional<DxfValue>& flags) override {
        if (vertexCount_ > 0 && flags && isClosed(*flags)) {
            beginCut();
            cutSegment(firstVertex_);
            standAt(firstVertex_);
        }
        vertexCount_ = 0;
    }

private:
    long double number(const DxfValue& value) {
        long double result = 0;
        if (tryTextToNumber(value.text, result)) return result;
        job_.setProgress(static_cast<int>(value.line));  // the line an error message names
        return textToNumber(value.text);
    }
    double rounded(const DxfValue& value) { return roundToThousandth(number(value)); }

    bool mirrored(const std::optional<DxfValue>& extrusionZ) { return extrusionZ && number(*extrusionZ) < 0; }

    // Bit 1 of the polyline flags closes it.
    bool isClosed(const DxfValue& flags) { return std::fmod(std::trunc(number(flags)), 2.0L) != 0; }

    Point arcPoint(double cx, double cy, double r, long double degrees, bool turnedOver) const {
        const long double radians = kShortPi * degrees / 180.0L;
        const double x = roundToThousandth(std::cos(radians) * r + cx);
        const double y = roundToThousandth(std::sin(radians) * r + cy);
        return {turnedOver ? mirroredX(x) : x, y};
    }

    void beginCut() {
        program_.requireRoomFor(kTooLarge);
        moved_ = true;
    }

    bool standsAtDepth(const Point& point) const { return atDepth_ && tool_ == point; }
    void standAt(const Point& point) {
        atDepth_ = true;
        tool_ = point;
    }

    void plungeAt(std::string_view rapidMove, const Point& point) {
        program_.addLine({"G0 Z", p_.safeZ});
        program_.addLine({rapidMove, NumberText(point.x), " Y", NumberText(point.y)});
        program_.addLine({"G1 Z", p_.depth});
    }

    // From the vertex the tool stands at to the next one: straight, or along the arc that the
    // bulge (the tangent of a quarter of the arc's angle, positive counter-clockwise) describes.
    void cutSegment(const Point& to) {
        const long double bulge = bulge_ ? number(*bulge_) : 0.0L;
        if (bulge == 0 || to == tool_) {
            program_.addLine({"G1 X", NumberText(to.x), " Y", NumberText(to.y)});
            return;
        }
        const long double chord =
            std::hypot(static_cast<long double>(to.x) - tool_.x, static_cast<long double>(to.y) - tool_.y);
        const long double magnitude = std::fabs(bulge);
        // The radius of the arc through the written vertices, not rounded: near half a turn a
        // radius off by a thousandth moves the centre by a tenth of a millimetre, or leaves
        // a half circle's radius too short to reach across, which a controller refuses.
        const double r = static_cast<double>(chord * (1 + magnitude * magnitude) / (4 * magnitude));
        program_.addLine({bulge > 0 ? "G3 X" : "G2 X", NumberText(to.x), " Y", NumberText(to.y), " R",
                          NumberText(magnitude > 1 ? -r : r)});
    }

    const DxfMillingParameters& p_;
    ProgramText& program_;
    Job& job_;
    bool moved_ = false;
    // Where the tool stands at cutting depth; nowhere before the first cut.
    bool atDepth_ = false;
    Point tool_;
    std::size_t vertexCount_ = 0;
    Point firstVertex_;
    std::optional<DxfValue> bulge_;  // of the vertex the tool stands at
};

std::string shownName(const std::string& name) {
    if (name.size() <= kShownNameLength) return name;
    return name.substr(0, kShownNameLength) + "...";
}

void warnOfPassedOver(const DxfReadingReport& report, Job& job) {
    if (!report.passedOverEntities.empty()) {
        std::string text = "Not milled: ";
        for (std::size_t i = 0; i < report.passedOverEntities.size(); ++i) {
            const DxfReadingReport::Kind& kind = report.passedOverEntities[i];
            if (i > 0) text += ", ";
            text += std::to_string(kind.count) + " " + shownName(kind.name);
        }
        if (report.otherPassedOverEntities > 0)
            text += " and " + std::to_string(report.otherPassedOverEntities) + " of other kinds";
        job.warn(text);
    }
    if (report.strayLines > 0)
        job.warn("Passed over " + std::to_string(report.strayLines) + " line" + (report.strayLines > 1 ? "s" : "") +
                 " holding no group code (the first is line " + std::to_string(report.firstStrayLine + 1) + ")");
}

}  // namespace

void makeDxfProgram(const SourceList& source, const DxfMillingParameters& parameters, ProgramText& program, Job& job) {
    job.setProgressMax(static_cast<int>(source.size()));
    program.clear();
    // Drawings spend most of their bytes on codes the program passes over.
    program.reserve(source.byteCount());
    writeVectorProgramOpening(program, parameters.feed);
    MillingWriter writer(parameters, program, job);
    const DxfReadingReport report = readDxfEntities(source, writer, job);
    program.addLine({"G0 Z", parameters.safeZ});
    program.addLine("G0 X0 Y0");
    program.addLine("M5");
    program.addLine("M30");
    job.setProgress(0);
    warnOfPassedOver(report, job);
    if (!writer.moved()) job.warn("no moves found");
}

}  // namespace tornel::core

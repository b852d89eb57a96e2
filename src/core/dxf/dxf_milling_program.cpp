#include "dxf/dxf_milling_program.h"

#include <cmath>
#include <numbers>
#include <optional>
#include <string>

#include "base/command_error.h"
#include "base/numbers.h"
#include "dxf/dxf_drawing_units.h"
#include "dxf/dxf_entity_reader.h"
#include "dxf/dxf_tool_path.h"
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
    std::size_t firstTooSmallLine() const { return firstTooSmallLine_; }

    void headerRead(const DxfHeaderUnits& header) override {
        auto text = [](const std::optional<DxfValue>& value) {
            return value ? std::optional<std::string_view>(value->text) : std::nullopt;
        };
        units_ = dxfDrawingUnits(text(header.insUnits), text(header.measurement), options_.unitWhenUnnamed);
    }

    void lineCompleted(const DxfLineEntity& line) override {
        const DxfPoint start{length(line.startX), length(line.startY)};
        const DxfPoint end{length(line.endX), length(line.endY)};
        beginEntity(line.startX.line);
        if (!tool_.standsAtDepth(start)) tool_.enterAt("G0 X", start);
        cutStraight(end);
        endEntity();
    }

    // Four clockwise quarters from the top point back to it; only the first carries the feed.
    void circleCompleted(const DxfCircleEntity& circle) override {
        double cx = length(circle.centreX);
        const double cy = length(circle.centreY);
        const double r = length(circle.radius);
        if (mirrored(circle.extrusionZ)) cx = mirroredX(cx);
        beginEntity(circle.centreX.line);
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
        const double cx = length(arc.centreX);
        const double cy = length(arc.centreY);
        const double r = length(arc.radius);
        const long double startAngle = static_cast<double>(number(arc.startAngle));
        const long double endAngle = static_cast<double>(number(arc.endAngle));
        const bool turnedOver = mirrored(arc.extrusionZ);
        beginEntity(arc.centreX.line);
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
        if (polyline.vertices.empty()) return;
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

private:
    // A value is converted once its entity has ended, lines after the value: the error names
    // the value's own line.
    long double number(const DxfValue& value) {
        long double result = 0;
        if (tryTextToNumber(value.text, result)) return result;
        NumberConversionError error(value.text);
        error.nameLine(value.line + 1);
        throw error;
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
        long double bulge = bulgeText ? number(*bulgeText) : 0.0L;
        if (bulge == 0 || to == from) {
            cutStraight(to);
            return;
        }
        if (turnedOver) bulge = -bulge;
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
};

std::string shownName(const std::string& name) {
    if (name.size() <= kShownNameLength) return name;
    return name.substr(0, kShownNameLength) + "...";
}

std::string counted(std::size_t count, std::string_view one, std::string_view many) {
    return std::to_string(count) + " " + std::string(count == 1 ? one : many);
}

void warnOfPassedOver(const DxfReadingReport& report, const MillingWriter& writer, Job& job) {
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
    writeVectorProgramOpening(program, parameters.feed);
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

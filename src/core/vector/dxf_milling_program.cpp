#include "vector/dxf_milling_program.h"

#include <cmath>

#include "gcode/command_error.h"
#include "gcode/numbers.h"
#include "vector/dxf_entity_reader.h"
#include "vector/program_opening.h"

namespace tornel::core {
namespace {

// No real drawing comes near this; a damaged one that nests polylines inside each other's
// vertex lists could otherwise repeat its vertices until memory runs out.
constexpr std::size_t kProgramSizeLimit = std::size_t{512} << 20;

// The angle constant of the arcs, kept short as the program always had it.
constexpr long double kShortPi = 3.14159L;

double roundedNumber(std::string_view text) { return roundToThousandth(textToNumber(text)); }

// Sums of rounded values are formed in extended precision and written without rounding again.
double extendedSum(double a, double b) { return static_cast<double>(static_cast<long double>(a) + b); }

class MillingWriter : public DxfEntitySink {
public:
    MillingWriter(const DxfMillingParameters& parameters, ProgramText& program) : p_(parameters), program_(program) {}

    void lineCompleted(const DxfLineEntity& line) override {
        const double sx = roundedNumber(line.startX);
        const double sy = roundedNumber(line.startY);
        const double ex = roundedNumber(line.endX);
        const double ey = roundedNumber(line.endY);
        if (sx != lastX_ || sy != lastY_) {
            program_.addLine({"G0 Z", p_.safeZ});
            program_.addLine({"G0 X", NumberText(sx), " Y", NumberText(sy)});
            program_.addLine({"G1 Z", p_.depth});
        }
        program_.addLine({"G1 X", NumberText(ex), " Y", NumberText(ey)});
        lastX_ = ex;
        lastY_ = ey;
    }

    // Four clockwise quarters from the top point back to it; only the first carries the feed.
    void circleCompleted(const DxfCircleEntity& circle) override {
        const double cx = roundedNumber(circle.centreX);
        const double cy = roundedNumber(circle.centreY);
        const double r = roundedNumber(circle.radius);
        const NumberText x(cx), y(cy), radius(r);
        const NumberText top(extendedSum(cy, r)), right(extendedSum(cx, r));
        const NumberText bottom(extendedSum(cy, -r)), left(extendedSum(cx, -r));
        program_.addLine({"G0 Z", p_.safeZ});
        program_.addLine({"G0 X", x, " Y", top});
        program_.addLine({"G1 Z", p_.depth});
        program_.addLine({"G2 X", right, " Y", y, " R", radius, " F", p_.feed});
        program_.addLine({"G2 X", x, " Y", bottom, " R", radius});
        program_.addLine({"G2 X", left, " Y", y, " R", radius});
        program_.addLine({"G2 X", x, " Y", top, " R", radius});
    }

    // Counter-clockwise from the start angle to the end angle, always with a positive R.
    void arcCompleted(const DxfArcEntity& arc) override {
        const double cx = roundedNumber(arc.centreX);
        const double cy = roundedNumber(arc.centreY);
        const double r = roundedNumber(arc.radius);
        const double startAngle = static_cast<double>(textToNumber(arc.startAngle));
        const double endAngle = static_cast<double>(textToNumber(arc.endAngle));
        const long double a1 = kShortPi * startAngle / 180.0L;
        const long double a2 = kShortPi * endAngle / 180.0L;
        const double sx = roundToThousandth(std::cos(a1) * r + cx);
        const double sy = roundToThousandth(std::sin(a1) * r + cy);
        const double ex = roundToThousandth(std::cos(a2) * r + cx);
        const double ey = roundToThousandth(std::sin(a2) * r + cy);
        program_.addLine({"G0 Z", p_.safeZ});
        program_.addLine({"  G0 X", NumberText(sx), " Y", NumberText(sy)});
        program_.addLine({"G1 Z", p_.depth});
        program_.addLine({"G3 X", NumberText(ex), " Y", NumberText(ey), " R", NumberText(r)});
    }

    // Reached by a feed move from wherever the tool stands, at its current height.
    void polylineVertex(std::string_view xText, std::string_view yText) override {
        if (program_.byteCount() > kProgramSizeLimit)
            throw CommandError("The drawing makes a program larger than 512 MB");
        const double x = roundedNumber(xText);
        const double y = roundedNumber(yText);
        program_.addLine({"G1 X", NumberText(x), " Y", NumberText(y)});
        lastX_ = x;
        lastY_ = y;
    }

private:
    const DxfMillingParameters& p_;
    ProgramText& program_;
    double lastX_ = 0.0;  // where the last line or vertex ended; circles and arcs leave it
    double lastY_ = 0.0;
};

}  // namespace

void makeDxfProgram(const SourceList& source, const DxfMillingParameters& parameters, ProgramText& program, Job& job) {
    job.setProgressMax(static_cast<int>(source.size()));
    program.clear();
    // Drawings spend most of their bytes on codes the program passes over.
    program.reserve(source.byteCount());
    writeVectorProgramOpening(program, parameters.feed);
    MillingWriter writer(parameters, program);
    readDxfEntities(source, writer, job);
    program.addLine({"G0 Z", parameters.safeZ});
    program.addLine("G0 X0 Y0");
    program.addLine("M5");
    program.addLine("M30");
    job.setProgress(0);
}

}  // namespace tornel::core

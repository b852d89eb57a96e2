/*
 * Converts an HPGL plot into a DXF drawing: readHpglPlot feeds each stroke to a sink that writes
 * it through DxfWriter as a line, arc or circle. The room check runs after every entity. The
 * writer must begin before reading and end after it. Warnings come only once the drawing is
 * complete.
 */
#include "dxf/hpgl_drawing.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string_view>

#include "dxf/dxf_writer.h"
#include "plot/hpgl_plot_reading.h"
#include "plot/hpgl_sink.h"

namespace tornel::core {
namespace {

constexpr std::string_view kTooLarge = "The plot makes a drawing larger than 512 MB";

double degreesOf(const PlotPoint& p, const PlotPoint& centre) {
    // atan2 gives (-180, 180]; negatives are moved into [0, 360), so a point straight below the
    // centre gives -90 and then 270.
    const double degrees = std::atan2(p.y - centre.y, p.x - centre.x) * 180.0 / std::numbers::pi;
    return degrees < 0 ? degrees + 360.0 : degrees;
}

class HpglDrawingSink : public HpglSink {
public:
    explicit HpglDrawingSink(DxfWriter& writer) : writer_(writer) {}

    void line(const PlotPoint& from, const PlotPoint& to) override {
        writer_.line(from.x, from.y, to.x, to.y);
        // Checked after each entity, so an oversized drawing stops at the entity that crosses the
        // limit.
        writer_.drawing().requireRoomFor(kTooLarge);
    }

    // A DXF arc runs counter-clockwise from its start angle to its end angle: a clockwise stroke
    // is the same arc from its end.
    void arc(const PlotPoint& from, const PlotPoint& to, const PlotPoint& centre, double sweepDegrees) override {
        const double radius = std::hypot(from.x - centre.x, from.y - centre.y);
        // A sweep of a full turn or more, either way round, becomes a whole circle.
        if (std::fabs(sweepDegrees) >= 360.0)
            writer_.circle(centre.x, centre.y, radius);
        else if (sweepDegrees > 0)
            writer_.arc(centre.x, centre.y, radius, degreesOf(from, centre), degreesOf(to, centre));
        else
            writer_.arc(centre.x, centre.y, radius, degreesOf(to, centre), degreesOf(from, centre));
        writer_.drawing().requireRoomFor(kTooLarge);
    }

private:
    DxfWriter& writer_;
};

}  // namespace

void convertHpglPlotToDxf(const SourceList& plot, double unitsPerMm, ProgramText& drawing, Job& job) {
    // A point of about 12 bytes becomes a line entity of about a hundred.
    drawing.reserve(std::min(plot.byteCount() * 8 + 4096, ProgramText::kSizeLimit));
    DxfWriter writer(drawing);
    writer.begin();
    HpglDrawingSink sink(writer);
    const HpglReading reading = readHpglPlot(plot, unitsPerMm, sink, job);
    writer.end();
    job.setProgress(0);
    reading.census.warn(job);
    if (reading.strokes == 0) job.warn("no moves found");
}

}  // namespace tornel::core

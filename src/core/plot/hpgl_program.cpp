#include "plot/hpgl_program.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <numbers>
#include <optional>
#include <string_view>

#include "base/numbers.h"
#include "machine/program_opening.h"
#include "plot/hpgl_plot_reading.h"
#include "plot/hpgl_sink.h"
#include "plot/plot_program_writer.h"

namespace tornel::core {
namespace {

// No real plot comes near this; a damaged one could otherwise fill memory or the disk.
constexpr std::string_view kTooLarge = "The plot makes a program larger than 512 MB";

// An arc this small is cut as the straight line between its ends: its radius would round away.
constexpr double kSmallestArcRadius = 0.01;

// An arc given by its end points and R is ill-conditioned near half a turn: with the ends and R
// rounded to thousandths, a controller can put the centre far from where the plot has it. Arcs of
// these sweeps are cut in two halves, each far from half a turn.
bool isNearHalfTurn(double sweepDegrees) {
    const double sweep = std::fabs(sweepDegrees);
    return sweep >= 150.0 && sweep <= 210.0;
}

bool operator==(const PlotPoint& a, const PlotPoint& b) { return a.x == b.x && a.y == b.y; }

class HpglProgramSink : public HpglSink {
public:
    HpglProgramSink(ProgramText& program, const PathParameters& parameters)
        : program_(program), writer_(program, parameters) {}

    void line(const PlotPoint& from, const PlotPoint& to) override {
        program_.requireRoomFor(kTooLarge);
        begin(from);
        cutTo(roundedPlotPoint(to), "G1 X", {});
    }

    void arc(const PlotPoint& from, const PlotPoint& to, const PlotPoint& centre, double sweepDegrees) override {
        program_.requireRoomFor(kTooLarge);
        const double radius = std::hypot(from.x - centre.x, from.y - centre.y);
        begin(from);
        if (radius < kSmallestArcRadius) {
            cutTo(roundedPlotPoint(to), "G1 X", {});
            return;
        }
        const std::string_view move = sweepDegrees < 0 ? "G2 X" : "G3 X";
        const NumberText r(radius);
        const double startAngle = std::atan2(from.y - centre.y, from.x - centre.x);
        auto pointAt = [&](double degrees) {
            const double angle = startAngle + degrees * std::numbers::pi / 180.0;
            return roundedPlotPoint({centre.x + radius * std::cos(angle), centre.y + radius * std::sin(angle)});
        };
        if (std::fabs(sweepDegrees) >= 360.0) {
            // A controller reads an arc that ends where it starts as no arc at all: four quarters.
            const double quarter = sweepDegrees / 4;
            for (int k = 1; k <= 3; ++k) cutTo(pointAt(quarter * k), move, r);
            cutTo(roundedPlotPoint(from), move, r);
        } else if (isNearHalfTurn(sweepDegrees)) {
            cutTo(pointAt(sweepDegrees / 2), move, r);
            cutTo(roundedPlotPoint(to), move, r);
        } else {
            // The long way round of more than half a turn has a negative R.
            cutTo(roundedPlotPoint(to), move, std::fabs(sweepDegrees) > 180.0 ? NumberText(-radius) : r);
        }
    }

    // Before the closing lines: a plot that ends with a cut leaves the tool in the work.
    void end() { writer_.liftBeforeEnd(); }

    std::size_t cutCount() const { return cuts_; }

private:
    // The next cut starts at from: where the tool stands at depth already it goes on from there,
    // elsewhere it is lifted, brought over and plunged once that cut comes.
    void begin(const PlotPoint& from) { strokeStart_ = roundedPlotPoint(from); }

    void cutTo(const PlotPoint& target, std::string_view move, const std::optional<NumberText>& radius) {
        if (atDepth_ && tool_ == strokeStart_) {
            if (target == tool_) return;
        } else {
            // A stroke that rounds to nothing is not worth a plunge.
            if (target == strokeStart_) return;
            writer_.bringToolTo(0);
            program_.addLine({"G0 X", NumberText(strokeStart_.x), " Y", NumberText(strokeStart_.y)});
            writer_.bringToolTo(1);
            atDepth_ = true;
        }
        if (radius)
            program_.addLine({move, NumberText(target.x), " Y", NumberText(target.y), " R", *radius});
        else
            program_.addLine({move, NumberText(target.x), " Y", NumberText(target.y)});
        tool_ = target;
        strokeStart_ = target;
        ++cuts_;
    }

    ProgramText& program_;
    PlotProgramWriter writer_;
    bool atDepth_ = false;
    PlotPoint tool_;
    PlotPoint strokeStart_;
    std::size_t cuts_ = 0;
};

}  // namespace

void makeHpglProgram(const SourceList& source, const HpglProgramParameters& parameters, ProgramText& program,
                     Job& job) {
    program.clear();
    // A point of about 12 bytes becomes a move of about 20.
    program.reserve(std::min(source.byteCount() * 2, ProgramText::kSizeLimit));
    writeVectorProgramOpening(program, parameters.path.feed);
    HpglProgramSink sink(program, parameters.path);
    const HpglReading reading = readHpglPlot(source, parameters.unitsPerMm, sink, job);
    sink.end();
    program.addLine("M5");
    program.addLine("M30");
    job.setProgress(0);
    reading.census.warn(job);
    // Strokes that round to nothing are no moves either.
    if (sink.cutCount() == 0) job.warn("no moves found");
}

}  // namespace tornel::core

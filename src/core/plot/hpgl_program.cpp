#include "plot/hpgl_program.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <numbers>
#include <optional>
#include <string_view>

#include "base/numbers.h"
#include "machine/machine_dialect.h"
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

// A coordinate rounded to thousandths of a millimetre as roundToThousandth rounds it. Rounding and
// writing every coordinate the general way cost more than reading the plot: one of at most 12
// digits of thousandths is written from them, as NumberText would write it. Kept small and plain,
// since the sink copies a point or two for every stroke.
struct RoundedCoordinate {
    long long thousandths = 0;
    bool beyondTwelveDigits = false;  // then written the general way, from millimetres
    double millimetres = 0.0;

    char* write(char* out) const {
        return beyondTwelveDigits ? NumberText(roundToThousandth(millimetres)).copyTo(out)
                                  : NumberText::writeWholeThousandths(thousandths, out);
    }
};

RoundedCoordinate rounded(double millimetres) {
    // Away from a half, the double product rounds as RoundTo's extended quotient does.
    const double product = millimetres * 1000.0;
    if (std::fabs(product) < 1e12) {
        const auto thousandths = static_cast<long long>(product + (product < 0 ? -0.5 : 0.5));
        if (std::fabs(product - static_cast<double>(thousandths)) < 0.49) return {thousandths, false, millimetres};
        return {static_cast<long long>(std::rintl(static_cast<long double>(millimetres) / (1.0L / 1000.0L))), false,
                millimetres};
    }
    // Throws beyond 15 whole digits, which no machine reaches, before anything of the stroke is
    // written.
    [[maybe_unused]] const NumberText text(roundToThousandth(millimetres));
    return {static_cast<long long>(std::rintl(static_cast<long double>(millimetres) / (1.0L / 1000.0L))), true,
            millimetres};
}

struct RoundedPoint {
    RoundedCoordinate x, y;

    bool samePlace(const RoundedPoint& other) const {
        return x.thousandths == other.x.thousandths && y.thousandths == other.y.thousandths;
    }
};

RoundedPoint roundedPoint(const PlotPoint& p) { return {rounded(p.x), rounded(p.y)}; }

class HpglProgramSink : public HpglSink {
public:
    HpglProgramSink(ProgramText& program, const PathParameters& parameters)
        // The writer keeps the heights; the moves, arcs among them, are written here, so its
        // own conversion of plotter units is never used.
        : program_(program), writer_(program, parameters, PlotScale::plain) {}

    void line(const PlotPoint& from, const PlotPoint& to) override {
        program_.requireRoomFor(kTooLarge);
        begin(from);
        cutTo(endAt(to, roundedPoint(to)), "G1 X", {});
    }

    void arc(const PlotPoint& from, const PlotPoint& to, const PlotPoint& centre, double sweepDegrees) override {
        program_.requireRoomFor(kTooLarge);
        const double radius = std::hypot(from.x - centre.x, from.y - centre.y);
        begin(from);
        if (radius < kSmallestArcRadius) {
            cutTo(endAt(to, roundedPoint(to)), "G1 X", {});
            return;
        }
        const std::string_view move = sweepDegrees < 0 ? "G2 X" : "G3 X";
        const NumberText r(radius);
        const double startAngle = std::atan2(from.y - centre.y, from.x - centre.x);
        auto pointAt = [&](double degrees) {
            const double angle = startAngle + degrees * std::numbers::pi / 180.0;
            return roundedPoint({centre.x + radius * std::cos(angle), centre.y + radius * std::sin(angle)});
        };
        if (std::fabs(sweepDegrees) >= 360.0) {
            // A controller reads an arc that ends where it starts as no arc at all: four quarters.
            const double quarter = sweepDegrees / 4;
            for (int k = 1; k <= 3; ++k) cutTo(pointAt(quarter * k), move, r);
            cutTo(roundedPoint(from), move, r);
            endAt(to, roundedPoint(to));
        } else if (isNearHalfTurn(sweepDegrees)) {
            cutTo(pointAt(sweepDegrees / 2), move, r);
            cutTo(endAt(to, roundedPoint(to)), move, r);
        } else {
            // The long way round of more than half a turn has a negative R.
            const std::optional<NumberText> signedRadius = std::fabs(sweepDegrees) > 180.0 ? NumberText(-radius) : r;
            cutTo(endAt(to, roundedPoint(to)), move, signedRadius);
        }
    }

    // Before the closing lines: a plot that ends with a cut leaves the tool in the work.
    void end() { writer_.liftBeforeEnd(); }

    std::size_t cutCount() const { return cuts_; }

private:
    // The next cut starts at from. A stroke mostly starts where the one before ended, whose point
    // is rounded already; the tool stands there at depth unless that stroke rounded to nothing
    // away from it, and cutTo lifts, brings over and plunges it wherever it does not.
    void begin(const PlotPoint& from) {
        if (lastEnd_ && from.x == lastEnd_->x && from.y == lastEnd_->y)
            strokeStart_ = lastEndRounded_;
        else
            strokeStart_ = roundedPoint(from);
    }

    // The stroke ends at `to`, rounded to `rounded`; returns the rounded point.
    const RoundedPoint& endAt(const PlotPoint& to, const RoundedPoint& rounded) {
        lastEnd_ = to;
        lastEndRounded_ = rounded;
        return lastEndRounded_;
    }

    void cutTo(const RoundedPoint& target, std::string_view move, const std::optional<NumberText>& radius) {
        if (tool_ && tool_->samePlace(strokeStart_)) {
            if (target.samePlace(*tool_)) return;
        } else {
            // A stroke that rounds to nothing is not worth a plunge.
            if (target.samePlace(strokeStart_)) return;
            writer_.bringToolTo(0);
            writeMove("G0 X", strokeStart_, std::nullopt);
            writer_.bringToolTo(1);
        }
        writeMove(move, target, radius);
        tool_ = target;
        strokeStart_ = target;
        ++cuts_;
    }

    // The move line put together in place, its line break too, and handed over whole: a large
    // plot is mostly these.
    void writeMove(std::string_view move, const RoundedPoint& to, const std::optional<NumberText>& radius) {
        char line[10 + 3 * NumberText::kMaxLength];
        char* out = std::copy(move.begin(), move.end(), line);
        out = to.x.write(out);
        *out++ = ' ';
        *out++ = 'Y';
        out = to.y.write(out);
        if (radius) {
            *out++ = ' ';
            *out++ = 'R';
            out = radius->copyTo(out);
        }
        *out++ = '\r';
        *out++ = '\n';
        program_.addLines(std::string_view(line, static_cast<std::size_t>(out - line)), 1);
    }

    ProgramText& program_;
    PlotProgramWriter writer_;
    std::optional<RoundedPoint> tool_;  // where the tool stands at depth; nothing before the first cut
    RoundedPoint strokeStart_;
    std::optional<PlotPoint> lastEnd_;  // where the last stroke ended, unrounded; nothing before the first
    RoundedPoint lastEndRounded_;
    std::size_t cuts_ = 0;
};

}  // namespace

void makeHpglProgram(const SourceList& source, const HpglProgramParameters& parameters, ProgramText& program,
                     Job& job) {
    program.clear();
    // A point of about 12 bytes becomes a move of about 20.
    program.reserve(std::min(source.byteCount() * 2, ProgramText::kSizeLimit));
    writeVectorProgramOpening(program, parameters.path.machine, parameters.path.feed);
    HpglProgramSink sink(program, parameters.path);
    const HpglReading reading = readHpglPlot(source, parameters.unitsPerMm, sink, job);
    sink.end();
    program.addLine("M5");
    MachineDialect(parameters.path.machine).writeEnd(program);
    job.setProgress(0);
    reading.census.warn(job);
    // Strokes that round to nothing are no moves either.
    if (sink.cutCount() == 0) job.warn("no moves found");
}

}  // namespace tornel::core

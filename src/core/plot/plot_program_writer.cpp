/*
 * Writes a plot program's heights and worked-out moves. lift and plunge add the Z lines prepared
 * in the constructor and record the height, so bringToolTo writes a height only when the pen state
 * differs from it. tool_ keeps each height as a number for liftBeforeEnd. Every move adds one to
 * moveCount.
 */
#include "plot/plot_program_writer.h"

#include "base/numbers.h"

namespace tornel::core {

PlotProgramWriter::PlotProgramWriter(ProgramText& program, const PathParameters& parameters, PlotScale scale)
    : program_(program),
      coordinates_(scale),
      safeZ_(parameters.safeZ),
      depth_(parameters.depth),
      liftLine_("G0 Z" + parameters.safeZ),
      plungeLine_("G1 Z" + parameters.depth) {}

void PlotProgramWriter::lift() {
    program_.addLine(liftLine_);
    height_ = PenHeight::safe;
    tool_.note(safeZ_);
}

void PlotProgramWriter::plunge() {
    program_.addLine(plungeLine_);
    height_ = PenHeight::depth;
    tool_.note(depth_);
}

void PlotProgramWriter::writeMoveTo(PlotPoint point, int penState) {
    bringToolTo(penState);
    // Adding zero turns a rounded -0 into 0: the program never says "X-0".
    const NumberText x(point.x + 0.0), y(point.y + 0.0);
    program_.addLine({penState == 1 ? "G1 X" : "G0 X", x.view(), " Y", y.view()});
    ++moves_;
}

void PlotProgramWriter::moveToolTo(int penState) {
    if (penState == 1)
        plunge();
    else
        lift();
}

}  // namespace tornel::core

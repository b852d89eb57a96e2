/*
 * Writes the lift and plunge lines built once at construction and records the height each leaves,
 * which bringToolTo compares to skip a repeated height.
 */
#include "vector/plot_program_writer.h"

namespace tornel::core {

PlotProgramWriter::PlotProgramWriter(ProgramText& program, const PathParameters& parameters)
    : program_(program), liftLine_("G0 Z" + parameters.safeZ), plungeLine_("G1 Z" + parameters.depth) {}

void PlotProgramWriter::lift() {
    program_.addLine(liftLine_);
    height_ = ToolHeight::safe;
}

void PlotProgramWriter::plunge() {
    program_.addLine(plungeLine_);
    height_ = ToolHeight::depth;
}

void PlotProgramWriter::writeHeightsOf(const PenLetters& letters) {
    if (letters.downSeen && letters.upSeen) {
        // With both letters seen, the height the pen ends in is written last: endState 1 lifts
        // then plunges, so the tool ends at depth.
        if (letters.endState == 1) {
            lift();
            plunge();
        } else {
            plunge();
            lift();
        }
    } else if (letters.downSeen) {
        plunge();
    } else if (letters.upSeen) {
        lift();
    }
}

void PlotProgramWriter::moveToolTo(int penState) {
    if (penState == 1)
        plunge();
    else
        lift();
}

}  // namespace tornel::core

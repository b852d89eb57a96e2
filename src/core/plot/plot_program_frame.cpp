#include "plot/plot_program_frame.h"

#include "machine/program_opening.h"

namespace tornel::core {

void beginPlotProgram(ProgramText& program, const SourceList& source, std::size_t bytesPerPlotByte,
                      std::string_view feed) {
    program.clear();
    program.reserve(source.byteCount() * bytesPerPlotByte);
    writeVectorProgramOpening(program, feed);
}

void writePlotProgramEnd(ProgramText& program, const PlotProgramWriter& writer, const PlotInstructionCensus& census,
                         Job& job) {
    program.addLine("M5");
    program.addLine("M30");
    job.setProgress(0);
    census.warnOf(job);
    if (writer.moveCount() == 0) job.warn("no moves found");
}

}  // namespace tornel::core

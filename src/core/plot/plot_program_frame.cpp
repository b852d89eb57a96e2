/*
 * Begins a plot program: clears it, reserves room in proportion to the plot's size, and writes the
 * machine's opening. It ends the program with M5, the dialect's closing lines, the progress reset
 * to 0, and the census and no-move warnings.
 */
#include "plot/plot_program_frame.h"

#include "machine/machine_dialect.h"
#include "machine/program_opening.h"

namespace tornel::core {

void beginPlotProgram(ProgramText& program, const SourceList& source, std::size_t bytesPerPlotByte,
                      const PathParameters& parameters) {
    program.clear();
    program.reserve(source.byteCount() * bytesPerPlotByte);
    writeVectorProgramOpening(program, parameters.machine, parameters.feed);
}

void writePlotProgramEnd(ProgramText& program, MachineKind machine, const PlotProgramWriter& writer,
                         const PlotInstructionCensus& census, Job& job) {
    program.addLine("M5");
    MachineDialect(machine).writeEnd(program);
    job.setProgress(0);
    census.warnOf(job);
    if (writer.moveCount() == 0) job.warn("no moves found");
}

}  // namespace tornel::core

#include "plot/corel_plot_program.h"

#include "plot/plot_instruction_census.h"
#include "plot/plot_line_reader.h"
#include "plot/plot_program_frame.h"
#include "plot/plot_program_writer.h"

namespace tornel::core {

void makeCorelPlotProgram(const SourceList& source, const CorelPlotParameters& parameters, ProgramText& program,
                          Job& job) {
    // A coordinate line of about 14 bytes becomes a height line and a move, about 30 bytes.
    beginPlotProgram(program, source, 3, parameters);

    CorelPlotReader reader(PlotReaderMode::program);
    PlotProgramWriter writer(program, parameters, PlotScale::plain);
    PlotInstructionCensus census(PlotDialect::corelDraw);
    readPlotProgramLines(source, reader, census, job, [&](const PlotLineMarks& marks) {
        // Heights first, then the move: each "PU" lifts before it travels, each "PD" plunges
        // before it cuts; in a line with both, a lift comes first and a plunge only where the
        // later pair cuts.
        writer.writeHeights(marks.beforeMove, marks.coordinatesPresent);
        if (marks.coordinatesPresent) {
            writer.takePoint(reader.state());
            writer.writeMove(marks.movePenState);
        }
    });

    writer.liftBeforeEnd();
    writePlotProgramEnd(program, parameters.machine, writer, census, job);
}

}  // namespace tornel::core

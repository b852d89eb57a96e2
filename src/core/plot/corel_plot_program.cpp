#include "plot/corel_plot_program.h"

#include "base/line_loop.h"
#include "machine/program_opening.h"
#include "plot/corel_plot_reader.h"
#include "plot/plot_coordinate_texts.h"
#include "plot/plot_instruction_census.h"
#include "plot/plot_program_writer.h"

namespace tornel::core {

void makeCorelPlotProgram(const SourceList& source, const CorelPlotParameters& parameters, ProgramText& program,
                          Job& job) {
    program.clear();
    // A coordinate line of about 14 bytes becomes a height line and a move, about 30 bytes.
    program.reserve(source.byteCount() * 3);
    writeVectorProgramOpening(program, parameters.feed);

    CorelPlotReader reader(PlotReaderMode::program);
    const PlotCoordinateTexts coordinates(PlotScale::plain);
    PlotProgramWriter writer(program, parameters);
    MoveLine move;
    PlotInstructionCensus census(PlotDialect::corelDraw);
    LineLoop(job, source.size()).run([&](std::size_t k) {
        const std::string_view line = source.at(k);
        const PlotLineMarks marks = reader.readLine(line);
        census.countLine(line, marks.singleInstruction);
        // Heights first, then the move: each "PU" lifts before it travels, each "PD" plunges
        // before it cuts; in a line with both, a lift comes first and a plunge only where the
        // later pair cuts.
        writer.writeHeights(marks.beforeMove, marks.coordinatesPresent);
        if (marks.coordinatesPresent) {
            const PlotReaderState& state = reader.state();
            if (state.wholeUnits)
                coordinates.writePoint(state.xUnits, state.yUnits, move);
            else
                coordinates.writePoint(state.xText, state.yText, move);
            writer.writeMove(marks.movePenState, move);
        }
    });

    writer.liftBeforeEnd();
    program.addLine("M5");
    program.addLine("M30");
    job.setProgress(0);
    if (std::string unfollowed = census.message(); !unfollowed.empty()) job.warn(unfollowed);
    if (writer.moveCount() == 0) job.warn("no moves found");
}

}  // namespace tornel::core

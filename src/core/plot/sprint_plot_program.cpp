#include "plot/sprint_plot_program.h"

#include "base/line_loop.h"
#include "machine/program_opening.h"
#include "plot/plot_coordinate_texts.h"
#include "plot/plot_instruction_census.h"
#include "plot/plot_program_writer.h"
#include "plot/sprint_plot_reader.h"

namespace tornel::core {

void makeSprintPlotProgram(const SourceList& source, const SprintPlotParameters& parameters, ProgramText& program,
                           Job& job) {
    program.clear();
    // A coordinate line of about 14 bytes becomes a move of about 21.
    program.reserve(source.byteCount() * 2);
    writeVectorProgramOpening(program, parameters.feed);

    // Compensation is switched on once, right before the first move, wherever that comes.
    bool compensationDue = parameters.boardContour;
    SprintPlotReader reader(PlotReaderMode::program);
    const PlotCoordinateTexts coordinates(PlotScale::corrected);
    PlotProgramWriter writer(program, parameters);
    MoveLine move;
    PlotInstructionCensus census(PlotDialect::sprintLayout);
    LineLoop(job, source.size()).run([&](std::size_t k) {
        const std::string_view line = source.at(k);
        const PlotLineMarks marks = reader.readLine(line);
        census.countLine(line, marks.singleInstruction);
        if (marks.coordinatesPresent) {
            // Converted before anything of the line is written: a bad number leaves no half line.
            const PlotReaderState& state = reader.state();
            if (state.wholeUnits)
                coordinates.writePoint(state.xUnits, state.yUnits, move);
            else
                coordinates.writePoint(state.xText, state.yText, move);
            // "PU;PA10,20;PD;" lifts and travels: the heights asked for before the move's "A" come
            // before it, the pen of the move last; a plunge after it waits for its cut.
            writer.writeHeights(marks.beforeMove, true);
            writer.bringToolTo(marks.movePenState);
            if (compensationDue) {
                program.addLine("G42 D1");
                compensationDue = false;
            }
            writer.writeMove(marks.movePenState, move);
            writer.writeHeights(marks.afterMove);
        } else {
            writer.writeHeights(marks.beforeMove);
        }
    });

    writer.liftBeforeEnd();
    if (parameters.boardContour) program.addLine("G40");
    program.addLine("M5");
    program.addLine("M30");
    job.setProgress(0);
    if (std::string unfollowed = census.message(); !unfollowed.empty()) job.warn(unfollowed);
    if (writer.moveCount() == 0) job.warn("no moves found");
}

}  // namespace tornel::core

#include "plot/sprint_plot_program.h"

#include "base/command_error.h"
#include "machine/machine_dialect.h"
#include "plot/plot_instruction_census.h"
#include "plot/plot_line_reader.h"
#include "plot/plot_program_frame.h"
#include "plot/plot_program_writer.h"

namespace tornel::core {

void makeSprintPlotProgram(const SourceList& source, const SprintPlotParameters& parameters, ProgramText& program,
                           Job& job) {
    // Refused before the program is touched: without compensation the tool would cut the outline
    // on its centre line, a tool radius into the board.
    if (parameters.boardContour && !MachineDialect(parameters.machine).compensatesCutter())
        throw CommandError(std::string(machineTitle(parameters.machine)) +
                           " has no cutter radius compensation: the board outline (G42) is made for Mach3 or LinuxCNC");
    // A coordinate line of about 14 bytes becomes a move of about 21.
    beginPlotProgram(program, source, 2, parameters);

    // Compensation is switched on once, right before the first move, wherever that comes.
    bool compensationDue = parameters.boardContour;
    SprintPlotReader reader(PlotReaderMode::program);
    PlotProgramWriter writer(program, parameters, PlotScale::corrected);
    PlotInstructionCensus census(PlotDialect::sprintLayout);
    readPlotProgramLines(source, reader, census, job, [&](const PlotLineMarks& marks) {
        if (marks.coordinatesPresent) {
            // Converted before anything of the line is written: a bad number leaves no half line.
            writer.takePoint(reader.state());
            // "PU;PA10,20;PD;" lifts and travels: the heights asked for before the move's "A" come
            // before it, the pen of the move last; a plunge after it waits for its cut.
            writer.writeHeights(marks.beforeMove, true);
            writer.bringToolTo(marks.movePenState);
            if (compensationDue) {
                program.addLine("G42 D1");
                compensationDue = false;
            }
            writer.writeMove(marks.movePenState);
            writer.writeHeights(marks.afterMove);
        } else {
            writer.writeHeights(marks.beforeMove);
        }
    });

    writer.liftBeforeEnd();
    if (parameters.boardContour) program.addLine("G40");
    writePlotProgramEnd(program, parameters.machine, writer, census, job);
}

}  // namespace tornel::core

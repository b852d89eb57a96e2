#include "plot/sprint_plot_program.h"

#include "base/command_error.h"
#include "machine/machine_dialect.h"
#include "plot/board_outline_offset.h"
#include "plot/plot_instruction_census.h"
#include "plot/plot_line_reader.h"
#include "plot/plot_program_frame.h"
#include "plot/plot_program_writer.h"

namespace tornel::core {
namespace {

// The outline offset in the program: the whole plot is read first, since an open stroke anywhere
// refuses it, and since a path starts where its stroke does but is known only once it closes.
void writeOffsetOutlineBody(const SourceList& source, double toolDiameter, SprintPlotReader& reader,
                            PlotProgramWriter& writer, PlotInstructionCensus& census, Job& job) {
    BoardOutlineStrokes strokes;
    std::size_t line = 0;
    readPlotProgramLines(source, reader, census, job, [&](const PlotLineMarks& marks) {
        ++line;
        if (!marks.coordinatesPresent) return;
        const PlotReaderState& state = reader.state();
        const PlotPoint point = roundedPlotPoint(convertPlotPoint(state.xText, state.yText, PlotScale::corrected));
        strokes.move(point, marks.movePenState == 1, line);
    });
    writeOffsetBoardOutline(strokes, toolDiameter, writer, job);
}

}  // namespace

void makeSprintPlotProgram(const SourceList& source, const SprintPlotParameters& parameters, ProgramText& program,
                           Job& job) {
    // Refused before the program is touched: without compensation, and without a tool diameter to
    // offset the outline by in the program, the tool would cut the outline on its centre line, a
    // tool radius into the board.
    if (parameters.boardContour && !parameters.outlineOffsetDiameter &&
        !MachineDialect(parameters.machine).compensatesCutter())
        throw CommandError(std::string(machineTitle(parameters.machine)) +
                           " has no cutter radius compensation: give the tool diameter, and the board outline is"
                           " offset in the program");
    // A coordinate line of about 14 bytes becomes a move of about 21.
    beginPlotProgram(program, source, 2, parameters);

    SprintPlotReader reader(PlotReaderMode::program);
    PlotProgramWriter writer(program, parameters, PlotScale::corrected);
    PlotInstructionCensus census(PlotDialect::sprintLayout);
    if (parameters.boardContour && parameters.outlineOffsetDiameter) {
        writeOffsetOutlineBody(source, *parameters.outlineOffsetDiameter, reader, writer, census, job);
        writer.liftBeforeEnd();
        writePlotProgramEnd(program, parameters.machine, writer, census, job);
        return;
    }

    // Compensation is switched on once, right before the first move, wherever that comes.
    bool compensationDue = parameters.boardContour;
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

#include "vector/sprint_plot_program.h"

#include "gcode/numbers.h"
#include "vector/plot_coordinate_texts.h"
#include "vector/program_opening.h"
#include "vector/sprint_plot_reader.h"

namespace tornel::core {
namespace {

void writeMove(ProgramText& program, int penState, const NumberText& x, const NumberText& y) {
    program.addLine({penState == 1 ? "G1" : "G0", " X", x, " Y", y});
}

}  // namespace

void makeSprintPlotProgram(const SourceList& source, const SprintPlotParameters& parameters, ProgramText& program,
                           Job& job) {
    job.setProgressMax(static_cast<int>(source.size()));
    program.clear();
    // A coordinate line of about 14 bytes becomes a move of about 21.
    program.reserve(source.byteCount() * 2);
    writeVectorProgramOpening(program, parameters.feed);

    // Compensation is switched on once, right before the first move, wherever that comes.
    bool compensationDue = parameters.boardContour;
    SprintPlotReader reader(PlotReaderMode::program);
    PlotCoordinateTexts coordinates(PlotScale::corrected);
    for (std::size_t k = 0; k < source.size(); ++k) {
        job.setProgress(static_cast<int>(k));
        const PlotLineMarks marks = reader.readLine(source.at(k));
        // The move comes first, then the depth, then the lift: a line such as "PA10,20;PD;"
        // reaches its point before it plunges.
        if (marks.coordinatesPresent) {
            const PlotReaderState& state = reader.state();
            const NumberText x = coordinates.text(state.xText);  // X first: its error comes first
            const NumberText y = coordinates.text(state.yText);
            if (compensationDue) {
                program.addLine("G42 D1");
                compensationDue = false;
            }
            writeMove(program, state.penState, x, y);
        }
        if (marks.penDownSeen) program.addLine({"G1 Z", parameters.depth});
        if (marks.penUpSeen) program.addLine({"G0 Z", parameters.safeZ});
        job.yield();
    }

    if (parameters.boardContour) program.addLine("G40");
    program.addLine("M5");
    program.addLine("M30");
    job.setProgress(0);
}

}  // namespace tornel::core

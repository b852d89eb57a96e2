#include "vector/corel_plot_program.h"

#include "gcode/numbers.h"
#include "vector/corel_plot_reader.h"
#include "vector/plot_point.h"
#include "vector/program_opening.h"

namespace tornel::core {

void makeCorelPlotProgram(const SourceList& source, const CorelPlotParameters& parameters, ProgramText& program,
                          Job& job) {
    job.setProgressMax(static_cast<int>(source.size()));
    program.clear();
    // A coordinate line of about 14 bytes becomes a height line and a move, about 30 bytes.
    program.reserve(source.byteCount() * 3);
    writeVectorProgramOpening(program, parameters.feed);

    CorelPlotReader reader(PlotReaderMode::program);
    for (std::size_t k = 0; k < source.size(); ++k) {
        job.setProgress(static_cast<int>(k));
        const PlotLineMarks marks = reader.readLine(source.at(k));
        // Height first, then the move: each "PU" lifts before it travels, each "PD" plunges
        // before it cuts.
        if (marks.penUpSeen) program.addLine({"G0 Z", parameters.safeZ});
        if (marks.penDownSeen) program.addLine({"G1 Z", parameters.depth});
        if (marks.coordinatesPresent) {
            const PlotReaderState& state = reader.state();
            PlotPoint point = roundedPlotPoint(convertPlotPoint(state.xText, state.yText, PlotScale::plain));
            program.addLine({state.penState == 1 ? "G1" : "G0", " X", NumberText(point.x), " Y", NumberText(point.y)});
        }
        job.yield();
    }

    program.addLine("M5");
    program.addLine("M30");
    job.setProgress(0);
}

}  // namespace tornel::core

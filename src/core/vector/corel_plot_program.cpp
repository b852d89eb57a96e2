#include "vector/corel_plot_program.h"

#include "gcode/numbers.h"
#include "vector/corel_plot_reader.h"
#include "vector/plot_coordinate_texts.h"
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
    PlotCoordinateTexts coordinates(PlotScale::plain);
    for (std::size_t k = 0; k < source.size(); ++k) {
        job.setProgress(static_cast<int>(k));
        const PlotLineMarks marks = reader.readLine(source.at(k));
        // Height first, then the move: each "PU" lifts before it travels, each "PD" plunges
        // before it cuts.
        if (marks.penUpSeen) program.addLine({"G0 Z", parameters.safeZ});
        if (marks.penDownSeen) program.addLine({"G1 Z", parameters.depth});
        if (marks.coordinatesPresent) {
            const PlotReaderState& state = reader.state();
            const NumberText x = coordinates.text(state.xText);  // X first: its error comes first
            const NumberText y = coordinates.text(state.yText);
            program.addLine({state.penState == 1 ? "G1" : "G0", " X", x, " Y", y});
        }
        job.yield();
    }

    program.addLine("M5");
    program.addLine("M30");
    job.setProgress(0);
}

}  // namespace tornel::core

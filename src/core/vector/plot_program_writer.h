// The heights and moves of the programs made from plots, written so that the tool stands where
// the pen does: never a rapid move at the cutting depth, never a feed move before the plunge.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "gcode/program_text.h"
#include "vector/path_parameters.h"
#include "vector/plot_coordinate_texts.h"
#include "vector/plot_reader_state.h"

namespace tornel::core {

class PlotProgramWriter {
    enum class ToolHeight { unknown, safe, depth };

public:
    PlotProgramWriter(ProgramText& program, const PathParameters& parameters);

    // The heights that pen letters ask for, the one the pen ends in last: "PD;PU;" plunges and
    // lifts, "PU;PD;" lifts and plunges, whatever order the dialect lists its letters in.
    void writeHeights(const PenLetters& letters) {
        if (letters.downSeen || letters.upSeen) writeHeightsOf(letters);
    }

    // Lifts or plunges the tool unless it already stands as the pen does: a plot cannot make
    // the machine cut where the pen travels, nor travel across the board at depth. Before any
    // height is written the tool stands wherever the operator left it, often touched off on the
    // board, so the first travel lifts it.
    void bringToolTo(int penState) {
        if (height_ != (penState == 1 ? ToolHeight::depth : ToolHeight::safe)) moveToolTo(penState);
    }

    // The move line, "G0 X.. Y.." with the pen up, "G1 X.. Y.." with it down, after bringToolTo.
    void writeMove(int penState, MoveLine& line) {
        bringToolTo(penState);
        program_.addLine(line.view(penState));
        ++moves_;
    }

    std::size_t moveCount() const { return moves_; }

private:
    void writeHeightsOf(const PenLetters& letters);
    void moveToolTo(int penState);
    void lift();
    void plunge();

    ProgramText& program_;
    std::string liftLine_;    // "G0 Z" and the safe height as typed
    std::string plungeLine_;  // "G1 Z" and the depth as typed
    ToolHeight height_ = ToolHeight::unknown;
    std::size_t moves_ = 0;
};

}  // namespace tornel::core

// The heights and moves of the programs made from plots, written so that the tool stands where
// the pen does: never a rapid move at the cutting depth, never a feed move before the plunge,
// never a plunge that no cut follows, and lifted at the end.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "base/path_parameters.h"
#include "base/program_text.h"
#include "base/tool_height.h"
#include "plot/plot_coordinate_texts.h"
#include "plot/plot_point.h"
#include "plot/plot_reader_state.h"

namespace tornel::core {

class PlotProgramWriter {
    enum class PenHeight { unknown, safe, depth };

public:
    // Points are converted at the plot's scale.
    PlotProgramWriter(ProgramText& program, const PathParameters& parameters, PlotScale scale);

    // Converts the point a reader holds into the next move line. Throws NumberConversionError
    // for a point that is no number, before anything of the move is written.
    void takePoint(const PlotReaderState& state) { coordinates_.writePoint(state, move_); }

    // The heights that pen letters ask for. A lift is written at once; a plunge only where the
    // pen ends down and the line's move follows (a cut), else it waits for the cut that needs it
    // (bringToolTo): "PD;PU;" and a "PD;" at the end of a plot plunge nowhere.
    void writeHeights(const PenLetters& letters, bool moveFollows = false) {
        if (letters.upSeen) lift();
        if (letters.endState == 1 && moveFollows) plunge();
    }

    // Lifts or plunges the tool unless it already stands as the pen does: a plot cannot make
    // the machine cut where the pen travels, nor travel across the board at depth. Before any
    // height is written the tool stands wherever the operator left it, often touched off on the
    // board, so the first travel lifts it.
    void bringToolTo(int penState) {
        if (height_ != (penState == 1 ? PenHeight::depth : PenHeight::safe)) moveToolTo(penState);
    }

    // The move to the point taken last, "G0 X.. Y.." with the pen up, "G1 X.. Y.." with it down,
    // after bringToolTo.
    void writeMove(int penState) {
        bringToolTo(penState);
        program_.addLine(move_.view(penState));
        ++moves_;
    }

    // The move to a point the program worked out itself rather than read from the plot (a board
    // outline offset by the tool), in millimetres rounded to thousandths, after bringToolTo.
    void writeMoveTo(PlotPoint point, int penState);

    std::size_t moveCount() const { return moves_; }

    // Before the program's closing lines: a plot that ends with the pen down leaves the tool in
    // the work, and the program lifts it.
    void liftBeforeEnd() { tool_.liftBeforeEnd(program_, safeZ_); }

private:
    void moveToolTo(int penState);
    void lift();
    void plunge();

    ProgramText& program_;
    const PlotCoordinateTexts coordinates_;
    MoveLine move_;
    std::string safeZ_, depth_;
    std::string liftLine_;    // "G0 Z" and the safe height as typed
    std::string plungeLine_;  // "G1 Z" and the depth as typed
    PenHeight height_ = PenHeight::unknown;
    ToolHeight tool_;  // the same height as a number, for the lift at the end
    std::size_t moves_ = 0;
};

}  // namespace tornel::core

// The board outline of a plot cut with the tool offset by its radius in the program itself, for a
// controller without cutter radius compensation: the plot's strokes gathered as it is read, each
// closed one offset to the side "G42" would have cut, and written as moves.
#pragma once

#include <cstddef>
#include <vector>

#include "base/job.h"
#include "plot/plot_point.h"
#include "plot/plot_program_writer.h"

namespace tornel::core {

// The pen-down strokes of a plot, a stroke that starts where the last one ended taking it up
// again unless that one closed (a plot may draw its outline edge by edge).
class BoardOutlineStrokes {
public:
    struct Stroke {
        std::vector<PlotPoint> points;
        std::size_t lastLine = 0;  // the 1-based plot line of its last point
    };

    // A move of the plot, pen down (a cut) or up (a travel), read on the 1-based line.
    void move(PlotPoint point, bool penDown, std::size_t line);

    const std::vector<Stroke>& strokes() const { return strokes_; }

private:
    std::vector<Stroke> strokes_;
    PlotPoint position_;
    bool positionKnown_ = false;
    bool drawing_ = false;
};

// Writes every stroke offset by half the tool's diameter, travel at the safe height between
// them. Throws CommandError for a diameter that is not positive, and for a stroke that does not
// close (no side can be known), naming its last line; warns once of the notches the tool is too
// wide for.
void writeOffsetBoardOutline(const BoardOutlineStrokes& strokes, double toolDiameter, PlotProgramWriter& writer,
                             Job& job);

}  // namespace tornel::core

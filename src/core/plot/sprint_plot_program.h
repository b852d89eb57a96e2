// The engraving program from a SprintLayout HPGL plot: pen-up travel as rapid moves at the safe
// height, pen-down strokes as feed moves at the engraving depth, optionally under cutter radius
// compensation for a board outline.
#pragma once

#include <optional>
#include <string>

#include "base/job.h"
#include "base/path_parameters.h"
#include "base/program_text.h"
#include "files/source_list.h"

namespace tornel::core {

struct SprintPlotParameters : PathParameters {
    bool boardContour = false;  // chk_g42: "G42 D1" before the first move, "G40" at the end
    // With boardContour, for a controller without cutter radius compensation: the outline cut
    // with the tool offset by half this diameter (millimetres) in the program itself, on the side
    // "G42" would take it to, instead of "G42 D1" ... "G40". Every stroke of the plot must then be
    // closed.
    std::optional<double> outlineOffsetDiameter;
};

// Empties program and writes the engraving program for the plot in source. Once the program
// is whole, warns through job about the instructions it did not follow (one warning naming
// them with their counts) and about a plot without any move. Throws NumberConversionError on a
// coordinate text that is no number, with the lines written so far left in program and no
// closing lines.
void makeSprintPlotProgram(const SourceList& source, const SprintPlotParameters& parameters, ProgramText& program,
                           Job& job);

}  // namespace tornel::core

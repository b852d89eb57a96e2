// The milling program from a DXF drawing: lines, circles, arcs and 2D polylines (lightweight and
// old-style) cut in file order, the tool lifted and plunged again wherever a cut does not start where it stands;
// ellipses and splines cut as arcs and lines within the chord tolerance; points drilled as plunges;
// the entities of blocks cut where their inserts place them.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "base/job.h"
#include "base/path_parameters.h"
#include "base/program_text.h"
#include "dxf/dxf_drawing_units.h"
#include "files/source_list.h"

namespace tornel::core {

using DxfMillingParameters = PathParameters;

// The reader's choices beyond the tool's: which layers, the unit of a drawing that names none,
// and how closely arcs and lines follow the curves G-code has no word for.
struct DxfMillingOptions {
    std::vector<std::string> onlyLayers;  // all layers when empty
    std::optional<DrawingUnitChoice> unitWhenUnnamed;
    double chordTolerance = kDefaultChordTolerance;  // millimetres
};

// Empties program and writes the milling program for the drawing in source, in millimetres
// whatever unit the drawing names. Reports progress through job but never calls job.yield();
// once the program is complete, warns through job of a unit converted or guessed, of a drawing
// that ends before its EOF, of the entities it did not mill (with the reason for an ellipse,
// spline or insert it could not cut) or found too small to cut, of inserts it did not place, of
// the points it drilled, of lines that were no group code, and of a drawing that gave no move. Throws
// NumberConversionError on a value that is no number (placed at the value's line) and CommandError on a drawing that
// makes a program larger than 512 MB, with the lines written so far left in program and no closing lines.
void makeDxfProgram(const SourceList& source, const DxfMillingParameters& parameters, ProgramText& program, Job& job);
// The same, with the reader's choices: entities on layers not chosen are counted in one warning.
void makeDxfProgram(const SourceList& source, const DxfMillingParameters& parameters, const DxfMillingOptions& options,
                    ProgramText& program, Job& job);

}  // namespace tornel::core

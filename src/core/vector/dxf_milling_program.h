// The milling program from an AutoCAD 2000 DXF drawing: lines, circles, arcs and polyline
// vertices cut in file order, a lift only where a line does not start where the tool stands.
#pragma once

#include <string>

#include "files/source_list.h"
#include "gcode/job.h"
#include "gcode/program_text.h"
#include "vector/path_parameters.h"

namespace tornel::core {

using DxfMillingParameters = PathParameters;

// Empties program and writes the milling program for the drawing in source. Reports progress
// through job but never calls job.yield(). Throws NumberConversionError on a value line that
// is no number and CommandError on a drawing that ends inside a polyline, with the lines
// written so far left in program and no closing lines.
void makeDxfProgram(const SourceList& source, const DxfMillingParameters& parameters, ProgramText& program, Job& job);

}  // namespace tornel::core

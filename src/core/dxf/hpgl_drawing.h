// The DXF drawing of an HPGL plot of any program: its pen-down strokes as lines, its arcs and
// circles as arcs and circles, in millimetres.
#pragma once

#include "base/job.h"
#include "base/program_text.h"
#include "files/source_list.h"

namespace tornel::core {

// Writes the whole drawing (R12) into drawing. unitsPerMm: plotter units to the millimetre,
// positive. Once the drawing is whole, warns as the HPGL program does; throws CommandError on a
// number that cannot be read (placed at its line) and on a drawing larger than 512 MB.
void convertHpglPlotToDxf(const SourceList& plot, double unitsPerMm, ProgramText& drawing, Job& job);

}  // namespace tornel::core

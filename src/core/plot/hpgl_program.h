// The engraving program from an HPGL plot of any program: every pen-down stroke cut at the depth,
// arcs as arcs, the tool lifted for every travel between strokes.
#pragma once

#include "base/job.h"
#include "base/path_parameters.h"
#include "base/program_text.h"
#include "files/source_list.h"
#include "plot/hpgl_interpreter.h"

namespace tornel::core {

struct HpglProgramParameters {
    PathParameters path;
    double unitsPerMm = HpglInterpreter::kStandardUnitsPerMm;  // positive
};

// Empties program and writes the program for the plot in source. Once the program is whole,
// warns through job of what the plot holds that was not milled as drawn (pens, labels,
// instructions not followed) and of a plot without any stroke. Throws CommandError on a number
// that cannot be read (placed at its line) and on a plot that makes a program larger than
// 512 MB, with the lines written so far left in program and no closing lines.
void makeHpglProgram(const SourceList& source, const HpglProgramParameters& parameters, ProgramText& program, Job& job);

}  // namespace tornel::core

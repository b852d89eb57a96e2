// The program from a CorelDraw HPGL plot: every "PU" a lift and a rapid move, every "PD" a
// plunge and a feed move.
#pragma once

#include <string>

#include "base/job.h"
#include "base/path_parameters.h"
#include "base/program_text.h"
#include "files/source_list.h"

namespace tornel::core {

using CorelPlotParameters = PathParameters;

// Empties program and writes the program for the plot in source. Once the program is whole,
// warns through job about the instructions it did not follow (one warning naming them with
// their counts) and about a plot without any move. Throws NumberConversionError on a
// coordinate text that is no number (also a "PU;" without numbers), with the lines written so
// far left in program and no closing lines.
void makeCorelPlotProgram(const SourceList& source, const CorelPlotParameters& parameters, ProgramText& program,
                          Job& job);

}  // namespace tornel::core

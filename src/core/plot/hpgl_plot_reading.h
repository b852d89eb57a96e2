// The walk over an HPGL plot that the program and the drawing share: every line through the
// tokenizer and the interpreter, the strokes into a sink.
#pragma once

#include "base/job.h"
#include "files/source_list.h"
#include "plot/hpgl_census.h"
#include "plot/hpgl_sink.h"

namespace tornel::core {

struct HpglReading {
    HpglCensus census;
    std::size_t strokes = 0;
};

// Reads the plot in a line loop that lets window messages run. A number that cannot be read
// throws CommandError placed at its line, naming its instruction; what the sink was given so far
// stays given. unitsPerMm: plotter units to the millimetre, positive.
HpglReading readHpglPlot(const SourceList& plot, double unitsPerMm, HpglSink& sink, Job& job);

}  // namespace tornel::core

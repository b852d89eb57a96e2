// The warnings of the DXF milling program about what the reading passed over and what the program
// could not cut, drilled or found too small, given once the program is complete.
#pragma once

#include "base/job.h"
#include "dxf/dxf_entity_reader.h"
#include "dxf/dxf_milling_writer.h"

namespace tornel::core::dxf_milling {

// Warns of the entities not milled (passed over, refused, on layers not chosen), the inserts not
// placed, the points drilled, the lines holding no group code and the entities too small to cut.
void warnOfDrawing(const DxfReadingReport& report, const MillingWriter& writer, Job& job);

}  // namespace tornel::core::dxf_milling

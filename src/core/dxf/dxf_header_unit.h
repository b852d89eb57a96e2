// Whether a DXF drawing's header names the unit of its numbers, looked up when the drawing is
// opened so that the window can offer the choice before the program is made.
#pragma once

#include "files/source_list.h"

namespace tornel::core {

// True when the header section holds no $INSUNITS, or code 0 (dxfUnitIsUnnamed), also when
// there is no header at all: the milling program then reads the drawing in the unit the user
// chose. Reads no further than the header.
bool dxfDrawingLeavesUnitToUser(const SourceList& source);

}  // namespace tornel::core

// The layers of a DXF drawing, as the window offers them for the user to choose from before the
// milling program is made.
#pragma once

#include <string>
#include <vector>

#include "files/source_list.h"

namespace tornel::core {

// The names of the LAYER table's entries and the layers of the entity section's entities (group
// 8; layer "0" for an entity that names none), each once, in the order they first appear. Names
// lose the blanks around them, as the milling program compares them. The vertices and the end of
// an old-style polyline lie on the polyline's layer and add none of their own. The entities of
// block definitions add their layers too, but for layer 0, on which an entity lies on the layer
// of the insert that places it. One pass over the
// lines, without conversions; a drawing that is no DXF gives what it holds of them, maybe
// nothing.
std::vector<std::string> dxfLayerList(const SourceList& source);

}  // namespace tornel::core

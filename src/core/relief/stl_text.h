// An ASCII STL in the program text saved as binary STL: the same triangles, 50 bytes a facet.
#pragma once

#include <string>
#include <string_view>

namespace tornel::core {

// The binary STL file of the facets of an ASCII STL text, their corners in the text's order and
// each normal made from its corners. Throws CommandError naming the line where a "vertex" line
// has no three numbers, or where a facet lacks corners, since the text may have been edited.
std::string binaryStlOfText(std::string_view text);

}  // namespace tornel::core

// A frame of the Draw view drawn in memory, for a path denser than the screen: where a frame
// would hand the graphics library more segments than it has pixels, lighting the pixels of each
// segment here costs a fraction of what a software renderer spends setting up every line.
#pragma once

#include <span>
#include <vector>

#include "viewer/draw_path.h"
#include "viewer/strip_detail.h"

namespace tornel::core {

// Where a frame lies over the strip: its size in pixels, the strip's point (millimetres from the
// path's origin) at its bottom-left corner and its pixels a millimetre.
struct StripFrame {
    int width;
    int height;
    double left;
    double bottom;
    double scale;
};

// The runs of the strip drawn as one-pixel lines, each segment in the colour of the vertex it
// ends at and over the segments before it, the pixels GL lights for a line: along the line's
// longer axis, every pixel whose centre the segment passes, the row (or column) the line crosses
// there. Rows from the bottom, as OpenGL takes a picture; black (alpha 255) where nothing passes.
std::vector<VertexColour> drawStripPicture(std::span<const DrawVertex> strip, std::span<const StripRun> runs,
                                           const StripFrame& frame);

}  // namespace tornel::core

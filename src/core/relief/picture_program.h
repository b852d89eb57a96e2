// G-code from a picture: the Engraving scan of a two-level picture, and the 3D relief along the
// Lines path (a zigzag of rows, optionally leaving out repeated pixel values) or the Spiral path
// (rings from the edge inward).
#pragma once

#include "base/job.h"
#include "base/program_text.h"
#include "relief/picture_fields.h"
#include "relief/pixel_source.h"

namespace tornel::core {

// Checks the fields (throwing CommandError naming the first bad one before program is touched),
// then empties program and writes the program of fields.mode. The tool's height is set before
// it moves: Engraving starts at the safe height, Lines and Spiral go to the safe height and
// over the origin before their first point, which is a feed move down. A program that ends at
// or below the surface lifts to the safe height before "M5". Engraving warns (job.warn) with the
// count of pixels neither black nor white, unless a threshold made the picture two-level. The
// progress maximum is width x height; the count grows at every pixel read and every row
// change. A depth text that stops being a number during a 3D run ends it at that pixel with
// CommandError: the lines so far stay, with no closing lines. Throws CommandError when the
// program would pass ProgramText::kSizeLimit.
void makePictureProgram(const PixelSource& picture, const PictureFields& fields, ProgramText& program, Job& job);

}  // namespace tornel::core

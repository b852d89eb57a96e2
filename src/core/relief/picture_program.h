// G-code from a picture: the Engraving scan of a two-level picture, and the 3D relief along the
// Lines path (a zigzag of rows, optionally leaving out repeated pixel values) or the Spiral path
// (rings from the edge inward).
#pragma once

#include "gcode/job.h"
#include "gcode/program_text.h"
#include "relief/picture_fields.h"
#include "relief/pixel_source.h"

namespace tornel::core {

// Converts the fields (throwing NumberConversionError before program is touched), then empties
// program and writes the program of fields.mode. The progress maximum is width x height; the
// count grows at every pixel read and every row change. A depth text that stops being a number
// during a 3D run ends it at that pixel with NumberConversionError: the lines so far stay, with
// no closing lines. Throws CommandError when the program would pass ProgramText::kSizeLimit.
void makePictureProgram(const PixelSource& picture, const PictureFields& fields, ProgramText& program, Job& job);

}  // namespace tornel::core

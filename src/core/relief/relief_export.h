// The relief of a picture as a surface: an ASCII STL text of two triangles per grid cell, and
// the same triangles as a plain list of points.
#pragma once

#include "base/job.h"
#include "base/program_text.h"
#include "relief/picture_fields.h"
#include "relief/pixel_source.h"

namespace tornel::core {

// Converts the fields as makePictureProgram does (errors before program is touched), empties
// program and writes "solid ascii", the facets of width x (height - 1) cells and "endsolid".
// A depth text that stops being a number ends the run there, without "endsolid".
void makeReliefStl(const PixelSource& picture, const PictureFields& fields, ProgramText& program, Job& job);

// The same triangles as a point list: the line width x height / 3, then three lines "X Y Z" per
// triangle, and no closing line.
void makeReliefPoints(const PixelSource& picture, const PictureFields& fields, ProgramText& program, Job& job);

}  // namespace tornel::core

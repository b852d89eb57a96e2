// The relief of a picture as a surface: an ASCII STL text of two triangles per grid cell, and
// the same triangles as a plain list of points; and as an STL file, binary or closed into a
// solid, written piece by piece.
#pragma once

#include <functional>
#include <string_view>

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

// What an STL file of the relief holds beyond the default: the surface alone, as ASCII text.
struct StlForm {
    // The surface closed into a solid: walls around its edge down to a flat bottom, every edge
    // shared by two facets, each facet turned outward.
    bool solid = false;
    // How far the bottom of a solid lies below the relief's deepest point, in millimetres.
    double baseMillimetres = 2.0;
    // 50 bytes per facet (an 80-byte header and a count first) instead of text.
    bool binary = false;
};

// The relief as the bytes of an STL file, handed to write piece by piece as they are made, so a
// large relief never stands whole in memory. The fields are checked first, as makeReliefStl
// checks them, so an error comes before any byte. With the default form the bytes are those
// makeReliefStl puts into the program text, saved as a file (CR LF). A solid or binary form keeps
// the surface's triangles as they are and adds only the walls and the bottom; its facets carry
// their unit normals (the default form's stay "0 0 0"), and binary holds each coordinate as a float
// of the value whose text the ASCII form writes. A solid reads the depth field once, at the
// start, and refuses (CommandError, before any byte) a picture one pixel high, steps of 0 or
// less or not in whole thousandths (the cells' corners would not meet), and a base out of range.
void writeReliefStl(const PixelSource& picture, const PictureFields& fields, const StlForm& form,
                    const std::function<void(std::string_view)>& write, Job& job);

// Throws CommandError "The base of a closed solid must be at least 0.001 and at most 10000 mm"
// for a solid whose base is out of that range; the picture's own checks come in writeReliefStl.
void requireStlForm(const StlForm& form);

// How many facets writeReliefStl writes for a picture of this size (0 for a picture one pixel
// high, which has no cell and which a solid refuses). A solid of W x H pixels adds
// 6 x (W + H) - 8 facets to the surface's 2 x W x (H - 1).
long long reliefStlFacetCount(int width, int height, const StlForm& form);

}  // namespace tornel::core

// The relief closed into a solid: walls from the surface's edge straight down to a flat bottom
// below the deepest point, and the bottom itself, every facet turned outward.
#pragma once

#include "base/job.h"
#include "relief/picture_fields.h"
#include "relief/pixel_source.h"
#include "relief/relief_surface.h"
#include "relief/stl_facets.h"

namespace tornel::core {

// Throws CommandError unless the surface can be closed: a picture at least two pixels high (one
// row of pixels has no cell), steps of more than 0 so that the surface faces up, cells whose
// corners meet (steps of whole thousandths) and a base of 0.001 to 10000 mm.
void requireClosableSurface(const SurfaceGrid& grid, int width, int height, double baseMillimetres);

// The lowest depth of any corner of the surface, the column beyond the right edge included.
double deepestDepth(const PixelSource& picture, ReliefDepthReader& depths);

// The walls and the bottom at bottomZ: 6 x (width + height) - 8 facets.
void writeSolidSides(const PixelSource& picture, const SurfaceGrid& grid, ReliefDepthReader& depths, double bottomZ,
                     StlFacets& facets, Job& job);

}  // namespace tornel::core

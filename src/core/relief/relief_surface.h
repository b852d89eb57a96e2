// The relief's surface as the exports walk it: the corner coordinates of every grid cell, worked
// out as the surface has always rounded them, and one walk over the cells that hands each cell's
// two triangles to a writer (the program text, an STL file).
#pragma once

#include <algorithm>
#include <vector>

#include "base/job.h"
#include "relief/picture_fields.h"
#include "relief/pixel_source.h"

namespace tornel::core {

// The cells' corners: cell (j, i) spans x0[j]..x1[j] and y0[i]..y1[i]. A cell's far corner is
// the near corner plus the step, unrounded; the next cell starts at that sum rounded to a
// thousandth, so the two agree only for a step of whole thousandths.
struct SurfaceGrid {
    std::vector<double> x0, x1;  // width entries
    std::vector<double> y0, y1;  // height - 1 entries
};

SurfaceGrid surfaceGrid(const PictureNumbers& numbers, int width, int height);

// One cell as the walk reads it: its corners' coordinates and the depths of its two triangles.
struct SurfaceCell {
    double x0, x1, y0, y1;
    // The reads in their order, each converting the depth text anew: (j, i), (j, i + 1),
    // (j + 1, i + 1) for the first triangle, (j, i), (j + 1, i), (j + 1, i + 1) for the second.
    ReliefDepthReader::Depth z00a, z01, z11a, z00b, z10, z11b;
};

// Hands every cell, row by row from the top and left to right, to facets.cell(cell), and calls
// facets.endRow() after each row; the progress moves by one per cell and one per row.
template <typename Facets>
void walkSurface(const PixelSource& picture, const SurfaceGrid& grid, ReliefDepthReader& depths, Facets& facets,
                 Job& job) {
    const long long width = picture.width();
    const long long rows = static_cast<long long>(grid.y0.size());
    const long long maximum = width * picture.height();
    long long count = 0;
    auto step = [&] {
        ++count;
        job.setProgress(static_cast<int>(std::min(count, maximum)));
    };
    auto depth = [&](long long c, long long r) { return depths.read(picture.pixelValue(c, r)); };
    for (long long i = 0; i < rows; ++i) {
        for (long long j = 0; j < width; ++j) {
            // A braced list is evaluated in its order: the reads keep theirs.
            const SurfaceCell cell{grid.x0[j],      grid.x1[j],         grid.y0[i],          grid.y1[i],
                                   depth(j, i),     depth(j, i + 1),    depth(j + 1, i + 1), depth(j, i),
                                   depth(j + 1, i), depth(j + 1, i + 1)};
            facets.cell(cell);
            step();
            job.yield();
        }
        facets.endRow();
        step();
    }
}

}  // namespace tornel::core

#include "relief/relief_solid.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "base/command_error.h"
#include "base/numbers.h"
#include "relief/relief_export.h"

namespace tornel::core {
namespace {

// A base thinner than the thousandths every coordinate keeps would flatten the deepest walls.
constexpr double kThinnestBase = 0.001;
constexpr double kLargestBase = 10'000;

// Two coordinates that make the same corner in both STL forms: the same text and the same float.
bool sameCorner(double a, double b) {
    return NumberText(a).view() == NumberText(b).view() && static_cast<float>(a) == static_cast<float>(b);
}

void requireClosableAxis(const std::vector<double>& near, const std::vector<double>& far, std::string_view field) {
    bool meets = !near.empty() && far.front() > near.front();
    for (std::size_t k = 0; meets && k + 1 < near.size(); ++k)
        meets = sameCorner(far[k], near[k + 1]) && far[k + 1] > near[k + 1];
    if (!meets)
        throw CommandError(std::string(field) +
                           ": a closed solid needs a step of more than 0 in whole thousandths of a millimetre");
}

// The corners of the surface by grid position: column j of 0..width, row i of 0..height - 1.
class Corners {
public:
    Corners(const PixelSource& picture, const SurfaceGrid& grid, ReliefDepthReader& depths)
        : picture_(picture), grid_(grid), depths_(depths) {}

    int columns() const { return static_cast<int>(grid_.x0.size()); }
    int rows() const { return static_cast<int>(grid_.y0.size()); }
    StlPoint top(int j, int i) const { return {x(j), y(i), depths_.read(picture_.pixelValue(j, i)).value}; }
    StlPoint bottom(int j, int i, double z) const { return {x(j), y(i), z}; }

private:
    double x(int j) const { return j < columns() ? grid_.x0[j] : grid_.x1.back(); }
    double y(int i) const { return i < rows() ? grid_.y0[i] : grid_.y1.back(); }

    const PixelSource& picture_;
    const SurfaceGrid& grid_;
    ReliefDepthReader& depths_;
};

struct GridPoint {
    int j;
    int i;
};

// The wall under the surface's edge p -> q (as the surface's own facet runs along it): it runs
// the edge the other way, down to the bottom.
void writeWall(const Corners& corners, GridPoint p, GridPoint q, double bottomZ, StlFacets& facets) {
    const StlPoint pTop = corners.top(p.j, p.i);
    const StlPoint qTop = corners.top(q.j, q.i);
    const StlPoint pBottom = corners.bottom(p.j, p.i, bottomZ);
    const StlPoint qBottom = corners.bottom(q.j, q.i, bottomZ);
    facets.facet(qTop, pTop, pBottom);
    facets.facet(qTop, pBottom, qBottom);
}

// The surface's edge runs counter-clockwise seen from above: along the first row to the right,
// down the column beyond the right edge, back along the last row and up the first column.
void writeWalls(const Corners& corners, double bottomZ, StlFacets& facets, Job& job) {
    const int w = corners.columns();
    const int last = corners.rows();
    for (int j = 0; j < w; ++j) writeWall(corners, {j, 0}, {j + 1, 0}, bottomZ, facets);
    for (int i = 0; i < last; ++i) writeWall(corners, {w, i}, {w, i + 1}, bottomZ, facets);
    job.yield();
    for (int j = w; j > 0; --j) writeWall(corners, {j, last}, {j - 1, last}, bottomZ, facets);
    for (int i = last; i > 0; --i) writeWall(corners, {0, i}, {0, i - 1}, bottomZ, facets);
    job.yield();
}

// The bottom as a flat polygon through exactly the walls' lower corners (a corner that no
// triangle had would leave an open edge), in triangles made counter-clockwise seen from above
// and written the other way round, so that they face down. One column: a ladder between the two
// sides. Wider: the cells between the first and last row, the first and last of them fanned from
// a top corner to take in the side corners.
void writeBottom(const Corners& corners, double bottomZ, StlFacets& facets) {
    const int w = corners.columns();
    const int last = corners.rows();
    auto down = [&](GridPoint a, GridPoint b, GridPoint c) {
        facets.facet(corners.bottom(a.j, a.i, bottomZ), corners.bottom(c.j, c.i, bottomZ),
                     corners.bottom(b.j, b.i, bottomZ));
    };
    if (w == 1) {
        for (int i = 0; i < last; ++i) {
            down({0, i}, {1, i}, {1, i + 1});
            down({0, i}, {1, i + 1}, {0, i + 1});
        }
        return;
    }
    const GridPoint leftApex{1, 0};
    down(leftApex, {1, last}, {0, last});
    for (int i = last; i > 0; --i) down(leftApex, {0, i}, {0, i - 1});
    for (int j = 1; j + 1 < w; ++j) {
        down({j, 0}, {j + 1, 0}, {j + 1, last});
        down({j, 0}, {j + 1, last}, {j, last});
    }
    const GridPoint rightApex{w - 1, 0};
    for (int i = 0; i < last; ++i) down(rightApex, {w, i}, {w, i + 1});
    down(rightApex, {w, last}, {w - 1, last});
}

}  // namespace

void requireClosableSurface(const SurfaceGrid& grid, int width, int height, double baseMillimetres) {
    if (width < 1 || height < 2) throw CommandError("A closed solid needs a picture at least 2 pixels high");
    requireClosableAxis(grid.x0, grid.x1, picture_field::kStepX);
    requireClosableAxis(grid.y0, grid.y1, picture_field::kStepY);
    requireStlForm({.solid = true, .baseMillimetres = baseMillimetres, .binary = false});
}

void requireStlForm(const StlForm& form) {
    if (form.solid && !(form.baseMillimetres >= kThinnestBase && form.baseMillimetres <= kLargestBase))
        throw CommandError("The base of a closed solid must be at least 0.001 and at most 10000 mm");
}

double deepestDepth(const PixelSource& picture, ReliefDepthReader& depths) {
    // The column beyond the right edge reads as white.
    std::array<bool, 256> seen{};
    seen[255] = true;
    for (long long r = 0; r < picture.height(); ++r)
        for (long long c = 0; c < picture.width(); ++c) seen[picture.pixelValue(c, r)] = true;
    double deepest = 0;
    bool first = true;
    for (int v = 0; v < 256; ++v) {
        if (!seen[v]) continue;
        const double z = depths.read(static_cast<std::uint8_t>(v)).value;
        deepest = first ? z : std::min(deepest, z);
        first = false;
    }
    return deepest;
}

void writeSolidSides(const PixelSource& picture, const SurfaceGrid& grid, ReliefDepthReader& depths, double bottomZ,
                     StlFacets& facets, Job& job) {
    const Corners corners(picture, grid, depths);
    writeWalls(corners, bottomZ, facets, job);
    writeBottom(corners, bottomZ, facets);
}

}  // namespace tornel::core

#include "relief/relief_surface.h"

namespace tornel::core {

SurfaceGrid surfaceGrid(const PictureNumbers& numbers, int width, int height) {
    SurfaceGrid grid;
    double curX = 0;
    for (int j = 0; j < width; ++j) {
        // Every read rounds CurX again; it is already a multiple of a thousandth after the first.
        curX = roundToThousandth(curX);
        grid.x0.push_back(curX);
        curX = static_cast<double>(static_cast<long double>(curX) + numbers.stepX);
        grid.x1.push_back(curX);
    }
    double curY = 0;
    for (int i = 0; i + 1 < height; ++i) {
        grid.y0.push_back(curY);
        grid.y1.push_back(static_cast<double>(static_cast<long double>(curY) + numbers.stepY));
        curY = roundToThousandth(static_cast<long double>(curY) + numbers.stepY);
    }
    return grid;
}

}  // namespace tornel::core

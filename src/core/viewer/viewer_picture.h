// The viewer's 601 x 601 picture: the path drawn with 1-pixel lines on black, cutting moves
// yellow, travel moves blue, shifted by the pan of a drag.
#pragma once

#include <cstdint>
#include <vector>

#include "viewer/program_reading.h"

namespace tornel::core {

// Where a program point lands: x grows to the right and the program's Y upward, (MinX, MinY)
// one row below the last. Each product is cut toward zero by itself, so the place of a point
// does not depend on the extents beyond their own cut.
struct PicturePixel {
    std::int64_t x;
    std::int64_t y;
};
PicturePixel viewerPixel(double x, double y, double scale, const ViewerExtents& extents, int panX, int panY,
                         int height);

class ViewerPicture {
public:
    static constexpr int kSide = 601;
    // Pixels are 0xRRGGBB.
    static constexpr std::uint32_t kGround = 0x000000;
    static constexpr std::uint32_t kCutting = 0xFFFF00;
    static constexpr std::uint32_t kTravel = 0x0000FF;

    ViewerPicture() : pixels_(static_cast<std::size_t>(kSide) * kSide, kGround) {}

    void clear();
    // Joins the path's points with straight lines, each in the colour of the point it ends at.
    // The end pixel of a line is left to the next one, and nothing leads to the first point.
    void drawPath(const std::vector<PathPoint>& path, double scale, const ViewerExtents& extents, int panX, int panY);
    // A line from one pixel to another, without its end pixel, clipped at the picture's edge.
    void drawLine(PicturePixel from, PicturePixel to, std::uint32_t colour);

    std::uint32_t pixel(int x, int y) const { return pixels_[static_cast<std::size_t>(y) * kSide + x]; }
    const std::vector<std::uint32_t>& pixels() const { return pixels_; }

private:
    std::vector<std::uint32_t> pixels_;
};

}  // namespace tornel::core

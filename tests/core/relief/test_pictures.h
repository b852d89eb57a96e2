// Small pictures for the relief tests, given as a table of red values or a rule per pixel.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "relief/picture_fields.h"
#include "relief/pixel_source.h"

namespace tornel::testing {

// A picture whose pixel values come from a rule; outside it reads 255 as every source does.
class RulePicture : public core::PixelSource {
public:
    RulePicture(int width, int height, std::function<int(int, int)> rule)
        : width_(width), height_(height), rule_(std::move(rule)) {}
    int width() const override { return width_; }
    int height() const override { return height_; }
    std::uint8_t pixelValue(long long c, long long r) const override {
        if (c < 0 || r < 0 || c >= width_ || r >= height_) return 255;
        return static_cast<std::uint8_t>(rule_(static_cast<int>(c), static_cast<int>(r)));
    }

private:
    int width_, height_;
    std::function<int(int, int)> rule_;
};

inline RulePicture onePicture(int width, int height, int value) {
    return RulePicture(width, height, [value](int, int) { return value; });
}

// The bitmap window's fields with this depth and the same step on both axes.
inline core::PictureFields reliefFields(std::string depth, std::string step) {
    core::PictureFields f;
    f.depth = std::move(depth);
    f.stepX = step;
    f.stepY = step;
    return f;
}

}  // namespace tornel::testing

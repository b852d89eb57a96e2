// Where the picture commands read pixels: the red component of each pixel, the only one they use.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tornel::core {

// A picture as the relief commands see it. Column c counts from 0 at the left edge, row r from 0
// at the top edge; a position outside the picture reads 255, the value of white, because the
// commands read one column and one row (in the Spiral path two) beyond the edges.
class PixelSource {
public:
    virtual ~PixelSource() = default;
    virtual int width() const = 0;
    virtual int height() const = 0;
    // The red component (0..255) of pixel (c, r); 255 outside the picture.
    virtual std::uint8_t pixelValue(long long c, long long r) const = 0;
};

// The red components of a picture, row by row from the top: what a loaded picture keeps, so that
// a command reads one byte per pixel whatever the picture's depth or kind.
class RedPlane : public PixelSource {
public:
    RedPlane() = default;
    RedPlane(int width, int height, std::vector<std::uint8_t> reds)
        : width_(width), height_(height), reds_(std::move(reds)) {}

    int width() const override { return width_; }
    int height() const override { return height_; }
    std::uint8_t pixelValue(long long c, long long r) const override {
        if (c < 0 || r < 0 || c >= width_ || r >= height_) return 255;
        return reds_[static_cast<std::size_t>(r) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(c)];
    }
    const std::vector<std::uint8_t>& reds() const { return reds_; }

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<std::uint8_t> reds_;
};

// The most pixels a picture may have. A Lines program spends at least seven bytes on a pixel,
// so a larger picture could never make a program within the program size limit; refusing it
// when its size is read keeps a forged header from taking memory.
inline constexpr long long kMaxPicturePixels = 50'000'000;

// Throws CommandError "Bitmap image is too large: W x H pixels (at most 50000000)" when a
// picture of this size holds more than kMaxPicturePixels.
void requirePictureSize(long long width, long long height);

}  // namespace tornel::core

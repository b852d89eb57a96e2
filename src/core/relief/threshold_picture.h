// A picture turned into black and white at a threshold, for engraving a photo: the engraving
// follows black and white pixels only, and a grey one would keep the cut or travel before it.
#pragma once

#include <cstdint>

#include "relief/pixel_source.h"

namespace tornel::core {

class ThresholdPicture : public PixelSource {
public:
    // Pixels of picture darker than threshold read 0 (black), the others 255 (white); outside
    // the picture stays white.
    ThresholdPicture(const PixelSource& picture, std::uint8_t threshold) : picture_(picture), threshold_(threshold) {}

    int width() const override { return picture_.width(); }
    int height() const override { return picture_.height(); }
    std::uint8_t pixelValue(long long c, long long r) const override {
        return picture_.pixelValue(c, r) < threshold_ ? 0 : 255;
    }

private:
    const PixelSource& picture_;
    std::uint8_t threshold_;
};

}  // namespace tornel::core

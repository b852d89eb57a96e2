#include "viewer/strip_picture.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace tornel::core {

namespace {

constexpr VertexColour kBackground{0, 0, 0, 255};

class Picture {
public:
    Picture(const StripFrame& frame, std::vector<VertexColour>& pixels) : frame_(frame), pixels_(pixels) {}

    void segment(const DrawVertex& from, const DrawVertex& to) {
        const double x0 = (from.x - frame_.left) * frame_.scale, y0 = (from.y - frame_.bottom) * frame_.scale;
        const double x1 = (to.x - frame_.left) * frame_.scale, y1 = (to.y - frame_.bottom) * frame_.scale;
        if (std::abs(x1 - x0) >= std::abs(y1 - y0))
            along(x0, y0, x1, y1, frame_.width, frame_.height, to.colour, false);
        else
            along(y0, x0, y1, x1, frame_.height, frame_.width, to.colour, true);
    }

private:
    // The pixels of a line whose longer axis is the first coordinate (major), of `count` pixels
    // across that axis and `across` the other way; swapped tells which axis is x.
    void along(double m0, double n0, double m1, double n1, int count, int across, VertexColour colour, bool swapped) {
        if (m1 < m0) std::swap(m0, m1), std::swap(n0, n1);
        const double length = m1 - m0;
        if (!(length > 0.0)) return;  // a point, or a segment of NaN
        // Pixel centres k + 0.5 with m0 <= k + 0.5 < m1, within the frame. Clamped as doubles
        // first: a zoomed-in segment may reach far beyond any int.
        const double first = std::clamp(std::ceil(m0 - 0.5), 0.0, static_cast<double>(count));
        const double end = std::clamp(std::ceil(m1 - 0.5), 0.0, static_cast<double>(count));
        const double slope = (n1 - n0) / length;
        for (int k = static_cast<int>(first); k < static_cast<int>(end); ++k) {
            const double n = std::floor(n0 + (k + 0.5 - m0) * slope);
            if (n < 0.0 || n >= across) continue;
            const int other = static_cast<int>(n);
            const std::size_t at = swapped ? static_cast<std::size_t>(k) * frame_.width + other
                                           : static_cast<std::size_t>(other) * frame_.width + k;
            pixels_[at] = colour;
        }
    }

    const StripFrame& frame_;
    std::vector<VertexColour>& pixels_;
};

}  // namespace

std::vector<VertexColour> drawStripPicture(std::span<const DrawVertex> strip, std::span<const StripRun> runs,
                                           const StripFrame& frame) {
    if (frame.width <= 0 || frame.height <= 0) return {};
    std::vector<VertexColour> pixels(static_cast<std::size_t>(frame.width) * static_cast<std::size_t>(frame.height),
                                     kBackground);
    Picture picture(frame, pixels);
    for (const StripRun& run : runs) {
        const std::size_t end = std::min(run.first + run.count, strip.size());
        for (std::size_t i = run.first + 1; i < end; ++i) picture.segment(strip[i - 1], strip[i]);
    }
    return pixels;
}

}  // namespace tornel::core

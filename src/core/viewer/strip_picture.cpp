#include "viewer/strip_picture.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace tornel::core {

namespace {

constexpr VertexColour kBackground{0, 0, 0, 255};

// The least whole number not below v, for v within an int's range.
int ceilingOf(double v) {
    const int whole = static_cast<int>(v);
    return whole < v ? whole + 1 : whole;
}

class Picture {
public:
    Picture(const StripFrame& frame, std::vector<VertexColour>& pixels) : frame_(frame), pixels_(pixels) {}

    // From the previous point (in pixels) to x, y. Most segments of a path denser than the screen
    // pass no pixel centre along their longer axis, and are done after a comparison.
    void segment(double x0, double y0, double x1, double y1, VertexColour colour) {
        if (std::abs(x1 - x0) >= std::abs(y1 - y0))
            along(x0, y0, x1, y1, frame_.width, frame_.height, 1, frame_.width, colour);
        else
            along(y0, x0, y1, x1, frame_.height, frame_.width, frame_.width, 1, colour);
    }

private:
    // The pixels of a line whose longer axis is the first coordinate (major): the centres
    // k + 0.5 with m0 <= k + 0.5 < m1 within the count pixels that way, each at the row the line
    // crosses there among the across pixels the other way. A step along the major axis moves
    // majorStep in the pixels, a step across acrossStep.
    void along(double m0, double n0, double m1, double n1, int count, int across, std::size_t majorStep,
               std::size_t acrossStep, VertexColour colour) {
        if (m1 < m0) std::swap(m0, m1), std::swap(n0, n1);
        // Clamped as doubles first: a zoomed-in segment may reach far beyond any int. A NaN
        // fails every comparison and draws nothing.
        const double bound = static_cast<double>(count);
        if (!(m1 - 0.5 > -1.0) || !(m0 - 0.5 < bound)) return;
        const int first = ceilingOf(std::max(m0 - 0.5, -1.0));
        const int end = ceilingOf(std::min(m1 - 0.5, bound));
        if (first >= end) return;
        const double slope = (n1 - n0) / (m1 - m0);
        for (int k = std::max(first, 0); k < end; ++k) {
            const double n = n0 + (k + 0.5 - m0) * slope;
            if (!(n >= 0.0 && n < across)) continue;
            pixels_[static_cast<std::size_t>(k) * majorStep + static_cast<std::size_t>(n) * acrossStep] = colour;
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
    // Each vertex placed once, as the end of one segment and the start of the next.
    auto pixelX = [&](const DrawVertex& v) { return (v.x - frame.left) * frame.scale; };
    auto pixelY = [&](const DrawVertex& v) { return (v.y - frame.bottom) * frame.scale; };
    for (const StripRun& run : runs) {
        const std::size_t end = std::min(run.first + run.count, strip.size());
        if (run.first >= end) continue;
        double x0 = pixelX(strip[run.first]), y0 = pixelY(strip[run.first]);
        for (std::size_t i = run.first + 1; i < end; ++i) {
            const double x1 = pixelX(strip[i]), y1 = pixelY(strip[i]);
            picture.segment(x0, y0, x1, y1, strip[i].colour);
            x0 = x1, y0 = y1;
        }
    }
    return pixels;
}

}  // namespace tornel::core

// The path as the viewer's OpenGL drawing gives it: one line strip of vertices, each with the
// colour of the segment that ends there, placed in the view where the 601 x 601 picture shows
// the same point, so both drawings of the window agree.
#pragma once

#include <vector>

#include "viewer/program_reading.h"

namespace tornel::core {

struct StripColour {
    float red;
    float green;
    float blue;
};

inline constexpr StripColour kStripBackground{0.5f, 0.5f, 0.75f};
// The colour a drawing starts in, and that of cutting moves.
inline constexpr StripColour kStripCutting{1.0f, 0.0f, 0.5f};
inline constexpr StripColour kStripTravel{1.0f, 0.3f, 0.7f};

struct StripVertex {
    // In the view's own units: -1 at the left and bottom edges of the drawing area, 1 at the
    // right and top edges.
    float x;
    float y;
    StripColour colour;
};

// The area the strip is drawn over, in pixels; the picture's pixels fill its top-left corner.
struct StripArea {
    int width;
    int height;
};

// Each point lands on the centre of the picture pixel it is drawn at with the same scale and
// pan, measured in the drawing area.
std::vector<StripVertex> viewerStrip(const std::vector<PathPoint>& path, double scale, const ViewerExtents& extents,
                                     int panX, int panY, StripArea area);

}  // namespace tornel::core

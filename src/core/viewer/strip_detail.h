// The Draw view's strip at coarser levels of detail, so that a frame draws only as many vertices
// as the screen can show: a level drops the vertices whose loss moves the line by less than its
// tolerance, keeps every change between cut and travel and both ends, and is cut into chunks of
// consecutive vertices with their bounds, so a zoomed-in frame passes over what lies outside it.
#pragma once

#include <cstddef>
#include <map>
#include <memory>
#include <span>
#include <vector>

#include "viewer/draw_path.h"

namespace tornel::core {

// The vertices of a strip from first, count of them, and the box around them (in the strip's
// millimetres from the path's origin). A chunk starts at the vertex its predecessor ends at, so
// the segment between them is drawn with one of them.
struct StripChunk {
    std::size_t first = 0;
    std::size_t count = 0;
    float minX = 0.0f;
    float minY = 0.0f;
    float maxX = 0.0f;
    float maxY = 0.0f;
};

// A box of the strip's millimetres from the path's origin: the part of the path a view shows.
struct StripBox {
    double minX;
    double minY;
    double maxX;
    double maxY;
};

// Vertices from first, count of them, to draw as one line strip.
struct StripRun {
    std::size_t first;
    std::size_t count;
};

struct StripLevel {
    // No point of the full strip lies farther than this from the level's line, nor any point of
    // the level's line from the full strip; in millimetres. 0 for the full strip.
    double tolerance = 0.0;
    std::vector<DrawVertex> vertices;
    std::vector<StripChunk> chunks;

    // The runs of consecutive chunks that reach into the box, each a line strip of its own: every
    // segment with a point in the box is in one of them.
    std::vector<StripRun> runsWithin(const StripBox& box) const;
};

// How many vertices a chunk holds at most: few enough that a zoomed-in frame skips most of a
// large path, many enough that a frame of the whole path stays a handful of draw calls.
inline constexpr std::size_t kChunkVertices = 2048;

// The strip with the vertices dropped that lie within tolerance (millimetres) of the line that
// replaces them. The result is a subset of the vertices in order: the first and the last are
// kept, and so is every vertex where the colour changes (the end of a cut before a travel move,
// and the other way round).
std::vector<DrawVertex> simplifyStrip(std::span<const DrawVertex> strip, double tolerance);

// The strip's chunks of at most verticesPerChunk vertices (at least 2).
std::vector<StripChunk> chunkStrip(std::span<const DrawVertex> strip, std::size_t verticesPerChunk = kChunkVertices);

// The levels of one path: the full strip and, made at the first frame that needs each, coarser
// ones whose tolerances are powers of two. A level stays where it is until the path is replaced,
// so a drawing may keep what it uploaded of it.
class StripDetail {
public:
    StripDetail();
    explicit StripDetail(std::vector<DrawVertex> strip);

    // The coarsest level whose line strays at most half a pixel from the full strip's at that
    // scale (pixels a millimetre).
    const StripLevel& forScale(double pixelsPerMillimetre);
    const StripLevel& full() const { return *full_; }

private:
    const StripLevel& levelOfExponent(int exponent);

    std::unique_ptr<StripLevel> full_;
    // By the exponent of the tolerance (2^exponent mm). A level that would keep almost all of its
    // source's vertices is that source instead, so no buffer is held twice.
    std::map<int, const StripLevel*> levels_;
    std::vector<std::unique_ptr<StripLevel>> owned_;
};

}  // namespace tornel::core

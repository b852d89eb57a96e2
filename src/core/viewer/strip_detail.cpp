#include "viewer/strip_detail.h"

#include <algorithm>
#include <cmath>

namespace tornel::core {

namespace {

// Below a millionth of a millimetre a level would drop nothing a float does not already round.
constexpr int kFinestExponent = -20;
constexpr int kCoarsestExponent = 40;

bool sameColour(VertexColour a, VertexColour b) {
    return a.red == b.red && a.green == b.green && a.blue == b.blue && a.alpha == b.alpha;
}

double cross(double ax, double ay, double bx, double by) { return ax * by - ay * bx; }

// The directions from an anchor a line may take so that it passes within the tolerance of every
// vertex passed since the anchor, and the length it needs to reach past all of them. A vertex at
// distance D allows the directions within asin(t / D) of its own; every vertex passed lies
// inside the sleeve before it narrows it, so the sleeve is the overlap of arcs under half a turn,
// one arc that its two bounding directions describe.
class Sleeve {
public:
    explicit Sleeve(double tolerance) : tolerance_(tolerance), toleranceSquared_(tolerance * tolerance) {}

    void restart(const DrawVertex& anchor) {
        anchorX_ = anchor.x;
        anchorY_ = anchor.y;
        bounded_ = false;
        farthestSquared_ = 0.0;
    }

    // Whether the line from the anchor to v passes within the tolerance of every vertex passed,
    // each beside the line's length rather than beyond its end.
    bool reaches(const DrawVertex& v) const {
        const double dx = v.x - anchorX_, dy = v.y - anchorY_;
        if (dx * dx + dy * dy < farthestSquared_) return false;
        return !bounded_ || (cross(rightX_, rightY_, dx, dy) >= 0.0 && cross(dx, dy, leftX_, leftY_) >= 0.0);
    }

    // v becomes a vertex the line must pass near. A vertex within the tolerance of the anchor is
    // near any line from it.
    void pass(const DrawVertex& v) {
        const double dx = v.x - anchorX_, dy = v.y - anchorY_;
        const double squared = dx * dx + dy * dy;
        if (squared <= toleranceSquared_) return;
        farthestSquared_ = std::max(farthestSquared_, squared);
        // The direction to v turned either way by asin(t / D), scaled by D: the cosine's side is
        // sqrt(D^2 - t^2), the sine's t.
        const double along = std::sqrt(squared - toleranceSquared_);
        const double leftX = dx * along - dy * tolerance_, leftY = dx * tolerance_ + dy * along;
        const double rightX = dx * along + dy * tolerance_, rightY = dy * along - dx * tolerance_;
        if (!bounded_) {
            bounded_ = true;
            leftX_ = leftX, leftY_ = leftY, rightX_ = rightX, rightY_ = rightY;
            return;
        }
        // Both bounds lie within half a turn of v's direction, so the cross product tells which
        // of each pair is the narrower.
        if (cross(rightX_, rightY_, rightX, rightY) > 0.0) rightX_ = rightX, rightY_ = rightY;
        if (cross(leftX, leftY, leftX_, leftY_) > 0.0) leftX_ = leftX, leftY_ = leftY;
    }

private:
    double tolerance_;
    double toleranceSquared_;
    double anchorX_ = 0.0, anchorY_ = 0.0;
    bool bounded_ = false;
    double leftX_ = 0.0, leftY_ = 0.0, rightX_ = 0.0, rightY_ = 0.0;
    double farthestSquared_ = 0.0;
};

bool overlaps(const StripChunk& chunk, const StripBox& box) {
    return chunk.maxX >= box.minX && chunk.minX <= box.maxX && chunk.maxY >= box.minY && chunk.minY <= box.maxY;
}

}  // namespace

std::vector<DrawVertex> simplifyStrip(std::span<const DrawVertex> strip, double tolerance) {
    if (strip.size() <= 2 || !(tolerance > 0.0)) return {strip.begin(), strip.end()};
    std::vector<DrawVertex> kept;
    kept.push_back(strip.front());
    Sleeve sleeve(tolerance);
    sleeve.restart(strip.front());
    std::size_t anchor = 0, end = 0;  // end: the last vertex the line from the anchor may stop at
    VertexColour runColour = strip[1].colour;
    for (std::size_t k = 1; k < strip.size(); ++k) {
        const DrawVertex& v = strip[k];
        if (end != anchor && !(sameColour(v.colour, runColour) && sleeve.reaches(v))) {
            kept.push_back(strip[end]);
            sleeve.restart(strip[end]);
            anchor = end;
        }
        if (end == anchor) runColour = v.colour;  // the first segment from the anchor sets the run's colour
        sleeve.pass(v);
        end = k;
    }
    kept.push_back(strip[end]);
    return kept;
}

std::vector<StripChunk> chunkStrip(std::span<const DrawVertex> strip, std::size_t verticesPerChunk) {
    const std::size_t size = std::max<std::size_t>(verticesPerChunk, 2);
    std::vector<StripChunk> chunks;
    if (strip.empty()) return chunks;
    chunks.reserve(strip.size() / (size - 1) + 1);
    std::size_t first = 0;
    do {
        StripChunk chunk;
        chunk.first = first;
        chunk.count = std::min(size, strip.size() - first);
        chunk.minX = chunk.maxX = strip[first].x;
        chunk.minY = chunk.maxY = strip[first].y;
        for (const DrawVertex& v : strip.subspan(first, chunk.count)) {
            chunk.minX = std::min(chunk.minX, v.x);
            chunk.maxX = std::max(chunk.maxX, v.x);
            chunk.minY = std::min(chunk.minY, v.y);
            chunk.maxY = std::max(chunk.maxY, v.y);
        }
        chunks.push_back(chunk);
        first += chunk.count - 1;  // the next chunk starts at this one's last vertex
    } while (first + 1 < strip.size());
    return chunks;
}

std::vector<StripRun> StripLevel::runsWithin(const StripBox& box) const {
    std::vector<StripRun> runs;
    for (const StripChunk& chunk : chunks) {
        if (!overlaps(chunk, box)) continue;
        if (!runs.empty() && runs.back().first + runs.back().count == chunk.first + 1) {
            runs.back().count += chunk.count - 1;
            continue;
        }
        runs.push_back(StripRun{chunk.first, chunk.count});
    }
    return runs;
}

StripDetail::StripDetail() : StripDetail(std::vector<DrawVertex>{}) {}

StripDetail::StripDetail(std::vector<DrawVertex> strip) : full_(std::make_unique<StripLevel>()) {
    full_->vertices = std::move(strip);
    full_->chunks = chunkStrip(full_->vertices);
}

const StripLevel& StripDetail::forScale(double pixelsPerMillimetre) {
    if (!(pixelsPerMillimetre > 0.0) || !std::isfinite(pixelsPerMillimetre)) return *full_;
    const double halfPixel = 0.5 / pixelsPerMillimetre;
    const int exponent = static_cast<int>(std::floor(std::log2(halfPixel)));
    if (exponent < kFinestExponent) return *full_;
    return levelOfExponent(std::min(exponent, kCoarsestExponent));
}

// Made from the coarsest level already made that is finer, with what is left of the tolerance
// after that level's own: fewer vertices to pass over, and the two errors add up to at most 2^e.
const StripLevel& StripDetail::levelOfExponent(int exponent) {
    if (const auto made = levels_.find(exponent); made != levels_.end()) return *made->second;
    const auto finer = levels_.lower_bound(exponent);
    const StripLevel& source = finer == levels_.begin() ? *full_ : *std::prev(finer)->second;
    const double tolerance = std::ldexp(1.0, exponent);
    std::vector<DrawVertex> vertices = simplifyStrip(source.vertices, tolerance - source.tolerance);
    if (vertices.size() * 4 > source.vertices.size() * 3) {
        levels_.emplace(exponent, &source);
        return source;
    }
    auto level = std::make_unique<StripLevel>();
    level->tolerance = tolerance;
    level->vertices = std::move(vertices);
    level->chunks = chunkStrip(level->vertices);
    const StripLevel& made = *level;
    owned_.push_back(std::move(level));
    levels_.emplace(exponent, &made);
    return made;
}

}  // namespace tornel::core

// The viewer's Draw view reading of a program: the path the machine follows, read as G-code
// (motion modes, arcs with I/J or R, inches, incremental moves), laid out as one line strip in
// the program's full detail (the drawing makes its coarser levels), and what the path adds up
// to: the length cut, the length travelled and the time the run takes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "files/source_list.h"
#include "viewer/arc_points.h"
#include "viewer/program_reading.h"

namespace tornel::core {

struct VertexColour {
    std::uint8_t red;
    std::uint8_t green;
    std::uint8_t blue;
    std::uint8_t alpha;
};

// Cuts yellow and travel blue, as on the picture; the blue a little lighter, to stand out on
// black.
inline constexpr VertexColour kDrawCutting{255, 255, 0, 255};
inline constexpr VertexColour kDrawTravel{64, 112, 255, 255};

struct DrawVertex {
    // From the path's origin, in millimetres: floats near the path keep their precision.
    float x;
    float y;
    // The colour of the segment that ends here.
    VertexColour colour;
};

struct PathBounds {
    double minX = 0.0;
    double minY = 0.0;
    double maxX = 0.0;
    double maxY = 0.0;
};

// Lengths in millimetres, whatever units the program was written in.
struct RunTotals {
    double cutLength = 0.0;     // of the feed moves (G1, G2, G3)
    double travelLength = 0.0;  // of the rapid moves (G0)
    double feedMinutes = 0.0;   // the feed moves, each at the feed (F) it runs at
    // Feed moves before the program set any feed: the machine's speed for them is unknown, so
    // they are timed as rapid moves.
    double lengthWithoutFeed = 0.0;

    // rapidRate in mm/min, above 0.
    double runMinutes(double rapidRate) const { return feedMinutes + (travelLength + lengthWithoutFeed) / rapidRate; }
};

struct DrawPath {
    std::size_t lineCount = 0;
    // Where the vertices are measured from: the path's first point.
    PlanePoint origin{0.0, 0.0};
    // One line strip. It starts where the program has first given both X and Y: nothing is
    // drawn from where the machine stood before.
    std::vector<DrawVertex> vertices;
    // Of the vertices; all 0 for a path without a point.
    PathBounds bounds;
    RunTotals totals;
    // Nothing is drawn of a program that cannot be read whole.
    std::optional<ViewerFailure> failure;
};

DrawPath readDrawPath(const SourceList& lines);
// The same of a program's text, split into lines as a source list splits them, in one pass.
DrawPath readDrawPath(std::string_view text);

// The pieces of a run's summary, which the window words in its language: a length in millimetres
// to a tenth ("-" beyond any machine), a run time as h:mm:ss rounded to the second.
std::string millimetreText(double length);
std::string clockText(double minutes);

}  // namespace tornel::core

// The viewer's reading of a program: the points of its path with their colour, its extents, the
// five label texts and the scale that fits the path into a drawing area.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "files/source_list.h"

namespace tornel::core {

enum class PathColour : std::uint8_t { Travel, Cutting };

struct PathPoint {
    double x;
    double y;
    // The colour of the segment that ends here.
    PathColour colour;
};

// The extents always hold the point (1, 1), where the reading starts.
struct ViewerExtents {
    double minX = 1.0;
    double minY = 1.0;
    double maxX = 1.0;
    double maxY = 1.0;
};

struct ViewerFailure {
    std::size_t lineIndex;  // 0-based index of the line the reading stopped at
    std::string message;
};

// What one line tells the viewer: its X and Y texts, and the letters that choose the colour.
struct ViewerLine {
    bool hasX = false;
    bool hasY = false;
    bool hasZ = false;
    bool hasMinus = false;
    std::string_view xText;  // set only with hasX; at most kViewerNumberTextLength characters
    std::string_view yText;  // set only with hasY
};

inline constexpr std::size_t kViewerLineLength = 80;
inline constexpr std::size_t kViewerNumberTextLength = 10;

// Looks at the first 80 characters of line only; letters count in capitals only.
ViewerLine readViewerLine(std::string_view line);

// The number at the start of a coordinate text, after blanks; what follows it is ignored, so
// "5 F100" gives 5. Nothing for a text with no number at its start, or one beyond a double.
std::optional<double> viewerCoordinate(std::string_view text);

struct ViewerReading {
    std::size_t lineCount = 0;
    // Valid only without a failure: a failed reading leaves the extent labels as they were.
    ViewerExtents extents;
    // Empty after a failure: nothing is drawn of a program that cannot be read whole.
    std::vector<PathPoint> path;
    std::optional<ViewerFailure> failure;

    std::string linesLabel() const;  // "Lines:12"
    std::string minXLabel() const;   // "Min X:-10.3"
    std::string minYLabel() const;
    std::string maxXLabel() const;
    std::string maxYLabel() const;
};

// Reads the whole program once. The path starts at its first point, in the travel colour.
ViewerReading readViewerProgram(const SourceList& lines);

// The factor that makes the larger range fill the area (height for equal ranges). Where both
// ranges are 0 there is nothing to fit, and the caller's previous scale is kept.
double viewerScale(const ViewerExtents& extents, double height, double width, double previousScale);

}  // namespace tornel::core

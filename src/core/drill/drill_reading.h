// How a drill file's coordinates are read, decided once before the file is read: the user's
// choice, and in the mode "from the file" what the file declares, completed where it says too
// little by the reading under which its holes make a plausible board.
#pragma once

#include <optional>
#include <string>

#include "drill/drill_format.h"
#include "files/source_list.h"

namespace tornel::core {

// The extents of what is drawn beside the holes (a plot of the same board), in millimetres.
struct BoardExtents {
    double minX = 0, minY = 0, maxX = 0, maxY = 0;
};

struct DrillReading {
    // mode Board: thousandths of a millimetre, the rest unused. File and Custom: units, zeros
    // and digits as decided.
    DrillFormat format;
    bool incremental = false;  // coordinates are steps from the last point from the start
    // Every coordinate of the file has a decimal point: zeros and digits play no part.
    bool decimalPointsOnly = false;
    // Why: "from the header: INCH,LZ", "as set", "guessed from the holes: ...".
    std::string basis;
    // No reading made a plausible board: the declared or customary one is used, and a warning
    // says so.
    bool refused = false;

    // "read as inch, leading zeros kept, 2:4 digits (from the header: INCH,LZ)"
    std::string description() const;
    // The warning of a refused guess; empty when there is none.
    std::string refusal() const;
};

// Board and Custom take the choice as it is; File reads the file's declarations and, where they
// leave the units or the digits of zero-suppressed coordinates open, tries the readings a board
// program writes: a reading is plausible where every hole lies within 600 mm of the origin, the
// holes span at least 2 mm, every tool that has a diameter is 0.1 to 10 mm, and, with plot
// extents, every hole lies inside them. Of several plausible readings the one nearest the
// declarations and the customary formats (inch 2:4, metric 3:3, leading zeros left out) wins.
DrillReading decideDrillReading(const SourceList& file, const DrillFormat& choice,
                                const std::optional<BoardExtents>& plot = std::nullopt);

}  // namespace tornel::core

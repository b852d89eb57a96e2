// What the HPGL line readers carry from one plot line to the next, and what they report per line.
#pragma once

#include <cstddef>
#include <string>

namespace tornel::core {

// The program mode feeds Make G-code and reports per-line marks; the conversion mode feeds the
// DXF conversions, starts its texts at "0" so that every line yields a point, and reports none.
enum class PlotReaderMode { program, conversion };

// Positions are 1-based places in the line where they were found (0 = none yet). They are kept
// as found and used unchanged on later lines, never re-based to the line being read.
struct PlotReaderState {
    std::size_t semicolonPosition = 0;
    std::size_t separatorPosition = 0;
    std::size_t commandPosition = 0;
    std::string xText;
    std::string yText;
    int penState = 0;  // 0 = up, 1 = down

    static PlotReaderState startingFor(PlotReaderMode mode) {
        PlotReaderState state;
        if (mode == PlotReaderMode::conversion) state.xText = state.yText = "0";
        return state;
    }
};

// What one line held, cleared for every line; always empty in the conversion mode.
struct PlotLineMarks {
    bool coordinatesPresent = false;
    bool penDownSeen = false;
    bool penUpSeen = false;
};

}  // namespace tornel::core

// The program text of a plot coordinate: converted with its scale, rounded to a thousandth of a
// millimetre and written as number text, remembered by plotter unit.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "gcode/numbers.h"
#include "vector/plot_point.h"

namespace tornel::core {

// Tracks and pads come back to the same coordinates again and again, and converting, rounding
// and writing a coordinate costs many times more than looking it up. Only whole-number texts
// are remembered; their value, and so their text, depends on nothing else.
class PlotCoordinateTexts {
public:
    explicit PlotCoordinateTexts(PlotScale scale);

    // The text of the rounded millimetres of a coordinate text; throws NumberConversionError
    // for a text that is no number, as convertPlotPoint does.
    NumberText text(std::string_view coordinateText);

private:
    struct Entry {
        std::int32_t units;
        NumberText text;
    };

    NumberText computed(long double units) const;

    PlotScale scale_;
    std::vector<Entry> entries_;  // direct-mapped by the unit value
};

}  // namespace tornel::core

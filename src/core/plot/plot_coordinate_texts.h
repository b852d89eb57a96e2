// The program text of a plot coordinate: converted with its scale, rounded to a thousandth of a
// millimetre and written as number text.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "base/numbers.h"
#include "plot/plot_point.h"

namespace tornel::core {

// A move line, "G0 X.. Y.." or "G1 X.. Y..", assembled in place: a plot of a million points is
// mostly these lines, and every copy of their pieces costs.
class MoveLine {
public:
    // Coordinate texts are at most 22 characters long.
    static constexpr std::size_t kLongestCoordinate = 22;

    std::string_view view(int penState) {
        chars_[1] = penState == 1 ? '1' : '0';
        return {chars_, length_};
    }

private:
    friend class PlotCoordinateTexts;
    char chars_[4 + kLongestCoordinate + 2 + kLongestCoordinate] = {'G', '0', ' ', 'X'};
    std::size_t length_ = 4;
};

// Writing a coordinate through the extended-precision conversion, RoundTo and the number text
// costs many times more than reading the plot line it came from. Plots write whole plotter
// units, and for those the same text comes out of integer arithmetic exactly (see writeText()),
// faster than it could be looked up in a table of texts remembered by unit.
class PlotCoordinateTexts {
public:
    explicit PlotCoordinateTexts(PlotScale scale) : scale_(scale) {}

    // Writes the text of the rounded millimetres of a coordinate text to out, as
    // NumberText(roundedPlotPoint(convertPlotPoint(...))) writes them, and returns the end of
    // the text; out has room for MoveLine::kLongestCoordinate characters. Throws
    // NumberConversionError for a text that is no number, as convertPlotPoint does.
    char* writeText(std::string_view coordinateText, char* out) const;

    // The point of a move line: X first, so that its error comes first.
    void writePoint(std::string_view xText, std::string_view yText, MoveLine& line) const {
        char* out = writeText(xText, line.chars_ + 4);
        *out++ = ' ';
        *out++ = 'Y';
        out = writeText(yText, out);
        line.length_ = static_cast<std::size_t>(out - line.chars_);
    }

    // The same for coordinates already read as whole units (at most a thousand million).
    void writePoint(std::int32_t xUnits, std::int32_t yUnits, MoveLine& line) const {
        char* out = writeUnits(xUnits, line.chars_ + 4);
        *out++ = ' ';
        *out++ = 'Y';
        out = writeUnits(yUnits, out);
        line.length_ = static_cast<std::size_t>(out - line.chars_);
    }

private:
    char* writeComputed(long double units, char* out) const;
    char* writeUnits(std::int64_t units, char* out) const;

    PlotScale scale_;
};

}  // namespace tornel::core

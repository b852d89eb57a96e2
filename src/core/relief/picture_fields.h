// What the picture commands take from the bitmap window: the texts of its fields and its choices,
// and the values that the commands share (relief depth, the depth read anew at every pixel).
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "gcode/numbers.h"

namespace tornel::core {

enum class PictureMode { Engraving, Lines, Spiral };

// The bitmap window's fields as texts, with the window's initial values.
struct PictureFields {
    std::string stepX = "0.1";    // edt3, millimetres per pixel column
    std::string stepY = "0.1";    // edt4, millimetres per pixel row
    std::string depth = "1";      // edt5, maximum relief depth or engraving depth
    std::string safeZ = "5";      // edt8
    std::string feed = "800";     // edt6, copied into the program as typed
    std::string speed = "18000";  // edt7, copied into the program as typed
    PictureMode mode = PictureMode::Lines;
    bool compression = false;  // chk1
    // The depth field's text as it stands now. The 3D paths and the exports read it at every
    // pixel, so an edit during a run takes effect from the next pixel; when empty, depth holds.
    std::function<std::string()> currentDepth;
    // The compression box as it stands now, read at every point of the Lines path; when empty,
    // compression holds.
    std::function<bool()> currentCompression;
};

// The fields converted at the start of a command, in the window's order.
struct PictureNumbers {
    double stepX = 0;
    double stepY = 0;
    double maxDepth = 0;
    double safeHeight = 0;
};

// Converts stepX, stepY, depth and safeZ in this order. Throws NumberConversionError for the
// first one that is no number.
PictureNumbers convertPictureFields(const PictureFields& fields);

// The relief depth of pixel value v under the depth number m: m / 100 * v / 2.55 in extended
// precision, in that order, rounded to thousandths with halves to even.
inline double reliefDepth(long double m, std::uint8_t v) {
    constexpr long double k255 = 2.55L;
    return roundToThousandth(m / 100 * v / k255);
}

// The relief depth of each pixel read, with the depth field's text read anew every time. A text
// that stays the same is converted once, and its 256 depths and their texts are kept until it
// changes.
class ReliefDepthReader {
public:
    explicit ReliefDepthReader(const PictureFields& fields);

    // Throws NumberConversionError when the depth text is no number at this read.
    double depth(std::uint8_t v) { return entry(v).depth; }
    const NumberText& depthText(std::uint8_t v) { return entry(v).text; }

private:
    struct Entry {
        double depth = 0;
        NumberText text{0.0};
    };
    const Entry& entry(std::uint8_t v) {
        if (fields_.currentDepth) refresh(fields_.currentDepth());
        if (!known_[v]) fill(v);
        return entries_[v];
    }
    void refresh(const std::string& text);
    void fill(std::uint8_t v);

    const PictureFields& fields_;
    std::string text_;
    long double m_ = 0;
    std::array<bool, 256> known_{};
    std::array<Entry, 256> entries_{};
};

}  // namespace tornel::core

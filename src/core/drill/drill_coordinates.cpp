#include "drill/drill_coordinates.h"

#include <cmath>
#include <cstdint>

namespace tornel::core {
namespace {

constexpr double kPowersOfTen[] = {1e0L,  1e1L,  1e2L,  1e3L,  1e4L,  1e5L,  1e6L,  1e7L,  1e8L, 1e9L,
                                   1e10L, 1e11L, 1e12L, 1e13L, 1e14L, 1e15L, 1e16L, 1e17L, 1e18L};

double scaled(std::int64_t count, int exponent) {
    if (exponent >= 0) return static_cast<double>(count) * kPowersOfTen[exponent];
    return static_cast<double>(count) / kPowersOfTen[-exponent];
}

}  // namespace

double coordinateValue(std::string_view text, OmittedZeros zeros, DrillDigits digits) {
    // Nearly every coordinate is a sign and digits: read here; anything else (a decimal point, a
    // blank, a bad character) goes to the general conversion, which also names a bad text.
    std::size_t at = 0;
    bool negative = false;
    if (!text.empty() && (text[0] == '+' || text[0] == '-')) negative = text[at++] == '-';
    const std::size_t first = at;
    std::int64_t count = 0;
    for (; at < text.size(); ++at) {
        const unsigned digit = static_cast<unsigned char>(text[at]) - unsigned{'0'};
        if (digit > 9) break;
        count = count * 10 + static_cast<std::int64_t>(digit);
    }
    const int length = static_cast<int>(at - first);
    if (at != text.size() || length == 0 || length > 18) return static_cast<double>(textToNumber(text));
    if (negative) count = -count;
    if (zeros == OmittedZeros::Trailing) return scaled(count, digits.integer - length);
    return scaled(count, -digits.decimal);
}

NumberText formatMillimetres(double millimetres) {
    constexpr double kUnitsPerMillimetre = 1e4;
    const double units = millimetres * kUnitsPerMillimetre;
    // Within 2^52 units a double holds every whole count, and halves round away from zero; beyond
    // that no mill travels (and NumberText refuses a value of 16 whole digits anyway).
    if (std::fabs(units) < 4.5e15)
        return NumberText::ofFixedPoint(static_cast<std::int64_t>(units + (units < 0 ? -0.5 : 0.5)),
                                        kFormatMillimetreDecimals);
    return NumberText(millimetres);
}

}  // namespace tornel::core

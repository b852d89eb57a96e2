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

double wholeCountValue(std::int64_t count, std::size_t length, OmittedZeros zeros, DrillDigits digits) {
    if (zeros == OmittedZeros::Trailing) return scaled(count, digits.integer - static_cast<int>(length));
    return scaled(count, -digits.decimal);
}

double coordinateValue(std::string_view text, OmittedZeros zeros, DrillDigits digits) {
    // Anything but a sign and digits (a decimal point, a blank, a bad character) goes to the
    // general conversion, which also names a bad text.
    std::size_t at = 0;
    std::int64_t count = 0;
    std::size_t length = 0;
    if (!readWholeCount(text, at, count, length) || at != text.size()) return static_cast<double>(textToNumber(text));
    return wholeCountValue(count, length, zeros, digits);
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

#include "plot/plot_coordinate_texts.h"

#include <charconv>
#include <cstring>

namespace tornel::core {
namespace {

// Whole units up to a thousand million, a plot 25 km wide: far beyond any board, and small
// enough that the conversion's rounding errors stay far from deciding a thousandth (below).
constexpr std::int64_t kLargestExactUnits = 1'000'000'000;

// "0" to "999", and "" (for 0) and ".001" to ".999" without trailing zeros, four bytes each with
// their lengths: a coordinate is written with a few whole stores, whatever its digits.
struct DigitGroups {
    char whole[1000][4];
    std::uint8_t wholeLength[1000];
    char fraction[1000][4];
    std::uint8_t fractionLength[1000];
};

constexpr DigitGroups kDigitGroups = [] {
    DigitGroups groups{};
    for (int v = 0; v < 1000; ++v) {
        const char digits[3] = {static_cast<char>('0' + v / 100), static_cast<char>('0' + v / 10 % 10),
                                static_cast<char>('0' + v % 10)};
        const int wholeDigits = v >= 100 ? 3 : v >= 10 ? 2 : 1;
        for (int d = 0; d < wholeDigits; ++d) groups.whole[v][d] = digits[3 - wholeDigits + d];
        groups.wholeLength[v] = static_cast<std::uint8_t>(wholeDigits);
        if (v == 0) continue;
        const int fractionDigits = v % 10 != 0 ? 3 : v % 100 != 0 ? 2 : 1;
        groups.fraction[v][0] = '.';
        for (int d = 0; d < fractionDigits; ++d) groups.fraction[v][d + 1] = digits[d];
        groups.fractionLength[v] = static_cast<std::uint8_t>(fractionDigits + 1);
    }
    return groups;
}();

}  // namespace

// The thousandths of a millimetre that RoundTo(plotMillimetres(units), -3) gives, in integers.
// The exact millimetres never lie halfway between two thousandths: a half would be 5000 ten-
// millionths modulo 10000, while 249936 and 254000 are multiples of 16 and so is every count of
// ten-millionths modulo 10000 (itself a multiple of 16). The nearest half is thus at least 8E-7 mm
// away, while the extended-precision steps of the full path, the double it is stored in and
// RoundTo's division stay below 1E-8 mm for values under 2.6E7 mm: both paths land on the same
// thousandth.
std::int64_t PlotCoordinateTexts::exactThousandths(std::int64_t units) const {
    const bool negative = units < 0;
    const std::uint64_t thousandths =
        (tenMillionthsOf(static_cast<std::uint64_t>(negative ? -units : units)) + 5000) / 10000;
    return negative ? -static_cast<std::int64_t>(thousandths) : static_cast<std::int64_t>(thousandths);
}

char* PlotCoordinateTexts::writeComputed(long double units, char* out) const {
    const NumberText number(roundToThousandth(plotMillimetres(units, scale_)));
    const std::string_view text = number.view();
    std::memcpy(out, text.data(), text.size());
    return out + text.size();
}

char* PlotCoordinateTexts::writeText(std::string_view coordinateText, char* out) const {
    const std::optional<std::int64_t> units = wholeNumberOf(coordinateText);
    if (!units) return writeComputed(textToNumber(coordinateText), out);
    if (*units < -kLargestExactUnits || *units > kLargestExactUnits)
        return writeComputed(static_cast<long double>(*units), out);
    return writeUnits(*units, out);
}

char* PlotCoordinateTexts::writeUnits(std::int64_t units, char* out) const {
    // Written as number text writes a value with at most three decimals: no trailing zeros,
    // no point for a whole number, "0" without a sign. The groups may write up to three bytes
    // past the text, within the room out has.
    std::int64_t thousandths = exactThousandths(units);
    *out = '-';
    out += thousandths < 0;
    const auto magnitude = static_cast<std::uint64_t>(thousandths < 0 ? -thousandths : thousandths);
    const std::uint64_t whole = magnitude / 1000;
    const auto fraction = static_cast<unsigned>(magnitude % 1000);
    if (whole < 1000) {
        std::memcpy(out, kDigitGroups.whole[whole], 4);
        out += kDigitGroups.wholeLength[whole];
    } else {
        out = std::to_chars(out, out + 12, whole).ptr;
    }
    std::memcpy(out, kDigitGroups.fraction[fraction], 4);
    return out + kDigitGroups.fractionLength[fraction];
}

}  // namespace tornel::core

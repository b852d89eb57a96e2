#include "plot/plot_coordinate_texts.h"

#include <charconv>
#include <cstring>

namespace tornel::core {
namespace {

// Whole units up to a thousand million, a plot 25 km wide: far beyond any board, and small
// enough that the conversion's rounding errors stay far from deciding a thousandth (below).
constexpr std::int64_t kLargestExactUnits = 1'000'000'000;

// The value of a text that is a whole number of at most 15 digits with optional blanks around it
// and a sign, the form plots write; anything else is left to the full number conversion.
bool wholeUnits(std::string_view text, std::int64_t& units) {
    const std::size_t n = text.size();
    std::size_t i = 0;
    // Nothing but a few digits, as almost every coordinate of a plot.
    if (n - 1 < 9) {
        std::uint64_t value = 0;
        for (; i < n && static_cast<unsigned char>(text[i] - '0') <= 9; ++i) value = value * 10 + (text[i] - '0');
        if (i == n) {
            units = static_cast<std::int64_t>(value);
            return true;
        }
        i = 0;
    }
    while (i < n && text[i] == ' ') ++i;
    bool negative = false;
    if (i < n && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    const std::size_t digitsStart = i;
    std::int64_t value = 0;
    for (; i < n && static_cast<unsigned char>(text[i] - '0') <= 9 && i - digitsStart < 15; ++i)
        value = value * 10 + (text[i] - '0');
    if (i == digitsStart) return false;
    while (i < n && text[i] == ' ') ++i;
    if (i != n) return false;
    units = negative ? -value : value;
    return true;
}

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

// The thousandths of a millimetre that RoundTo(plotMillimetres(units), -3) gives, in integers.
// A corrected unit is 249936 ten-millionths of a millimetre and a plain one 254 ten-thousandths:
// the exact millimetres have seven or four decimals, and they never lie halfway between two
// thousandths (249936 u is a multiple of 16 and 254 u is even, while a half would need
// 5000 modulo 10000, or 5 modulo 10). The nearest half is thus at least 8E-7 mm (corrected) or
// 1E-4 mm (plain) away, while the extended-precision steps of the full path, the double it is
// stored in and RoundTo's division stay below 1E-8 mm for values under 2.6E7 mm: both paths
// land on the same thousandth.
std::int64_t exactThousandths(std::int64_t units, PlotScale scale) {
    const bool negative = units < 0;
    const std::uint64_t magnitude = static_cast<std::uint64_t>(negative ? -units : units);
    const std::uint64_t thousandths =
        scale == PlotScale::corrected ? (magnitude * 249936 + 5000) / 10000 : (magnitude * 254 + 5) / 10;
    return negative ? -static_cast<std::int64_t>(thousandths) : static_cast<std::int64_t>(thousandths);
}

}  // namespace

char* PlotCoordinateTexts::writeComputed(long double units, char* out) const {
    const NumberText number(roundToThousandth(plotMillimetres(units, scale_)));
    const std::string_view text = number.view();
    std::memcpy(out, text.data(), text.size());
    return out + text.size();
}

char* PlotCoordinateTexts::writeText(std::string_view coordinateText, char* out) const {
    std::int64_t units = 0;
    if (!wholeUnits(coordinateText, units)) return writeComputed(textToNumber(coordinateText), out);
    if (units < -kLargestExactUnits || units > kLargestExactUnits)
        return writeComputed(static_cast<long double>(units), out);

    return writeUnits(units, out);
}

char* PlotCoordinateTexts::writeUnits(std::int64_t units, char* out) const {
    // Written as number text writes a value with at most three decimals: no trailing zeros,
    // no point for a whole number, "0" without a sign. The groups may write up to three bytes
    // past the text, within the room out has.
    std::int64_t thousandths = exactThousandths(units, scale_);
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

// Number conversion (source text to number) and number text (number to program text), the
// rounding helper RoundTo, all locale-independent: the process locale never changes them.
#pragma once

#include <charconv>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include "base/number_scan.h"

namespace tornel::core {

// Reads a number the way every source reader does: the grammar of scanNumber, nothing else.
// Throws NumberConversionError, and NumberRangeError for a number beyond the range of a double
// ("1e400"), which would otherwise be carried on as infinity.
long double textToNumber(std::string_view text);

// The same grammar without throwing; returns false where textToNumber would throw.
bool tryTextToNumber(std::string_view text, long double& value);

// The text of a number as programs and drawings hold it, always plain decimal, since no
// controller reads an exponent: at most 15 significant digits, "." as decimal separator, no
// trailing zeros, no decimal below the 18th (the places a value of 0.0001 uses), so a value below
// 5E-19 is written "0". A value with more than 15 whole digits, or no finite value at all, has no
// such text: the constructor throws CommandError saying so, and the command ends there.
// Held in a small buffer so that writing millions of coordinates allocates nothing.
class NumberText {
public:
    // The places the text goes to: 15 digits of the smallest value still written with all of them.
    static constexpr int kMostDecimals = 18;
    // The decimal exponent of the largest value written: 15 whole digits.
    static constexpr int kLargestExponent = 14;

    explicit NumberText(double value);
    // The text of any value for a message to the user, never for a program: the program's text
    // where it has one, otherwise the general form of the first digit, the others and the
    // exponent ("1.5E20", "-1E308"), "INF" or "NAN". Never throws.
    static NumberText forMessage(double value);
    // The text of n / 1000 for the whole number n that text holds (blanks, sign, up to 15
    // digits), written from its digits. It equals NumberText(textToNumber(text) / 1000) for
    // such a text: the quotient has at most 15 significant digits, so its 15-digit text is the
    // decimal itself. Nothing for any other text, which then takes the general way.
    static std::optional<NumberText> ofThousandths(std::string_view text);
    // Writes that text for the whole number n itself (at most 15 digits) to out, which has room
    // for kMaxLength bytes, and returns its end: a writer that rounded a coordinate to whole
    // thousandths writes it straight into its line.
    static char* writeWholeThousandths(std::int64_t thousandths, char* out);
    // The text of units / 10^decimals (decimals 0 to 9), written from its digits, without
    // trailing zeros: a fixed-point value such as ten-thousandths of a millimetre. Throws
    // CommandError, as the constructor does, for a value of more than 15 whole digits.
    static NumberText ofFixedPoint(std::int64_t units, int decimals);
    std::string_view view() const { return {chars_, length_}; }
    // Copies the text to out, which has room for kMaxLength bytes, and returns the end of the
    // copy. The whole buffer is copied in one fixed-size move, cheaper than a copy of the text.
    static constexpr std::size_t kMaxLength = 24;
    char* copyTo(char* out) const {
        std::memcpy(out, chars_, kMaxLength);
        return out + length_;
    }
    operator std::string_view() const { return view(); }
    std::string str() const { return std::string(view()); }

private:
    NumberText() = default;
    // The text of magnitude / 10^Decimals with its sign.
    template <int Decimals>
    static NumberText ofMagnitude(bool negative, std::uint64_t magnitude);

    // The longest text is 21 characters: "-0.000123456789012345".
    char chars_[kMaxLength];
    std::uint8_t length_ = 0;
};

inline std::string numberText(double value) { return NumberText(value).str(); }

// v rounded to a multiple of 10^e, exact halves to the even neighbour, in extended precision.
long double RoundTo(long double value, int exponent);

// RoundTo(v, -3) stored as a double: the three-decimal millimetre value every generator writes.
inline double roundToThousandth(long double value) { return static_cast<double>(RoundTo(value, -3)); }

// Writes magnitude / 10^Decimals as plain decimal digits to out and returns the end: the whole
// part, then a point and the fraction without its trailing zeros where there is one. out has
// room for twenty whole digits, the point and Decimals more. A template, so that its divisions are
// by constants: the drawings and drilling programs write every coordinate through it.
template <int Decimals>
inline constexpr std::uint64_t kDecimalScale = [] {
    std::uint64_t scale = 1;
    for (int d = 0; d < Decimals; ++d) scale *= 10;
    return scale;
}();

template <int Decimals>
char* writeFixedPointDigits(std::uint64_t magnitude, char* out) {
    static_assert(Decimals >= 0 && Decimals <= 9);
    constexpr std::uint64_t kScale = kDecimalScale<Decimals>;
    out = std::to_chars(out, out + 20, magnitude / kScale).ptr;
    std::uint64_t fraction = magnitude % kScale;
    if (fraction == 0) return out;
    int digits = Decimals;
    while (fraction % 10 == 0) {
        fraction /= 10;
        --digits;
    }
    *out++ = '.';
    for (int d = digits - 1; d >= 0; --d) {
        out[d] = static_cast<char>('0' + fraction % 10);
        fraction /= 10;
    }
    return out + digits;
}

}  // namespace tornel::core

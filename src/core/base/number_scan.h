// The one scan of number texts every reader goes through, and the value of what it found. Inline:
// the readers of large files call it for every coordinate.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace tornel::core {

// The number a text starts with, in the grammar blanks, sign, digits with an optional "." part,
// an optional exponent ("E" or "e", sign, digits), blanks. A reader that wants the whole text to
// be a number asks that end be its size; the viewer reads the number at the start of a word.
struct NumberScan {
    // Where the number ends (the blanks before it counted in), and where the blanks after it end.
    // Both 0 where the text starts with no number: no digit and no point after the sign.
    std::size_t numberEnd = 0;
    std::size_t end = 0;
    bool negative = false;
    bool whole = false;  // digits alone, with neither a point nor an exponent
    // The significant digits (leading zeros dropped): how many, and as an integer where there
    // are at most 19 of them.
    long long digitCount = 0;
    std::uint64_t mantissa = 0;
    // The value is mantissa * 10^scale.
    long long scale = 0;
    std::string_view mantissaText;  // the digits and the point as written

    bool found() const { return numberEnd != 0; }
};

// Powers of ten that a long double holds exactly (5^27 < 2^64), so one multiply or divide by
// them rounds correctly.
inline constexpr int kExactPowersOfTen = 27;
inline constexpr auto kPowersOfTen = [] {
    std::array<long double, kExactPowersOfTen + 1> powers{};
    powers[0] = 1.0L;
    for (int i = 1; i <= kExactPowersOfTen; ++i) powers[i] = powers[i - 1] * 10.0L;
    return powers;
}();

namespace number_scan_detail {

inline bool isDigit(char c) { return static_cast<unsigned char>(c - '0') <= 9; }

// Appends the run of digits at p to the mantissa and returns its end. Past 19 significant
// digits the mantissa is no longer used (the value comes from the C library), so its wrapping
// does no harm.
inline const char* takeDigits(const char* p, const char* stop, std::uint64_t& mantissa) {
    for (; p < stop && isDigit(*p); ++p) mantissa = mantissa * 10 + static_cast<std::uint64_t>(*p - '0');
    return p;
}

// What follows the digits before a point: the point and its digits, the exponent, the blanks
// after. Out of line, so that the scan of a whole number, which ends before it, stays small.
NumberScan scanNumberAfterWholeDigits(std::string_view text, const char* mantissaStart, const char* p,
                                      std::uint64_t mantissa, long long digitCount, bool negative);

}  // namespace number_scan_detail

inline NumberScan scanNumber(std::string_view text) {
    const char* const stop = text.data() + text.size();
    const char* p = text.data();
    while (p < stop && *p == ' ') ++p;
    bool negative = false;
    if (p < stop && (*p == '+' || *p == '-')) negative = *p++ == '-';

    const char* const mantissaStart = p;
    std::uint64_t mantissa = 0;
    while (p < stop && *p == '0') ++p;  // leading zeros are no significant digits
    const char* const significantStart = p;
    p = number_scan_detail::takeDigits(p, stop, mantissa);
    const long long digitCount = p - significantStart;
    if (p == stop && p != mantissaStart) {
        // Digits to the end of the text, as drill files and plots hold their numbers almost
        // everywhere: nothing else to look for.
        return {text.size(), text.size(), negative, true, digitCount, mantissa, 0, {mantissaStart, stop}};
    }
    return number_scan_detail::scanNumberAfterWholeDigits(text, mantissaStart, p, mantissa, digitCount, negative);
}

// The value of digits (mantissaText, as scanned) times 10^scale, with more than 19 significant
// digits or a scale beyond the exact powers, by the C library under the "C" locale; NaN beyond the
// extended range. Returned, not written through a reference: an extended value whose address is
// taken goes through memory on every scan.
long double libraryNumberValue(std::string_view mantissaText, long long scale);

// The value of a scanned number, correctly rounded to extended precision; false for a number
// beyond the extended range.
inline bool scannedValue(const NumberScan& number, long double& value) {
    const long long scale = number.scale;
    long double v = static_cast<long double>(number.mantissa);
    if (number.digitCount > 19 || scale < -kExactPowersOfTen || scale > kExactPowersOfTen) [[unlikely]] {
        if (number.digitCount != 0) {
            v = libraryNumberValue(number.mantissaText, scale);
            if (v != v) return false;
        }
    } else if (scale < 0) {
        v /= kPowersOfTen[static_cast<std::size_t>(-scale)];
    } else if (scale > 0) {
        v *= kPowersOfTen[static_cast<std::size_t>(scale)];
    }
    value = number.negative ? -v : v;
    return true;
}

// The short way for the numbers most texts hold: a plain decimal at the start of a text of at most
// kLongest characters (at most 19, so that its digits fit the mantissa and its decimals the exact
// powers): blanks, a sign, digits with at most one point, no exponent. Where it answers (true),
// numberEnd and value() are what scanNumber and scannedValue give; it gathers less than the
// scan, and for short texts the compiler unrolls its loop. False for any other text, which then
// takes the general scan: a longer one, one whose number has an exponent, and one that starts with
// no number at all.
struct PlainDecimal {
    std::size_t numberEnd = 0;
    bool negative = false;
    std::uint64_t mantissa = 0;
    int fractionDigits = 0;

    long double value() const {
        long double v = static_cast<long double>(mantissa);
        if (fractionDigits > 0) v /= kPowersOfTen[static_cast<std::size_t>(fractionDigits)];
        return negative ? -v : v;
    }
};

template <std::size_t kLongest>
inline bool readPlainDecimal(std::string_view text, PlainDecimal& decimal) {
    static_assert(kLongest <= 19, "19 digits fit the mantissa");
    const std::size_t n = text.size();
    if (n > kLongest) return false;
    std::size_t i = 0;
    while (i < n && text[i] == ' ') ++i;
    bool negative = false;
    if (i < n && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    const std::size_t mantissaStart = i;
    std::uint64_t mantissa = 0;
    int fractionDigits = 0;
    // The digits before the point and those after it in loops of their own: a loop that also
    // watched for the point cost twice as much per digit.
    for (; i < n && number_scan_detail::isDigit(text[i]); ++i)
        mantissa = mantissa * 10 + static_cast<std::uint64_t>(text[i] - '0');
    if (i < n && text[i] == '.') {
        const std::size_t fractionStart = ++i;
        for (; i < n && number_scan_detail::isDigit(text[i]); ++i)
            mantissa = mantissa * 10 + static_cast<std::uint64_t>(text[i] - '0');
        fractionDigits = static_cast<int>(i - fractionStart);
    }
    if (i == mantissaStart || (i < n && (text[i] == 'E' || text[i] == 'e'))) return false;
    decimal = {i, negative, mantissa, fractionDigits};
    return true;
}

// The short way for the whole numbers drill files and plots hold as coordinates almost everywhere:
// for a text that scanNumber reads whole (blanks, sign, digits, blanks and nothing else) with at
// most 15 significant digits, exact in integers and in a double, its magnitude and sign, from a
// loop that looks for nothing else. False for any other text.
inline bool readWholeNumber(std::string_view text, std::uint64_t& magnitude, bool& negative) {
    const char* p = text.data();
    const char* end = p + text.size();
    while (p < end && *p == ' ') ++p;
    while (end > p && end[-1] == ' ') --end;
    negative = false;
    if (p < end && (*p == '+' || *p == '-')) negative = *p++ == '-';
    while (end - p > 1 && *p == '0') ++p;  // leading zeros, keeping a last digit
    if (p == end || end - p > 15) return false;
    magnitude = 0;
    for (; p < end; ++p) {
        const unsigned digit = static_cast<unsigned char>(*p - '0');
        if (digit > 9) return false;
        magnitude = magnitude * 10 + digit;
    }
    return true;
}

// The same as a signed value.
inline std::optional<std::int64_t> wholeNumberOf(std::string_view text) {
    std::uint64_t magnitude = 0;
    bool negative = false;
    if (!readWholeNumber(text, magnitude, negative)) return std::nullopt;
    const auto value = static_cast<std::int64_t>(magnitude);
    return negative ? -value : value;
}

}  // namespace tornel::core

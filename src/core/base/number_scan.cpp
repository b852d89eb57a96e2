/*
 * Holds the out-of-line parts of the number scan: the rest of the scan after the whole digits, and
 * the C-library value used where the digits or the scale go beyond the exact fast path.
 */
#include "base/number_scan.h"

#include <locale.h>
#include <cmath>
#include <cstdlib>
#include <string>

namespace tornel::core {
namespace {

// Digits of the mantissa, without the point and without leading zeros.
std::string significantDigits(std::string_view mantissaText) {
    std::string digits;
    for (char c : mantissaText)
        if (c >= '0' && c <= '9' && (c != '0' || !digits.empty())) digits += c;
    return digits;
}

}  // namespace

long double libraryNumberValue(std::string_view mantissaText, long long scale) {
    // Made once, on the first call, so every conversion reads "." as the point whatever the
    // process locale is.
    static locale_t cLocale = newlocale(LC_NUMERIC_MASK, "C", nullptr);
    // For example, "0012.50" with scale -2 gives "1250E-2", which is 12.5: the point is dropped
    // because the scale already counts the decimals.
    const std::string normalized = significantDigits(mantissaText) + "E" + std::to_string(scale);
    char* end = nullptr;
    const long double value = strtold_l(normalized.c_str(), &end, cLocale);
    // The digits and the exponent always make a number; only its size can fail.
    if (end != normalized.c_str() + normalized.size() || std::isinf(value)) return std::nanl("");
    return value;
}

namespace number_scan_detail {

NumberScan scanNumberAfterWholeDigits(std::string_view text, const char* mantissaStart, const char* p,
                                      std::uint64_t mantissa, long long digitCount, bool negative) {
    const char* const begin = text.data();
    const char* const stop = begin + text.size();
    long long fractionDigits = 0;
    const bool point = p < stop && *p == '.';
    if (point) {
        const char* const fractionStart = ++p;
        // Zeros after the point are leading zeros only when no significant digit came before it:
        // "0.005" skips two of them, "10.05" none.
        if (digitCount == 0)
            while (p < stop && *p == '0') ++p;
        const char* const significantStart = p;
        p = takeDigits(p, stop, mantissa);
        digitCount += p - significantStart;
        fractionDigits = p - fractionStart;
    }
    if (p == mantissaStart) return {};  // neither a digit nor the point
    const std::string_view mantissaText(mantissaStart, static_cast<std::size_t>(p - mantissaStart));

    long long exponent = 0;
    const bool hasExponent = p < stop && (*p == 'E' || *p == 'e');
    if (hasExponent) {
        ++p;
        bool negativeExponent = false;
        if (p < stop && (*p == '+' || *p == '-')) negativeExponent = *p++ == '-';
        for (; p < stop && isDigit(*p); ++p)
            if (exponent < 1000000) exponent = exponent * 10 + (*p - '0');
        if (negativeExponent) exponent = -exponent;
    }
    const auto numberEnd = static_cast<std::size_t>(p - begin);
    while (p < stop && *p == ' ') ++p;
    // For example, "1.25e3" gives mantissa 125, two fraction digits and exponent 3, so scale 1:
    // 125 * 10 = 1250.
    return {numberEnd, static_cast<std::size_t>(p - begin), negative,    !point && !hasExponent, digitCount,
            mantissa,  exponent - fractionDigits,           mantissaText};
}

}  // namespace number_scan_detail

}  // namespace tornel::core

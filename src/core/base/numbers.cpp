#include "base/numbers.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>

#include "base/command_error.h"

namespace tornel::core {
namespace {

// Most program numbers are millimetres with at most three decimals. When the value is the double
// nearest to such a decimal, that decimal is also its 15-digit rounding (a double holds more
// than 15 digits), so it can be written straight from the integer count of thousandths.
bool writeThousandths(double value, char*& out) {
    if (!(std::fabs(value) < 1e11)) return false;
    // Any rounding of the product will do: a wrong neighbour fails the check below.
    const double scaled = value * 1000.0;
    long long thousandths = static_cast<long long>(scaled + (scaled < 0 ? -0.5 : 0.5));
    if (static_cast<double>(thousandths) / 1000.0 != value) return false;
    if (thousandths < 0) {
        *out++ = '-';
        thousandths = -thousandths;
    }
    out = std::to_chars(out, out + 16, thousandths / 1000).ptr;
    int fraction = static_cast<int>(thousandths % 1000);
    if (fraction != 0) {
        char digits[3] = {static_cast<char>('0' + fraction / 100), static_cast<char>('0' + fraction / 10 % 10),
                          static_cast<char>('0' + fraction % 10)};
        int count = digits[2] != '0' ? 3 : digits[1] != '0' ? 2 : 1;
        *out++ = '.';
        for (int d = 0; d < count; ++d) *out++ = digits[d];
    }
    return true;
}

// The plain decimal text of a value too small for fifteen digits within kMostDecimals: the value
// rounded to that many decimals, trailing zeros dropped. False when it rounds to zero.
bool writeTinyValue(double value, char*& out) {
    char fixed[8 + NumberText::kMostDecimals];
    auto result = std::to_chars(fixed, fixed + sizeof fixed, std::fabs(value), std::chars_format::fixed,
                                NumberText::kMostDecimals);
    const char* end = result.ptr;
    while (end[-1] == '0') --end;
    if (end[-1] == '.') return false;  // "0." : nothing left
    if (value < 0) *out++ = '-';
    const std::size_t length = static_cast<std::size_t>(end - fixed);
    std::memcpy(out, fixed, length);
    out += length;
    return true;
}

// Why a value has no program text: beyond fifteen whole digits, or no finite number at all.
std::string unwritableMessage(double value) {
    if (std::isnan(value)) return "A computed number is undefined (NaN) and cannot be written";
    if (std::isinf(value)) return "A computed number is infinite and cannot be written";
    // Its fifteen significant digits, then zeros: the value as it would have been written.
    char scientific[40];
    auto result = std::to_chars(scientific, scientific + sizeof scientific, value, std::chars_format::scientific, 14);
    const std::string_view text(scientific, static_cast<std::size_t>(result.ptr - scientific));
    const std::size_t e = text.find('e');
    int exponent = 0;
    std::from_chars(text.data() + e + 1 + (text[e + 1] == '+' ? 1 : 0), text.data() + text.size(), exponent);
    std::string digits;
    for (char c : text.substr(0, e))
        if (c != '.') digits += c;
    const bool negative = digits[0] == '-';
    if (negative) digits.erase(0, 1);
    digits.resize(static_cast<std::size_t>(exponent) + 1, '0');
    return "The number " + std::string(negative ? "-" : "") + digits +
           " is too large to write: a program holds numbers below 1000000000000000";
}

}  // namespace

namespace {

enum class NumberReading { Number, NoNumber, BeyondRange };

// A number beyond the largest double has no decimal text a program could hold and would be
// carried on as infinity: it is refused where it is read, not where it is written.
NumberReading readNumberText(std::string_view text, long double& value) {
    PlainDecimal decimal;
    if (readPlainDecimal<19>(text, decimal) &&
        text.find_first_not_of(' ', decimal.numberEnd) == std::string_view::npos) {
        value = decimal.value();
        return NumberReading::Number;
    }
    const NumberScan number = scanNumber(text);
    if (!number.found() || number.end != text.size()) return NumberReading::NoNumber;
    if (!scannedValue(number, value) || !std::isfinite(static_cast<double>(value))) return NumberReading::BeyondRange;
    return NumberReading::Number;
}

}  // namespace

bool tryTextToNumber(std::string_view text, long double& value) {
    return readNumberText(text, value) == NumberReading::Number;
}

long double textToNumber(std::string_view text) {
    long double value;
    switch (readNumberText(text, value)) {
    case NumberReading::Number:
        return value;
    case NumberReading::NoNumber:
        throw NumberConversionError(text);
    case NumberReading::BeyondRange:
        break;
    }
    throw NumberRangeError(text);
}

NumberText::NumberText(double value) {
    if (!std::isfinite(value)) throw CommandError(unwritableMessage(value));
    char* out = chars_;
    auto put = [&](std::string_view s) {
        std::memcpy(out, s.data(), s.size());
        out += s.size();
    };
    if (value == 0.0) {
        chars_[0] = '0';
        length_ = 1;
        return;
    }
    if (writeThousandths(value, out)) {
        length_ = static_cast<std::uint8_t>(out - chars_);
        return;
    }
    // 15 significant digits, correctly rounded: d.dddddddddddddde[+-]xx
    char sci[40];
    auto result = std::to_chars(sci, sci + sizeof sci, std::fabs(value), std::chars_format::scientific, 14);
    char* ePos = static_cast<char*>(std::memchr(sci, 'e', static_cast<std::size_t>(result.ptr - sci)));
    int exponent = 0;
    std::from_chars(ePos + 1 + (ePos[1] == '+' ? 1 : 0), result.ptr, exponent);
    if (exponent > kLargestExponent) throw CommandError(unwritableMessage(value));

    char digits[15] = {};
    int digitCount = 0;
    for (char* p = sci; p < ePos; ++p)
        if (*p != '.') digits[digitCount++] = *p;
    while (digitCount > 1 && digits[digitCount - 1] == '0') --digitCount;

    if (exponent < 0 && digitCount - exponent - 1 > kMostDecimals) {
        // Fifteen digits would reach past the last decimal written: rounded there instead, once,
        // from the value itself.
        if (!writeTinyValue(value, out)) {
            chars_[0] = '0';
            length_ = 1;
            return;
        }
        length_ = static_cast<std::uint8_t>(out - chars_);
        return;
    }
    if (value < 0) *out++ = '-';
    if (exponent < 0) {
        put("0.");
        for (int z = -1; z > exponent; --z) *out++ = '0';
        put({digits, static_cast<std::size_t>(digitCount)});
    } else {
        int intDigits = exponent + 1;
        for (int d = 0; d < intDigits; ++d) *out++ = d < digitCount ? digits[d] : '0';
        if (digitCount > intDigits) {
            *out++ = '.';
            put({digits + intDigits, static_cast<std::size_t>(digitCount - intDigits)});
        }
    }
    length_ = static_cast<std::uint8_t>(out - chars_);
}

NumberText NumberText::forMessage(double value) {
    if (std::isfinite(value) && std::fabs(value) < 9.99999999999999e14) return NumberText(value);
    NumberText number;
    char* out = number.chars_;
    if (std::signbit(value) && !(value == 0)) *out++ = '-';
    if (!std::isfinite(value)) {
        std::memcpy(out, std::isnan(value) ? "NAN" : "INF", 3);
        number.length_ = static_cast<std::uint8_t>(out + 3 - number.chars_);
        return number;
    }
    char scientific[40];
    auto result =
        std::to_chars(scientific, scientific + sizeof scientific, std::fabs(value), std::chars_format::scientific, 14);
    const char* e =
        static_cast<const char*>(std::memchr(scientific, 'e', static_cast<std::size_t>(result.ptr - scientific)));
    const char* lastDigit = e;
    while (lastDigit[-1] == '0') --lastDigit;
    if (lastDigit[-1] == '.') --lastDigit;
    const std::size_t mantissa = static_cast<std::size_t>(lastDigit - scientific);
    std::memcpy(out, scientific, mantissa);
    out += mantissa;
    *out++ = 'E';
    int exponent = 0;
    std::from_chars(e + 1 + (e[1] == '+' ? 1 : 0), result.ptr, exponent);
    out = std::to_chars(out, number.chars_ + kMaxLength, exponent).ptr;
    number.length_ = static_cast<std::uint8_t>(out - number.chars_);
    return number;
}

// Flattened: the drilling program writes every coordinate through it, and an out-of-line call for
// the whole part's digits costs as much again as writing them.
[[gnu::flatten]] std::optional<NumberText> NumberText::ofThousandths(std::string_view text) {
    std::uint64_t thousandths = 0;
    bool negative = false;
    if (!readWholeNumber(text, thousandths, negative)) return std::nullopt;
    NumberText number;
    const char* end = writeWholeThousandths(
        negative ? -static_cast<std::int64_t>(thousandths) : static_cast<std::int64_t>(thousandths), number.chars_);
    number.length_ = static_cast<std::uint8_t>(end - number.chars_);
    return number;
}

[[gnu::flatten]] char* NumberText::writeWholeThousandths(std::int64_t signedThousandths, char* out) {
    const bool negative = signedThousandths < 0;
    const std::uint64_t thousandths =
        negative ? static_cast<std::uint64_t>(-signedThousandths) : static_cast<std::uint64_t>(signedThousandths);
    if (thousandths == 0) {
        *out++ = '0';  // a zero carries no sign
    } else {
        if (negative) *out++ = '-';
        out = std::to_chars(out, out + 16, thousandths / 1000).ptr;
        // The fraction's three digits, without its trailing zeros.
        const unsigned fraction = static_cast<unsigned>(thousandths % 1000);
        if (fraction != 0) {
            *out++ = '.';
            *out++ = static_cast<char>('0' + fraction / 100);
            if (fraction % 100 != 0) {
                *out++ = static_cast<char>('0' + fraction / 10 % 10);
                if (fraction % 10 != 0) *out++ = static_cast<char>('0' + fraction % 10);
            }
        }
    }
    return out;
}

// Divisions by a constant power of ten: the busiest writer (a hundred thousand holes) pays for no
// division instruction.
template <int Decimals>
NumberText NumberText::ofMagnitude(bool negative, std::uint64_t magnitude) {
    constexpr std::uint64_t kScale = kDecimalScale<Decimals>;
    const std::uint64_t whole = magnitude / kScale;
    if (whole >= 1000000000000000u) {
        const double value = static_cast<double>(magnitude) / static_cast<double>(kScale);
        return NumberText(negative ? -value : value);
    }
    NumberText number;
    char* out = number.chars_;
    if (magnitude == 0) {
        *out++ = '0';  // a zero carries no sign
    } else {
        if (negative) *out++ = '-';
        out = writeFixedPointDigits<Decimals>(magnitude, out);
    }
    number.length_ = static_cast<std::uint8_t>(out - number.chars_);
    return number;
}

NumberText NumberText::ofFixedPoint(std::int64_t units, int decimals) {
    using Writer = NumberText (*)(bool, std::uint64_t);
    static constexpr Writer kWriters[] = {ofMagnitude<0>, ofMagnitude<1>, ofMagnitude<2>, ofMagnitude<3>,
                                          ofMagnitude<4>, ofMagnitude<5>, ofMagnitude<6>, ofMagnitude<7>,
                                          ofMagnitude<8>, ofMagnitude<9>};
    const bool negative = units < 0;
    return kWriters[decimals](negative,
                              negative ? 0 - static_cast<std::uint64_t>(units) : static_cast<std::uint64_t>(units));
}

long double RoundTo(long double value, int exponent) {
    auto powerOfTen = [](int e) {
        return e <= kExactPowersOfTen ? kPowersOfTen[static_cast<std::size_t>(e)]
                                      : std::pow(10.0L, static_cast<long double>(e));
    };
    // 10^e for a negative e is 1 / 10^-e, the extended value nearest to it.
    // The generators always round to thousandths; that step is worked out by the compiler.
    constexpr long double kThousandth = 1.0L / 1000.0L;
    long double p = exponent == -3 ? kThousandth : exponent < 0 ? 1.0L / powerOfTen(-exponent) : powerOfTen(exponent);
    long double q = value / p;
    if (q > 1e25L || std::isnan(q)) return q * p;
    long double n = std::rintl(q);  // the default rounding mode: halves to even
    if (n == 0.0L) return 0.0L;     // a whole number 0 carries no sign
    return n * p;
}

}  // namespace tornel::core

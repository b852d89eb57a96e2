// Number conversion, number text and RoundTo: the rules every reader and generator relies on.
#include "base/numbers.h"

#include <algorithm>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <limits>
#include <random>
#include <string>

#include <gtest/gtest.h>

#include "base/command_error.h"
#include "support/case_names.h"

namespace tornel::core {
namespace {

struct ConversionCase {
    const char* text;
    long double expected;
};

// The text, where a listing of the tests shows the parameter.
void PrintTo(const ConversionCase& c, std::ostream* out) { *out << '"' << c.text << '"'; }

class TextToNumberAccepts : public ::testing::TestWithParam<ConversionCase> {};

// Exact equality: the conversion must land on the same long double as the literal, with no
// tolerance.
TEST_P(TextToNumberAccepts, ReadsTheValue) {
    const ConversionCase& c = GetParam();
    EXPECT_EQ(c.expected, textToNumber(c.text)) << "text \"" << c.text << "\"";
}

// The accepted grammar covers surrounding spaces, a sign, and digits missing on either side of the
// point, where "." alone reads 0. An exponent letter with no digits is accepted too, so "1E" reads
// 1. Leading and trailing zeros change nothing.
INSTANTIATE_TEST_SUITE_P(Grammar, TextToNumberAccepts,
                         ::testing::Values(ConversionCase{"12", 12}, ConversionCase{"  12  ", 12},
                                           ConversionCase{"1.5e3", 1500}, ConversionCase{"-.5", -0.5L},
                                           ConversionCase{".", 0}, ConversionCase{"1.", 1}, ConversionCase{".5", 0.5L},
                                           ConversionCase{"1E", 1}, ConversionCase{"+3", 3},
                                           ConversionCase{"2E+2", 200}, ConversionCase{"15500", 15500},
                                           ConversionCase{"-1500", -1500}, ConversionCase{"0.800", 0.8L},
                                           ConversionCase{"00012.50", 12.5L}, ConversionCase{"1e-3", 1.0L / 1000.0L}),
                         [](const ::testing::TestParamInfo<ConversionCase>& info) {
                             return testing::caseName(info.index, info.param.text);
                         });

// Beyond the digits the fast path holds, and for large exponents, the result must equal strtold's
// to the last bit.
TEST(TextToNumber, LongMantissasAndExponentsAreStillExact) {
    EXPECT_EQ(std::strtold("12345678901234567890123", nullptr), textToNumber("12345678901234567890123"))
        << "more digits than the fast path holds go through the C library";
    EXPECT_EQ(std::strtold("1e300", nullptr), textToNumber("1E300"));
    // 0.1 has no exact binary value; equality with strtold shows the conversion rounds to the same
    // neighbour the C library picks.
    EXPECT_EQ(std::strtold("0.1", nullptr), textToNumber("0.1")) << "0.1 must be the nearest extended value";
}

// Rejected: inner spaces, a comma, a second point, a tab (unlike surrounding spaces), trailing
// letters and a mantissa-less exponent. INF, NAN and 0x10 are rejected too, although strtold
// itself would read them.
TEST(TextToNumber, RejectsTextThatIsNoNumber) {
    for (const char* text :
         {"", " ", "-", "+", "12 3", "12,5", "1.2.3", "abc", "\t1", "1E5x", "- 5", "INF", "NAN", "0x10", "E5"}) {
        try {
            textToNumber(text);
            ADD_FAILURE() << "\"" << text << "\" must not convert";
        } catch (const NumberConversionError& error) {
            // The message quotes the text exactly as given, spaces included.
            EXPECT_EQ("'" + std::string(text) + "' is not a valid floating point value", error.what())
                << "the message quotes the text unchanged";
        }
    }
}

// A number no double holds would go on as infinity, and the program would hold "INF": it is
// refused where it is read, in the words the viewer uses for it. Tiny numbers are only rounded.
TEST(TextToNumber, RefusesANumberBeyondTheRangeOfADouble) {
    // 400 digits with no exponent overflow a double as well, so the range check cannot rest on the
    // exponent alone.
    const std::string fourHundredDigits = "1" + std::string(400, '0');
    for (const std::string& text : {std::string("1e400"), std::string("-1.8e308"), std::string("1e99999"),
                                    std::string(" -9e99999 "), fourHundredDigits}) {
        try {
            textToNumber(text);
            ADD_FAILURE() << "\"" << text << "\" must not convert";
        } catch (const NumberRangeError& error) {
            EXPECT_EQ("'" + text + "' is beyond the range of a floating point value", error.message());
        }
        long double value = 0;
        // tryTextToNumber answers false for the same texts instead of throwing.
        EXPECT_FALSE(tryTextToNumber(text, value)) << text;
    }
    // 1.7e308 lies just below the largest double, about 1.797e308, while -1.8e308 lies beyond it.
    // 1e-400 underflows to zero and raises no error.
    EXPECT_EQ(std::strtold("1.7e308", nullptr), textToNumber("1.7e308")) << "the largest doubles are still numbers";
    EXPECT_EQ(0.0, static_cast<double>(textToNumber("1e-400"))) << "a tiny number is as good as zero";
}

struct TextCase {
    double value;
    const char* expected;
};

// Shows the expected text when a case fails.
void PrintTo(const TextCase& c, std::ostream* out) { *out << c.expected; }

class NumberTextWrites : public ::testing::TestWithParam<TextCase> {};

// Expected texts carry at most fifteen significant digits and never an exponent.
TEST_P(NumberTextWrites, PlainDecimalWithFifteenDigits) {
    EXPECT_EQ(GetParam().expected, numberText(GetParam().value)) << "no controller reads an exponent";
}

// Trailing zeros and a bare point are dropped, so 100.0 gives 100, and -0.0 gives 0. 1/3 gives
// fifteen threes, and 0.1 + 0.2 gives 0.3 because its binary error lies past the fifteenth digit.
INSTANTIATE_TEST_SUITE_P(
    Forms, NumberTextWrites,
    ::testing::Values(
        TextCase{0.0, "0"}, TextCase{-0.0, "0"}, TextCase{12.345, "12.345"}, TextCase{-0.5, "-0.5"},
        TextCase{0.0001, "0.0001"}, TextCase{123456789012345.0, "123456789012345"},
        TextCase{1.0 / 3.0, "0.333333333333333"}, TextCase{12345.0 / 1000.0, "12.345"}, TextCase{1.0 / 1000.0, "0.001"},
        TextCase{0.1 + 0.2, "0.3"}, TextCase{-1.5, "-1.5"}, TextCase{100.0, "100"},
        // Below 0.0001: still fifteen digits while they stand within 18 decimals.
        TextCase{5e-5, "0.00005"}, TextCase{-2.5e-7, "-0.00000025"},
        TextCase{1.23456789012345e-4, "0.000123456789012345"}, TextCase{-1.23456789012344e-5, "-0.000012345678901234"},
        TextCase{1.23456789012345e-15, "0.000000000000001235"}, TextCase{9.99999999999999e-19, "0.000000000000000001"},
        // Below half the 18th decimal a value is written as the zero it rounds to.
        TextCase{4.9e-19, "0"}, TextCase{-1e-300, "0"}, TextCase{std::numeric_limits<double>::denorm_min(), "0"}),
    [](const ::testing::TestParamInfo<TextCase>& info) { return testing::caseName(info.index, info.param.expected); });

struct UnwritableCase {
    const char* name;
    double value;
    const char* message;
};

// Shows the case name when a case fails.
void PrintTo(const UnwritableCase& c, std::ostream* out) { *out << c.name; }

class NumberTextRefuses : public ::testing::TestWithParam<UnwritableCase> {};

// Building a NumberText from a value with no plain text throws a CommandError. For a too-large
// value, the message writes it in full digits, 21 of them for -1.5e20.
TEST_P(NumberTextRefuses, WhatHasNoPlainDecimalText) {
    try {
        NumberText text(GetParam().value);
        ADD_FAILURE() << "written as " << text.str();
    } catch (const CommandError& error) {
        EXPECT_EQ(GetParam().message, error.message()) << "the command ends with a clear message, not a number";
    }
}

// 999999999999999.9 rounds at fifteen digits to 1000000000000000, so it is refused like 1e15: the
// limit applies after rounding.
INSTANTIATE_TEST_SUITE_P(
    Values, NumberTextRefuses,
    ::testing::Values(UnwritableCase{"SixteenWholeDigits", 1e15,
                                     "The number 1000000000000000 is too large to write: a program holds numbers below "
                                     "1000000000000000"},
                      UnwritableCase{"RoundsToSixteenDigits", 999999999999999.9,
                                     "The number 1000000000000000 is too large to write: a program holds numbers below "
                                     "1000000000000000"},
                      UnwritableCase{
                          "Negative", -1.5e20,
                          "The number -150000000000000000000 is too large to write: a program holds numbers below "
                          "1000000000000000"},
                      UnwritableCase{"Infinite", std::numeric_limits<double>::infinity(),
                                     "A computed number is infinite and cannot be written"},
                      UnwritableCase{"NegativeInfinite", -std::numeric_limits<double>::infinity(),
                                     "A computed number is infinite and cannot be written"},
                      UnwritableCase{"NotANumber", std::numeric_limits<double>::quiet_NaN(),
                                     "A computed number is undefined (NaN) and cannot be written"}),
    [](const ::testing::TestParamInfo<UnwritableCase>& info) { return std::string(info.param.name); });

// forMessage does not throw for any of these values. It gives the program text where one exists
// and otherwise an exponent form, INF or NAN, so a message can name any value.
TEST(NumberText, ForAMessageWritesEveryValue) {
    EXPECT_EQ("12.345", NumberText::forMessage(12.345).str()) << "the program's text where there is one";
    EXPECT_EQ("0.00005", NumberText::forMessage(5e-5).str());
    EXPECT_EQ("1.5E20", NumberText::forMessage(1.5e20).str());
    EXPECT_EQ("-1.7E308", NumberText::forMessage(-1.7e308).str());
    EXPECT_EQ("1E15", NumberText::forMessage(1e15).str());
    EXPECT_EQ("INF", NumberText::forMessage(std::numeric_limits<double>::infinity()).str());
    EXPECT_EQ("-INF", NumberText::forMessage(-std::numeric_limits<double>::infinity()).str());
    EXPECT_EQ("NAN", NumberText::forMessage(std::numeric_limits<double>::quiet_NaN()).str());
}

// The C library's %.15G rounds to the same fifteen digits; where it would write an exponent, the
// value is written with as many decimals as those digits reach (18 at most) by %.*f instead.
// Empty for a value that has no program text.
std::string referenceText(double value) {
    char buffer[400];
    std::snprintf(buffer, sizeof buffer, "%.15G", value);
    std::string text = buffer;
    const std::size_t e = text.find('E');
    if (e == std::string::npos) return text;
    const int exponent = std::stoi(text.substr(e + 1));
    // %.15G switches to E form at an exponent of 15 or more, which means sixteen whole digits. The
    // program refuses those values, so the reference gives empty.
    if (exponent > 14) return {};
    // The values that reach here have exponents of -5 and below, so 14 - exponent is at least 19
    // and 18 decimals are used. 5e-5 prints 0.000050000000000000, which is trimmed below to
    // 0.00005.
    std::snprintf(buffer, sizeof buffer, "%.*f", std::min(18, 14 - exponent), value);
    text = buffer;
    text.erase(text.find_last_not_of('0') + 1);
    if (text.back() == '.') text.pop_back();
    // -1e-300 prints as -0.000000000000000000, trims to "-0" and is returned as "0", matching
    // numberText for a value that rounds to zero.
    return text == "-0" ? "0" : text;
}

TEST(NumberText, AgreesWithTheCLibraryOverManyValues) {
    // Thousandths (the common case, written by a shortcut) and values near them, which are not.
    std::uint64_t state = 12345;
    // A 64-bit linear congruential step that wraps modulo 2^64 as unsigned arithmetic does, so
    // every run sees the same values.
    auto next = [&state] { return state = state * 6364136223846793005ULL + 1442695040888963407ULL; };
    int refused = 0, tiny = 0;
    for (int i = 0; i < 200000; ++i) {
        // The high bits are kept by the shift. The modulo and offset give thousandths in [-1e9,
        // 1e9), which are values from -1000000 to 999999.999.
        long long thousandths = static_cast<long long>(next() >> 20) % 2000000000LL - 1000000000LL;
        double exact = static_cast<double>(thousandths) / 1000.0;
        // Each thousandth is varied five ways: the next double up, which is no longer a short
        // thousandth; scaled down by 1e-7 and 1e-16 into the tiny range; scaled up by 1e10 past
        // fifteen whole digits; and divided by 3 for long fractions.
        for (double value :
             {exact, std::nextafter(exact, 1e300), exact * 1e-7, exact * 1e-16, exact * 1e10, exact / 3.0}) {
            const std::string expected = referenceText(value);
            if (expected.empty()) {
                // Where the reference has no text, NumberText must throw instead of writing
                // something.
                ASSERT_THROW(NumberText{value}, CommandError) << "value " << value;
                ++refused;
                continue;
            }
            if (std::fabs(value) < 1e-4 && value != 0) ++tiny;
            ASSERT_EQ(expected, numberText(value)) << "value " << value;
        }
    }
    // Both counts check that the generator really reached the refused and tiny ranges, so the
    // comparisons above were not vacuous.
    EXPECT_LT(1000, refused) << "the values reach past fifteen whole digits";
    EXPECT_LT(1000, tiny) << "the values reach below 0.0001";
}

// RoundTo(x, n) rounds to steps of 10^n, so RoundTo(1234, 2) gives 1200. Ties go to the even
// neighbour: 2.5 gives 2, 3.5 gives 4 and -2.5 gives -2, not away from zero.
TEST(RoundTo, ThreeDecimalsWithHalvesToEven) {
    EXPECT_EQ("1234.568", numberText(roundToThousandth(1234.5678L)));
    EXPECT_EQ("0", numberText(roundToThousandth(0.0004L)));
    EXPECT_EQ("0", numberText(roundToThousandth(-0.0004L))) << "a value rounded to zero has no sign";
    EXPECT_EQ(2.0L, RoundTo(2.5L, 0)) << "exact halves go to the even neighbour";
    EXPECT_EQ(4.0L, RoundTo(3.5L, 0));
    EXPECT_EQ(-2.0L, RoundTo(-2.5L, 0));
    EXPECT_EQ(1200.0L, RoundTo(1234.0L, 2));
    EXPECT_TRUE(std::isnan(RoundTo(std::numeric_limits<long double>::quiet_NaN(), -3)));
    EXPECT_EQ(1e30L, RoundTo(1e30L, 0)) << "values beyond 1E25 steps are left as they are";
}

TEST(NumbersUnderGermanLocale, StillUseThePoint) {
    const char* previous = std::setlocale(LC_ALL, nullptr);
    // The locale name is copied because the pointer setlocale returns may be overwritten by the
    // next setlocale call.
    std::string saved = previous ? previous : "C";
    ASSERT_NE(nullptr, std::setlocale(LC_ALL, "de_DE.UTF-8"))
        << "the de_DE.UTF-8 locale must be installed (scripts/install-deps.sh generates it)";
    long double value = 0;
    // Under de_DE the C library's own number reading takes a comma as the separator; textToNumber
    // must still refuse it. All results are taken before the locale is restored, and only checked
    // afterwards.
    bool comma = tryTextToNumber("1,5", value);
    std::string half = numberText(0.5);
    long double pointValue = textToNumber("1.5");
    std::setlocale(LC_ALL, saved.c_str());
    EXPECT_FALSE(comma) << "the decimal separator is always \".\"";
    EXPECT_EQ("0.5", half);
    EXPECT_EQ(1.5L, pointValue);
}

// Drill coordinates in thousandths are written straight from their digits; the text must be the
// one the general way (conversion, division, number text) gives.
std::string generalThousandths(std::string_view text) {
    // Long double division, then narrowing to double, is the general way's order; ofThousandths
    // must give exactly this text. For example, 15500 gives 15.5, -1500 gives -1.5 and 1 gives
    // 0.001.
    return numberText(static_cast<double>(textToNumber(text) / 1000.0L));
}

TEST(ThousandthsText, EqualsTheGeneralWayForWholeNumbers) {
    for (const char* text : {"0",
                             "-0",
                             "+0",
                             "000",
                             "1",
                             "-1",
                             "10",
                             "100",
                             "1000",
                             "15500",
                             "-1500",
                             "250",
                             "0250",
                             "  42  ",
                             "+7",
                             "999999",
                             "1000000",
                             "123456789012345",
                             "-123456789012345",
                             "100000000000000",
                             "000000000000000000001"}) {
        std::optional<NumberText> fast = NumberText::ofThousandths(text);
        ASSERT_TRUE(fast.has_value()) << ""
                                         " << text << "
                                         " is a whole number";
        EXPECT_EQ(generalThousandths(text), fast->view()) << ""
                                                             " << text << "
                                                             "";
    }
    std::mt19937_64 random(20261217);
    for (int i = 0; i < 200000; ++i) {
        // Random whole numbers of 1 to 15 digits with a random sign, the widest that ofThousandths
        // accepts; 16 digits is refused in the next test. limit stays within 10^15, well inside 64
        // bits.
        const int digits = 1 + static_cast<int>(random() % 15);
        std::uint64_t limit = 1;
        for (int d = 0; d < digits; ++d) limit *= 10;
        const std::string text = (random() % 2 ? "-" : "") + std::to_string(random() % limit);
        ASSERT_EQ(generalThousandths(text), NumberText::ofThousandths(text)->view()) << text;
    }
}

TEST(ThousandthsText, LeavesEveryOtherTextToTheGeneralWay) {
    // Every text with a point, an exponent, a comma, a tab, a letter or an inner space, and every
    // empty or 16-digit text, gets no value, so callers fall back to the general way.
    for (const char* text : {"", " ", "-", "1.5", "1E3", "12,5", "\t1", "1x", "- 5", "1234567890123456"})
        EXPECT_FALSE(NumberText::ofThousandths(text).has_value()) << "\"" << text << "\"";
}

TEST(ShownMessage, ShortensAHugeQuotedTextInTheMiddle) {
    // 10 << 20 sevens make a 10 MiB quoted number, far too long to show in one message.
    const std::string huge = "'" + std::string(10 << 20, '7') + "' is not a valid floating point value";
    const std::string shown = shownMessage(huge);
    EXPECT_LT(shown.size(), 400u);
    EXPECT_EQ(0u, shown.find("'777")) << "the beginning stays";
    EXPECT_NE(std::string::npos, shown.find("...")) << "the cut is marked";
    // 37 is the length of the tail that follows the quoted text, which must survive whole.
    EXPECT_EQ("' is not a valid floating point value", shown.substr(shown.size() - 37)) << "the end stays";
    EXPECT_EQ("'12,5' is not a valid floating point value", shownMessage("'12,5' is not a valid floating point value"))
        << "ordinary messages are shown whole";
}

// A full stop is added only when the last character sorts above '.' in byte order, such as 'e'. A
// final '.' or '"' gets none, and empty text stays empty.
TEST(ErrorBoxText, AddsAFullStopAfterCharactersAboveIt) {
    EXPECT_EQ("'12,5' is not a valid floating point value.",
              errorBoxText("'12,5' is not a valid floating point value"));
    EXPECT_EQ("Done.", errorBoxText("Done.")) << "a final \".\" is not doubled";
    EXPECT_EQ("Cannot open file \"a b\"", errorBoxText("Cannot open file \"a b\""))
        << "'\"' is below '.', so no full stop follows";
    EXPECT_EQ("", errorBoxText(""));
}

}  // namespace
}  // namespace tornel::core

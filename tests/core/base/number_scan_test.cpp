// The short ways of the number scan against the general scan: where a short way answers, it must
// give the number end and the value the general scan gives, to the last bit.
#include "base/number_scan.h"

#include <gtest/gtest.h>

#include <string>

namespace tornel::core {
namespace {

const char* const kTexts[] = {
    "0",
    "7",
    "-7",
    "+12",
    "  42",
    "1.5",
    "-0.001",
    ".5",
    "5.",
    "-.25",
    "007.250",
    "12.5X3",
    "3 Y4",
    "1.2.3",
    "12,5",
    "1e3",
    "2.5E-2",
    "-",
    ".",
    "X1",
    "",
    "   ",
    "99999999999999999",
    "1234567890123456789",
    "0.1234567890123456",
    "123456789.123",
    "-000000000000000001",
};

TEST(NumberScan, PlainDecimalAgreesWithTheScanWhereItAnswers) {
    for (const std::string text : kTexts) {
        PlainDecimal decimal;
        if (!readPlainDecimal<19>(text, decimal)) continue;
        const NumberScan number = scanNumber(text);
        ASSERT_TRUE(number.found()) << text;
        EXPECT_EQ(decimal.numberEnd, number.numberEnd) << text;
        long double value = 0;
        ASSERT_TRUE(scannedValue(number, value)) << text;
        EXPECT_EQ(decimal.value(), value) << text;
    }
}

TEST(NumberScan, PlainDecimalLeavesExponentsAndNonNumbersToTheScan) {
    PlainDecimal decimal;
    for (const char* text : {"1e3", "2.5E-2", "-", "X1", "", "12345678901234567890"})
        EXPECT_FALSE(readPlainDecimal<19>(text, decimal)) << text;
}

TEST(NumberScan, WholeNumberAgreesWithTheScanWhereItAnswers) {
    for (const std::string text : kTexts) {
        const std::optional<std::int64_t> whole = wholeNumberOf(text);
        const NumberScan number = scanNumber(text);
        if (!whole) continue;
        ASSERT_TRUE(number.found() && number.whole && number.end == text.size()) << text;
        long double value = 0;
        ASSERT_TRUE(scannedValue(number, value)) << text;
        EXPECT_EQ(static_cast<long double>(*whole), value) << text;
    }
    EXPECT_FALSE(wholeNumberOf("1.5"));
    EXPECT_FALSE(wholeNumberOf("1234567890123456"));  // beyond 15 digits: the general scan's
    EXPECT_EQ(wholeNumberOf(" -0042 "), -42);
}

}  // namespace
}  // namespace tornel::core

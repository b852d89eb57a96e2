// Coordinate texts written from whole plotter units in integers must be exactly what converting,
// rounding and writing gives, over the whole range where the integer way is taken and beyond.
#include "plot/plot_coordinate_texts.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <random>
#include <string>

#include "base/command_error.h"

namespace tornel::core {
namespace {

// The reference result: parse the text as a double, turn it into millimetres at the scale, round
// to thousandths and write it.
std::string direct(std::string_view text, PlotScale scale) {
    return numberText(roundToThousandth(plotMillimetres(textToNumber(text), scale)));
}

// The buffer has room for the longest coordinate a MoveLine holds, and writeText returns how many
// characters it wrote there.
std::string written(const PlotCoordinateTexts& texts, std::string_view text) {
    char out[MoveLine::kLongestCoordinate];
    return std::string(out, texts.writeText(text, out));
}

// Used both for test names and for printing a scale.
const char* scaleName(PlotScale scale) { return scale == PlotScale::corrected ? "corrected" : "plain"; }

}  // namespace

// Lies in tornel::core itself, outside the unnamed namespace, so that argument-dependent lookup
// from gtest finds it for PlotScale.
void PrintTo(PlotScale scale, std::ostream* os) { *os << scaleName(scale); }

namespace {

class PlotCoordinateTextsByScale : public ::testing::TestWithParam<PlotScale> {};

// Covers signs, blanks, leading zeros, a fraction, an exponent and values past 1000000000, so both
// the integer way and the double way are checked against the reference.
TEST_P(PlotCoordinateTextsByScale, GiveWhatTheFullConversionGivesForEveryForm) {
    const PlotCoordinateTexts texts(GetParam());
    for (const char* text : {"100",
                             "1234",
                             "-1500",
                             "0",
                             "-0",
                             "+7",
                             " 1234 ",
                             "1234 ",
                             "16384",
                             "5678.5",
                             "1E3",
                             "999999",
                             "1000000",
                             "-999999",
                             "123456789",
                             "1000000000",
                             "-1000000000",
                             "1000000001",
                             "123456789012345",
                             "1234567890123456",
                             "00012",
                             "000000000000007"}) {
        EXPECT_EQ(direct(text, GetParam()), written(texts, text)) << "text \"" << text << "\"";
    }
}

TEST_P(PlotCoordinateTextsByScale, AgreeOverEveryUnitOfABoard) {
    const PlotCoordinateTexts texts(GetParam());
    // Tries every whole unit in ±120000, which is 241001 texts for each scale.
    for (int units = -120000; units <= 120000; ++units) {
        const std::string text = std::to_string(units);
        ASSERT_EQ(direct(text, GetParam()), written(texts, text)) << text;
    }
}

TEST_P(PlotCoordinateTextsByScale, AgreeUpToTheLargestUnitsWrittenInIntegers) {
    // The integer way holds up to a thousand million units, where a double keeps the fewest
    // digits after the point; random units over the range and the last ones before its end.
    const PlotCoordinateTexts texts(GetParam());
    // A fixed seed makes every run test the same units.
    std::mt19937_64 random(20240611);
    std::uniform_int_distribution<std::int64_t> anywhere(-1'000'000'000, 1'000'000'000);
    for (int k = 0; k < 300000; ++k) {
        const std::string text = std::to_string(anywhere(random));
        ASSERT_EQ(direct(text, GetParam()), written(texts, text)) << text;
    }
    // The last 20000 units before 1000000000 and the first 20 after it check both ends of the
    // border.
    for (std::int64_t units = 1'000'000'000 - 20000; units <= 1'000'000'000 + 20; ++units) {
        const std::string text = std::to_string(units);
        ASSERT_EQ(direct(text, GetParam()), written(texts, text)) << text;
    }
}

TEST_P(PlotCoordinateTextsByScale, FailLikeTheNumberConversion) {
    const PlotCoordinateTexts texts(GetParam());
    // Each text must throw with the refused text kept as given, including "" and " ".
    for (const char* text : {";", "", "12 3", "1,2,3", "5678;", "-", " ", "E3", "1E99999"}) {
        try {
            written(texts, text);
            ADD_FAILURE() << "\"" << text << "\" must fail";
        } catch (const NumberConversionError& error) {
            EXPECT_EQ(text, error.text());
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Scales, PlotCoordinateTextsByScale, ::testing::Values(PlotScale::corrected, PlotScale::plain),
                         [](const ::testing::TestParamInfo<PlotScale>& info) { return scaleName(info.param); });

TEST(PlotCoordinateTexts, MoveLineHoldsBothTextsAndThePen) {
    const PlotCoordinateTexts texts(PlotScale::corrected);
    MoveLine line;
    // view(pen) picks G1 for pen 1 and G0 for pen 0, over the same X and Y texts.
    texts.writePoint("1234", "5678", line);
    EXPECT_EQ("G1 X30.842 Y141.914", line.view(1));
    EXPECT_EQ("G0 X30.842 Y141.914", line.view(0)) << "the pen is set when the line is written";
    // These are the longest texts the test writes, and they must fit the line's buffers.
    texts.writePoint("-39999999999999999", "-0.0001", line);
    EXPECT_EQ(
        "G0 X" + direct("-39999999999999999", PlotScale::corrected) + " Y" + direct("-0.0001", PlotScale::corrected),
        line.view(0))
        << "the longest texts fit";
    EXPECT_THROW(texts.writePoint(";", "1", line), NumberConversionError);
    // 1E300 and -1E17 millimetres have more than fifteen whole digits, and 1E400 cannot be held at
    // all, so each must throw a CommandError.
    for (const char* huge : {"1E300", "-1E17", "1E400"})
        EXPECT_THROW(texts.writePoint("1", huge, line), CommandError)
            << huge << ": millimetres of more than fifteen whole digits, or infinite, have no plain decimal text";
}

TEST(PlotCoordinateTexts, CoordinatesBeyondADoubleEndTheCommandWithAClearMessage) {
    const PlotCoordinateTexts texts(PlotScale::plain);
    MoveLine line;
    try {
        texts.writePoint("1E400", "1", line);
        FAIL() << "infinite millimetres must not be written";
    } catch (const CommandError& error) {
        // The message quotes the text as read rather than an infinite value.
        EXPECT_EQ("'1E400' is beyond the range of a floating point value", error.message())
            << "the text is refused as read, before it becomes infinity";
    }
}

}  // namespace
}  // namespace tornel::core

// Plot point conversion: the two scales in extended precision, rounding in the program modes,
// and the failures that quote the offending text.
#include "plot/plot_point.h"

#include <gtest/gtest.h>

#include <ostream>

#include "base/command_error.h"
#include "base/numbers.h"

namespace tornel::core {
namespace {

// `rounded` chooses whether `roundedPlotPoint` runs after `convertPlotPoint`; the expected values
// are the texts `NumberText` writes, not doubles.
struct ScaleCase {
    const char* name;
    const char* xText;
    const char* yText;
    PlotScale scale;
    bool rounded;
    const char* expectedX;
    const char* expectedY;
    const char* why;
};

void PrintTo(const ScaleCase& c, std::ostream* os) { *os << c.name; }

class PlotPointConversion : public ::testing::TestWithParam<ScaleCase> {};

TEST_P(PlotPointConversion, WritesTheExpectedMillimetres) {
    const ScaleCase& c = GetParam();
    // Corrected scale worked through: 1234 × 0.0249936 = 30.8421024, which rounding turns into
    // 30.842.
    PlotPoint point = convertPlotPoint(c.xText, c.yText, c.scale);
    if (c.rounded) point = roundedPlotPoint(point);
    // Comparing the written text also checks the form: no trailing zeros, and no minus sign on a
    // value rounded to 0.
    EXPECT_EQ(c.expectedX, NumberText(point.x).str()) << c.why;
    EXPECT_EQ(c.expectedY, NumberText(point.y).str()) << c.why;
}

// Plain scale worked through: 1000 × 0.0254 = 25.4 and -2000 × 0.0254 = -50.8.
INSTANTIATE_TEST_SUITE_P(
    Scales, PlotPointConversion,
    ::testing::Values(ScaleCase{"SprintProgramRounded", "1234", "5678", PlotScale::corrected, true, "30.842", "141.914",
                                "SprintLayout program: corrected scale, rounded to three decimals"},
                      ScaleCase{"ConversionKeepsAllDigits", "1234", "5678", PlotScale::corrected, false, "30.8421024",
                                "141.9136608", "conversion mode: the unrounded corrected value keeps all its digits"},
                      ScaleCase{"CorelProgramWithBlank", "1234 ", "5678", PlotScale::plain, true, "31.344", "144.221",
                                "CorelDraw program: plain scale; the blank after the X number does no harm"},
                      ScaleCase{"RoundedWithoutTrailingZeros", "100", "1000", PlotScale::corrected, true, "2.499",
                                "24.994", "rounded values are written without trailing zeros"},
                      ScaleCase{"CorrectedFactor", "100", "1000", PlotScale::corrected, false, "2.49936", "24.9936",
                                "the corrected factor is 0.0249936 per unit"},
                      ScaleCase{"PlainFactor", "1000", "-2000", PlotScale::plain, true, "25.4", "-50.8",
                                "the plain factor is 0.0254 per unit"},
                      ScaleCase{"BelowHalfAThousandthIsZero", "0.01", "-0.01", PlotScale::corrected, true, "0", "0",
                                "values below half a thousandth round to 0, without a sign"}),
    [](const ::testing::TestParamInfo<ScaleCase>& info) { return info.param.name; });

TEST(PlotPointConversion, TheXTextFailsFirstAndIsQuotedUnchanged) {
    try {
        // Both texts are invalid, so the message shows which one is converted first: the X text.
        convertPlotPoint(";", "abc", PlotScale::corrected);
        // Reached only when no exception was thrown.
        FAIL() << "a ; is no number";
    } catch (const NumberConversionError& error) {
        EXPECT_EQ("';' is not a valid floating point value", std::string(error.what()))
            << "the X text is converted before the Y text";
    }
    try {
        // An X text like this comes from the Sprint reader when one line holds two pairs, as its
        // `SprintTwoPairs` row shows.
        convertPlotPoint("1,2,3", "4", PlotScale::corrected);
        FAIL() << "two pairs in one line give an X text with commas";
    } catch (const NumberConversionError& error) {
        EXPECT_EQ("'1,2,3' is not a valid floating point value", std::string(error.what()));
    }
    // An empty Y text throws even with a valid X text.
    EXPECT_THROW(convertPlotPoint("1", "", PlotScale::plain), NumberConversionError) << "an empty Y text fails";
}

}  // namespace
}  // namespace tornel::core

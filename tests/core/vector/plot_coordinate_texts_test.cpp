// Remembered coordinate texts must be exactly what converting, rounding and writing gives.
#include "vector/plot_coordinate_texts.h"

#include <gtest/gtest.h>

#include "gcode/command_error.h"

namespace tornel::core {
namespace {

std::string direct(std::string_view text, PlotScale scale) {
    return numberText(roundToThousandth(plotMillimetres(textToNumber(text), scale)));
}

TEST(PlotCoordinateTexts, GiveWhatTheFullConversionGives) {
    for (PlotScale scale : {PlotScale::corrected, PlotScale::plain}) {
        PlotCoordinateTexts texts(scale);
        // Twice over, so that the second pass reads what the first remembered; 16384 and 0
        // share a place in the table.
        for (int pass = 0; pass < 2; ++pass) {
            for (const char* text : {"100", "1234", "-1500", "0", "-0", "+7", " 1234 ", "1234 ", "16384", "0", "5678.5",
                                     "1E3", "123456789012345", "1234567890123456", "00012"}) {
                EXPECT_EQ(direct(text, scale), std::string(texts.text(text).view()))
                    << "text \"" << text << "\", pass " << pass;
            }
        }
    }
}

TEST(PlotCoordinateTexts, AgreeOverAWideRangeOfUnits) {
    PlotCoordinateTexts texts(PlotScale::corrected);
    for (int units = -40000; units <= 40000; units += 3) {
        const std::string text = std::to_string(units);
        ASSERT_EQ(direct(text, PlotScale::corrected), std::string(texts.text(text).view())) << text;
    }
}

TEST(PlotCoordinateTexts, FailLikeTheNumberConversion) {
    PlotCoordinateTexts texts(PlotScale::corrected);
    for (const char* text : {";", "", "12 3", "1,2,3", "5678;"}) {
        try {
            texts.text(text);
            ADD_FAILURE() << "\"" << text << "\" must fail";
        } catch (const NumberConversionError& error) {
            EXPECT_EQ(text, error.text());
        }
    }
}

}  // namespace
}  // namespace tornel::core

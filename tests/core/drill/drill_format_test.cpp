/*
 * Checks the words that store drill format settings. Each choice written as its word must read
 * back as itself, and digit counts must go to and from text such as "2:4". Any other word,
 * including one that differs only in case or spacing, is refused.
 */
#include "drill/drill_format.h"

#include <gtest/gtest.h>

namespace tornel::core {
namespace {

TEST(DrillFormatWords, EveryChoiceReadsBackFromItsWord) {
    for (DrillFormatMode mode : {DrillFormatMode::Board, DrillFormatMode::File, DrillFormatMode::Custom})
        EXPECT_EQ(drillFormatModeOfWord(drillFormatModeWord(mode)), mode);
    for (DrillUnits units : {DrillUnits::Millimetre, DrillUnits::Inch})
        EXPECT_EQ(drillUnitsOfWord(drillUnitsWord(units)), units);
    for (OmittedZeros zeros : {OmittedZeros::Leading, OmittedZeros::Trailing, OmittedZeros::None})
        EXPECT_EQ(omittedZerosOfWord(omittedZerosWord(zeros)), zeros);
    for (SlotHandling slots : {SlotHandling::Skip, SlotHandling::Mill})
        EXPECT_EQ(slotHandlingOfWord(slotHandlingWord(slots)), slots);
    for (bool shortOrder : {false, true}) EXPECT_EQ(shortHoleOrderOfWord(holeOrderWord(shortOrder)), shortOrder);
    EXPECT_EQ(drillDigitsWord({2, 4}), "2:4");
    EXPECT_EQ(drillDigitsOfWord("2:4"), (DrillDigits{2, 4}));
}

TEST(DrillFormatWords, AnythingElseIsRefused) {
    // Words must match exactly, so a capital letter, a leading space, or a declaration word such
    // as LZ is refused.
    EXPECT_FALSE(drillFormatModeOfWord("Board"));
    EXPECT_FALSE(drillFormatModeOfWord(" file"));
    EXPECT_FALSE(drillUnitsOfWord("metric"));
    EXPECT_FALSE(omittedZerosOfWord("LZ"));
    EXPECT_FALSE(slotHandlingOfWord(""));
    EXPECT_FALSE(shortHoleOrderOfWord("Short"));
    // A digits word needs one number on each side of a single colon, and 10:3 and 0:0 are refused
    // as well.
    for (const char* digits : {"", "24", "2:", ":4", "2:4:", "a:4", "10:3", "0:0", "2.4"})
        EXPECT_FALSE(drillDigitsOfWord(digits)) << digits;
}

}  // namespace
}  // namespace tornel::core

// The unit of a drawing whose header names none, as the user chose it: the choice counts only
// where the header leaves the unit open, and the window's look at the header agrees with it.
#include <gtest/gtest.h>

#include "dxf/dxf_drawing_units.h"
#include "dxf/dxf_header_unit.h"
#include "dxf_drawing_builder.h"
#include "support/case_names.h"

namespace tornel::core {
namespace {

using namespace tornel::testing;

// One row of the header's unit rules. insUnits and measurement are the texts of $INSUNITS and
// $MEASUREMENT as the header writes them, absent when it has none. choice is the user's unit, if
// any, and millimetres is what one drawing unit comes to.
struct ChoiceCase {
    std::string name;
    std::optional<std::string_view> insUnits;
    std::optional<std::string_view> measurement;
    std::optional<DrawingUnitChoice> choice;
    long double millimetres;
    std::optional<std::string> warning;
    Lines header;  // the same header in a drawing, for the window's look
    // Whether the window should offer the choice: true in the cases where the header names no unit
    // that the program converts from.
    bool leftToUser;
};

class DxfUnitChoice : public ::testing::TestWithParam<ChoiceCase> {};

TEST_P(DxfUnitChoice, TheChoiceCountsOnlyWhereTheHeaderNamesNoUnit) {
    const ChoiceCase& c = GetParam();
    // The raw texts go in directly, without a drawing to read them from.
    const DxfDrawingUnits units = dxfDrawingUnits(c.insUnits, c.measurement, c.choice);
    // long double is narrowed to double for the comparison; 25.4 and 10 need no more.
    EXPECT_DOUBLE_EQ(static_cast<double>(c.millimetres), static_cast<double>(units.millimetres));
    EXPECT_EQ(c.warning, units.warning);
}

TEST_P(DxfUnitChoice, TheWindowOffersTheChoiceExactlyWhereItCounts) {
    const ChoiceCase& c = GetParam();
    // An empty header stands for a drawing with no HEADER section at all, only an empty entity
    // section. Otherwise the one variable sits in a full drawing's header.
    Lines lines = c.header.empty() ? Lines{"  0", "SECTION", "  2", "ENTITIES", "  0", "ENDSEC", "  0", "EOF"}
                                   : drawing({lineEntity("1", "2", "3", "4")}, {c.header});
    EXPECT_EQ(c.leftToUser, dxfDrawingLeavesUnitToUser(SourceList(lines)));
}

// Right-aligned and bare values are both given. $INSUNITS 0 names no unit, so the choice counts,
// and even millimetres with a factor of 1 still warns. 4 and 1 are millimetres and inches and
// override the choice. $MEASUREMENT 0 alone names no unit either.
INSTANTIATE_TEST_SUITE_P(
    Header, DxfUnitChoice,
    ::testing::Values(
        ChoiceCase{"NoHeaderInInches",
                   std::nullopt,
                   std::nullopt,
                   DrawingUnitChoice::Inches,
                   25.4L,
                   "The drawing names no unit: read in inches as chosen",
                   {},
                   true},
        ChoiceCase{"NoHeaderWithoutAChoice", std::nullopt, std::nullopt, std::nullopt, 1.0L, std::nullopt, {}, true},
        ChoiceCase{"InsUnitsZeroInCentimetres", "     0", std::nullopt, DrawingUnitChoice::Centimetres, 10.0L,
                   "The drawing names no unit: read in centimetres as chosen", headerVariable("$INSUNITS", "     0"),
                   true},
        ChoiceCase{"InsUnitsZeroInMillimetresStillSaysSo", "0", std::nullopt, DrawingUnitChoice::Millimetres, 1.0L,
                   "The drawing names no unit: read in millimetres as chosen", headerVariable("$INSUNITS", "0"), true},
        ChoiceCase{"InsUnitsFourWinsOverInches", "     4", std::nullopt, DrawingUnitChoice::Inches, 1.0L, std::nullopt,
                   headerVariable("$INSUNITS", "     4"), false},
        ChoiceCase{"InsUnitsOneWinsOverCentimetres", "1", std::nullopt, DrawingUnitChoice::Centimetres, 25.4L,
                   "The drawing is in inches ($INSUNITS 1): its numbers are converted to millimetres",
                   headerVariable("$INSUNITS", "1"), false},
        ChoiceCase{"OnlyImperialMeasurementInInches", std::nullopt, "     0", DrawingUnitChoice::Inches, 25.4L,
                   "The drawing names no unit: read in inches as chosen", headerVariable("$MEASUREMENT", "     0"),
                   true},
        ChoiceCase{"OnlyImperialMeasurementWithoutAChoice", std::nullopt, "0", std::nullopt, 1.0L,
                   "The drawing names no unit and its header says imperial ($MEASUREMENT 0): milled as written, its "
                   "numbers may be inches",
                   headerVariable("$MEASUREMENT", "0"), true}),
    [](const ::testing::TestParamInfo<ChoiceCase>& info) { return caseName(info.index, info.param.name); });

// The look stops at the header: a $INSUNITS text in the entity section is no header variable.
TEST(DxfHeaderUnit, OnlyTheHeaderSectionNamesTheUnit) {
    Lines lines = drawing({otherEntity("TEXT")});
    // end() - 4 is before the closing ENDSEC and EOF, so the variable sits in the entity section,
    // after the TEXT.
    lines.insert(lines.end() - 4, {"  9", "$INSUNITS", " 70", "4"});
    EXPECT_TRUE(dxfDrawingLeavesUnitToUser(SourceList(lines)));
    // The same kind of variable in the header decides the unit, even with no entities.
    EXPECT_FALSE(dxfDrawingLeavesUnitToUser(SourceList(drawing({}, {headerVariable("$INSUNITS", "5")}))));
    // A single line that is no drawing has no header, so the unit is left open.
    EXPECT_TRUE(dxfDrawingLeavesUnitToUser(SourceList(Lines{"not a drawing"})));
}

}  // namespace
}  // namespace tornel::core

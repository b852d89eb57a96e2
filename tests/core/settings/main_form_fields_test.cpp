// The main window's fields a command writes: each checked before anything is made, named in the
// error as the window shows it, and the ones a command does not write left alone.
#include "settings/main_form_fields.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "base/command_error.h"

namespace tornel::core {
namespace {

struct DrillCase {
    const char* name;
    std::function<void(DrillParameters&)> edit;
    const char* error;  // nullptr: accepted
};

class DrillFieldsTest : public ::testing::TestWithParam<DrillCase> {};

TEST_P(DrillFieldsTest, AreCheckedWhereTheProgramWritesThem) {
    DrillParameters parameters;
    GetParam().edit(parameters);
    try {
        checkedDrillFields(parameters);
        EXPECT_EQ(nullptr, GetParam().error) << "must be refused";
    } catch (const CommandError& error) {
        ASSERT_NE(nullptr, GetParam().error) << "refused: " << error.message();
        EXPECT_EQ(GetParam().error, error.message());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Fields, DrillFieldsTest,
    ::testing::Values(DrillCase{"Defaults", [](DrillParameters&) {}, nullptr},
                      DrillCase{"SafeZ", [](DrillParameters& p) { p.safeZ = "abc"; },
                                "Safe Z: 'abc' is not a valid floating point value"},
                      DrillCase{"Depth", [](DrillParameters& p) { p.drillDepth = ""; },
                                "Depth: '' is not a valid floating point value"},
                      DrillCase{"StartHeight", [](DrillParameters& p) { p.startZ = "0.05mm"; },
                                "Start drill height: '0.05mm' is not a valid floating point value"},
                      DrillCase{"ToolChangeHeightWithTheMove", [](DrillParameters& p) { p.toolChangeZ = "up"; },
                                "Tool change height: 'up' is not a valid floating point value"},
                      DrillCase{"ToolChangeHeightWithoutTheMoveIsNotWritten",
                                [](DrillParameters& p) {
                                    p.toolChangeZ = "up";
                                    p.toolChangeMove = false;
                                },
                                nullptr},
                      DrillCase{"SpindleHeightsWithoutSwitchingAreNotWritten",
                                [](DrillParameters& p) {
                                    p.spindleOnZ = "x";
                                    p.spindleOffZ = "y";
                                },
                                nullptr},
                      DrillCase{"SpindleOnHeight",
                                [](DrillParameters& p) {
                                    p.spindleOnZ = "x";
                                    p.spindlePerHole = true;
                                },
                                "M3 Z: 'x' is not a valid floating point value"},
                      DrillCase{"SpindleOffHeight",
                                [](DrillParameters& p) {
                                    p.spindleOffZ = "1e-1";
                                    p.spindlePerHole = true;
                                },
                                "M5 Z: '1e-1' is not a valid floating point value"},
                      DrillCase{"TheFirstBadFieldOfTheWindowIsNamed",
                                [](DrillParameters& p) {
                                    p.toolChangeZ = "b";
                                    p.safeZ = "a";
                                },
                                "Safe Z: 'a' is not a valid floating point value"}),
    [](const ::testing::TestParamInfo<DrillCase>& info) { return std::string(info.param.name); });

TEST(DrillFields, AreWrittenAsTypedWithACommaAsAPoint) {
    DrillParameters typed;
    typed.safeZ = " 2,5";
    typed.drillDepth = "-1.80";
    typed.startZ = "+0,05";
    typed.toolChangeZ = "30";
    typed.spindlePerHole = true;
    typed.spindleOnZ = "0,5";
    typed.spindleOffZ = ".1";
    const DrillParameters checked = checkedDrillFields(typed);
    EXPECT_EQ(" 2.5", checked.safeZ) << "blanks and digits stay as typed";
    EXPECT_EQ("-1.80", checked.drillDepth) << "trailing zeros stay as typed";
    EXPECT_EQ("+0.05", checked.startZ);
    EXPECT_EQ("30", checked.toolChangeZ);
    EXPECT_EQ("0.5", checked.spindleOnZ);
    EXPECT_EQ(".1", checked.spindleOffZ);
    EXPECT_TRUE(checked.spindlePerHole);
    EXPECT_TRUE(checked.toolChangeMove);
}

TEST(PathFields, AreCheckedFeedFirstAndWrittenWithAPoint) {
    PathParameters typed;
    typed.feed = "1000";
    typed.safeZ = "2,5";
    typed.depth = "-0,1";
    const PathParameters checked = checkedPathFields(typed);
    EXPECT_EQ("1000", checked.feed);
    EXPECT_EQ("2.5", checked.safeZ);
    EXPECT_EQ("-0.1", checked.depth);

    typed.feed = "fast";
    typed.depth = "deep";
    try {
        checkedPathFields(typed);
        ADD_FAILURE() << "a feed that is no number must be refused";
    } catch (const CommandError& error) {
        EXPECT_EQ("Feed: 'fast' is not a valid floating point value", error.message());
    }
    typed.feed = "1000";
    try {
        checkedPathFields(typed);
        ADD_FAILURE() << "a depth that is no number must be refused";
    } catch (const CommandError& error) {
        EXPECT_EQ("Depth: 'deep' is not a valid floating point value", error.message());
    }
}

}  // namespace
}  // namespace tornel::core

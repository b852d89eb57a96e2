// The main window's fields a command writes: each checked before anything is made, named in the
// error as the window shows it, taken from its own box, and the ones a command does not write
// left alone.
#include "settings/main_form_fields.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <ostream>
#include <string>

#include "base/command_error.h"

namespace tornel::core {
namespace {

// Runs make, which must throw CommandError with the message error, or, where error is nullptr,
// must accept what it is given.
void expectRefusal(const std::function<void()>& make, const char* error) {
    // Tests how the main window's boxes become the parameters of each program. drillParameters,
    // pathParameters and taberuSafeZ copy values out of MainFormFields. The checked...Fields
    // functions refuse a field that is not a number, with a CommandError naming the box as the
    // window shows it. outlineOffsetDiameter turns the tool diameter box into an optional offset.
    // Most checks are tables that edit a default-made structure and run the maker through
    // expectRefusal. Other tests give every box its own text to catch a value taken from the wrong
    // box. make runs inside try, so its CommandError is caught below instead of ending the test.
    try {
        make();
        // Reached only when make returned. If a message was expected, this fails the case as a
        // missing refusal.
        EXPECT_EQ(nullptr, error) << "must be refused";
    } catch (const CommandError& refusal) {
        // ASSERT ends the case when no refusal was expected, so the message comparison below runs
        // only for cases that name a message.
        ASSERT_NE(nullptr, error) << "refused: " << refusal.message();
        EXPECT_EQ(error, refusal.message());
    }
}

struct DrillCase {
    const char* name;
    // Edits a default-made DrillParameters to set up the case. An edit that does nothing tests the
    // defaults themselves.
    std::function<void(DrillParameters&)> edit;
    const char* error;  // nullptr: accepted
};

// The case's name where a listing of the tests shows the parameter.
void PrintTo(const DrillCase& c, std::ostream* out) { *out << c.name; }

class DrillFieldsTest : public ::testing::TestWithParam<DrillCase> {};

TEST_P(DrillFieldsTest, AreCheckedWhereTheProgramWritesThem) {
    // Starts from the defaults, which the Defaults case shows are accepted, so any refusal comes
    // only from what the edit changed.
    DrillParameters parameters;
    GetParam().edit(parameters);
    expectRefusal([&] { checkedDrillFields(parameters); }, GetParam().error);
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
                                    // With toolChangeMove off, the tool change height is not
                                    // checked, so even "up" passes.
                                    p.toolChangeZ = "up";
                                    p.toolChangeMove = false;
                                },
                                nullptr},
                      DrillCase{"SpindleHeightsWithoutSwitchingAreNotWritten",
                                [](DrillParameters& p) {
                                    // Without spindlePerHole, neither spindle height is checked,
                                    // so both bad texts pass.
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
                                    // "1e-1" is refused even though it is a number in exponent
                                    // form. Only plain decimal forms count as floating point
                                    // values here.
                                    p.spindleOffZ = "1e-1";
                                    p.spindlePerHole = true;
                                },
                                "M5 Z: '1e-1' is not a valid floating point value"},
                      DrillCase{"TheFirstBadFieldOfTheWindowIsNamed",
                                [](DrillParameters& p) {
                                    // Two bad fields are set, toolChangeZ first. The refusal names
                                    // Safe Z, so fields are checked in the window's order, not in
                                    // the order of the edits.
                                    p.toolChangeZ = "b";
                                    p.safeZ = "a";
                                },
                                "Safe Z: 'a' is not a valid floating point value"}),
    [](const ::testing::TestParamInfo<DrillCase>& info) { return std::string(info.param.name); });

TEST(DrillFields, AreWrittenAsTypedWithACommaAsAPoint) {
    DrillParameters typed;
    // Each text has a different form: a leading blank, a trailing zero, a plus sign and a bare
    // leading point. The expected results show that the check only swaps a comma for a point and
    // keeps every other character.
    typed.safeZ = " 2,5";
    typed.drillDepth = "-1.80";
    typed.startZ = "+0,05";
    typed.toolChangeZ = "30";
    typed.spindlePerHole = true;
    typed.spindleOnZ = "0,5";
    typed.spindleOffZ = ".1";
    // checkedDrillFields returns a checked copy. Its values, not those of typed, are compared
    // below.
    const DrillParameters checked = checkedDrillFields(typed);
    EXPECT_EQ(" 2.5", checked.safeZ) << "blanks and digits stay as typed";
    EXPECT_EQ("-1.80", checked.drillDepth) << "trailing zeros stay as typed";
    EXPECT_EQ("+0.05", checked.startZ);
    EXPECT_EQ("30", checked.toolChangeZ);
    EXPECT_EQ("0.5", checked.spindleOnZ);
    EXPECT_EQ(".1", checked.spindleOffZ);
    EXPECT_TRUE(checked.spindlePerHole);
    // toolChangeMove was never set, so true here is its default, passed through unchanged.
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
    // Both feed and depth are bad. The refusal naming Feed shows that feed is checked before
    // depth.
    typed.depth = "deep";
    try {
        checkedPathFields(typed);
        ADD_FAILURE() << "a feed that is no number must be refused";
    } catch (const CommandError& error) {
        EXPECT_EQ("Feed: 'fast' is not a valid floating point value", error.message());
    }
    // With the feed good again, the same bad depth is now the first bad field and is the one
    // named.
    typed.feed = "1000";
    try {
        checkedPathFields(typed);
        ADD_FAILURE() << "a depth that is no number must be refused";
    } catch (const CommandError& error) {
        EXPECT_EQ("Depth: 'deep' is not a valid floating point value", error.message());
    }
}

// Each box of the window typed with a text of its own: the parameters made from them must take
// each text from its own box.
MainFormFields distinctFields() {
    // Every box holds a text no other box holds, and the booleans mix true and false, so a value
    // read from the wrong box changes some result below.
    MainFormFields fields;
    fields.feed = "101";
    fields.safeZ = "2,2";
    fields.depth = "-3,3";
    fields.startZ = "4,4";
    fields.toolChangeZ = "55";
    fields.spindleOnZ = "0,6";
    fields.spindleOffZ = "0,7";
    fields.boardContour = true;
    fields.toolChangeMove = false;
    fields.spindlePerHole = true;
    // A custom drill format with non-default units, zeros and digit counts. It is compared whole
    // below, so every member must pass through unchanged.
    fields.drillFormat = {DrillFormatMode::Custom, DrillUnits::Inch, OmittedZeros::Trailing, {2, 4}};
    fields.millSlots = true;
    fields.shortHoleOrder = true;
    return fields;
}

TEST(MainFormFields, MakeTheDrillingParametersEachFromItsOwnBox) {
    // Each message names the box the value must come from. The comma-to-point change applies to
    // every decimal box.
    const DrillParameters made = drillParameters(distinctFields());
    EXPECT_EQ("2.2", made.safeZ) << "edt_Zup, with the comma as a point";
    EXPECT_EQ("-3.3", made.drillDepth) << "edt_Zdown";
    EXPECT_EQ("4.4", made.startZ) << "edt_Zzero";
    EXPECT_EQ("55", made.toolChangeZ) << "edt_ztc";
    EXPECT_EQ("0.6", made.spindleOnZ) << "edt_dzup";
    EXPECT_EQ("0.7", made.spindleOffZ) << "edt_m5zup";
    EXPECT_FALSE(made.toolChangeMove) << "chk_m";
    EXPECT_TRUE(made.spindlePerHole) << "chk_spind";
    EXPECT_EQ(distinctFields().drillFormat, made.format) << "cmb_drillFormat and its custom reading";
    EXPECT_EQ(SlotHandling::Mill, made.slotHandling) << "chk_slots";
    EXPECT_TRUE(made.shortHoleOrder) << "chk_holeOrder";
}

TEST(MainFormFields, MakeThePathParametersAndTheRouterHeightFromTheirBoxes) {
    const PathParameters made = pathParameters(distinctFields());
    EXPECT_EQ("101", made.feed) << "edt_feed";
    EXPECT_EQ("2.2", made.safeZ) << "edt_Zup";
    EXPECT_EQ("-3.3", made.depth) << "edt_Zdown";
    // taberuSafeZ takes the safe height from the same box as the path program and turns its comma
    // into a point the same way.
    EXPECT_EQ("2.2", taberuSafeZ(distinctFields())) << "the router file program writes only edt_Zup";
}

// Which program's parameters are made from the fields.
enum class Maker { Drill, Path, Taberu };

// One table row: which maker runs, how it edits default MainFormFields, and the refusal message
// expected, if any.
struct FieldsCase {
    const char* name;
    Maker maker;
    std::function<void(MainFormFields&)> edit;
    const char* error;  // nullptr: accepted
};

// Calls the chosen maker and drops its result. The table test only cares whether the call throws.
void makeParameters(Maker maker, const MainFormFields& fields) {
    switch (maker) {
    case Maker::Drill:
        drillParameters(fields);
        return;
    case Maker::Path:
        pathParameters(fields);
        return;
    case Maker::Taberu:
        taberuSafeZ(fields);
        return;
    }
}

void PrintTo(const FieldsCase& c, std::ostream* out) { *out << c.name; }

class MainFormFieldsTest : public ::testing::TestWithParam<FieldsCase> {};

// A program refuses only the boxes it writes, and names the box the user typed into.
TEST_P(MainFormFieldsTest, RefuseOnlyTheBoxesTheProgramWrites) {
    MainFormFields fields;
    GetParam().edit(fields);
    // Each maker runs on default fields with one edit, so a refusal can only come from that edit.
    expectRefusal([&] { makeParameters(GetParam().maker, fields); }, GetParam().error);
}

INSTANTIATE_TEST_SUITE_P(
    Boxes, MainFormFieldsTest,
    ::testing::Values(FieldsCase{"DesignValuesMakeEveryDrillingProgram", Maker::Drill,
                                 [](MainFormFields& f) {
                                     // Turning on the spindle and contour boxes means the defaults
                                     // of the boxes that are checked only when switched on must
                                     // also pass, not just those that are always checked.
                                     f.spindlePerHole = true;
                                     f.boardContour = true;
                                 },
                                 nullptr},
                      FieldsCase{"DesignValuesMakeEveryPathProgram", Maker::Path, [](MainFormFields&) {}, nullptr},
                      FieldsCase{"DrillingStartHeight", Maker::Drill, [](MainFormFields& f) { f.startZ = "x"; },
                                 "Start drill height: 'x' is not a valid floating point value"},
                      FieldsCase{"DrillingDepth", Maker::Drill, [](MainFormFields& f) { f.depth = "deep"; },
                                 "Depth: 'deep' is not a valid floating point value"},
                      FieldsCase{"DrillingSpindleOffHeight", Maker::Drill,
                                 [](MainFormFields& f) {
                                     f.spindlePerHole = true;
                                     f.spindleOffZ = "off";
                                 },
                                 "M5 Z: 'off' is not a valid floating point value"},
                      FieldsCase{"DrillingLeavesTheFeedToItsPrompts", Maker::Drill,
                                 [](MainFormFields& f) { f.feed = "fast"; }, nullptr},
                      FieldsCase{"PathFeed", Maker::Path, [](MainFormFields& f) { f.feed = "fast"; },
                                 "Feed: 'fast' is not a valid floating point value"},
                      FieldsCase{"PathSafeHeight", Maker::Path, [](MainFormFields& f) { f.safeZ = "up"; },
                                 "Safe Z: 'up' is not a valid floating point value"},
                      FieldsCase{"PathLeavesTheDrillingBoxes", Maker::Path,
                                 [](MainFormFields& f) {
                                     // Bad drilling-only texts, with spindlePerHole on so that the
                                     // drill maker would check the spindle height, must not affect
                                     // the path maker.
                                     f.startZ = "a";
                                     f.toolChangeZ = "b";
                                     f.spindlePerHole = true;
                                     f.spindleOnZ = "c";
                                 },
                                 nullptr},
                      FieldsCase{"RouterSafeHeight", Maker::Taberu, [](MainFormFields& f) { f.safeZ = "2 mm"; },
                                 "Safe Z: '2 mm' is not a valid floating point value"},
                      FieldsCase{"RouterLeavesFeedAndDepth", Maker::Taberu,
                                 [](MainFormFields& f) {
                                     // The router maker checks only the safe height, so a bad feed
                                     // and a bad depth both pass.
                                     f.feed = "fast";
                                     f.depth = "deep";
                                 },
                                 nullptr}),
    [](const ::testing::TestParamInfo<FieldsCase>& info) { return std::string(info.param.name); });

// The tool diameter box: blank or the board contour box unchecked leaves the outline to the
// controller's compensation; a typed diameter offsets it in the program.
struct ToolDiameterCase {
    const char* name;
    bool boardContour;
    const char* typed;
    // Empty when the box gives no offset, either because it is blank or because the contour box is
    // unchecked. Also empty when the case expects a refusal.
    std::optional<double> diameter;
    const char* error;  // nullptr: accepted
};

void PrintTo(const ToolDiameterCase& c, std::ostream* out) { *out << c.name; }

class ToolDiameterTest : public ::testing::TestWithParam<ToolDiameterCase> {};

TEST_P(ToolDiameterTest, ChoosesTheOffsetInTheProgramOnlyWithADiameter) {
    const ToolDiameterCase& c = GetParam();
    MainFormFields fields;
    fields.boardContour = c.boardContour;
    fields.toolDiameter = c.typed;
    std::optional<double> diameter;
    // diameter is assigned only if the call returns, so a refused case leaves it empty.
    expectRefusal([&] { diameter = outlineOffsetDiameter(fields); }, c.error);
    // Only accepted cases compare the result, because a refused call never assigned diameter.
    if (!c.error) EXPECT_EQ(c.diameter, diameter);
}

// Blanks alone count as an empty box, and "0,8" shows a comma accepted as a point. Zero and
// negative numbers parse but are refused with their own message, different from that for text that
// is no number. An unchecked contour box gives no diameter even for text that is no number.
INSTANTIATE_TEST_SUITE_P(
    Box, ToolDiameterTest,
    ::testing::Values(ToolDiameterCase{"BlankLeavesG42", true, "", std::nullopt, nullptr},
                      ToolDiameterCase{"BlanksLeaveG42", true, "  ", std::nullopt, nullptr},
                      ToolDiameterCase{"Typed", true, "3.175", 3.175, nullptr},
                      ToolDiameterCase{"DecimalComma", true, "0,8", 0.8, nullptr},
                      ToolDiameterCase{"UncheckedBoxIgnoresEvenBadText", false, "abc", std::nullopt, nullptr},
                      ToolDiameterCase{"NoNumber", true, "2 mm", std::nullopt,
                                       "Tool diameter: '2 mm' is not a valid floating point value"},
                      ToolDiameterCase{"Zero", true, "0", std::nullopt, "Tool diameter: '0' must be greater than 0"},
                      ToolDiameterCase{"Negative", true, "-1", std::nullopt,
                                       "Tool diameter: '-1' must be greater than 0"}),
    [](const ::testing::TestParamInfo<ToolDiameterCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tornel::core

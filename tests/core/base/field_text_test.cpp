// The typed field texts a program takes, and the tool height every writer keeps.
#include "base/field_text.h"

#include <gtest/gtest.h>

#include "base/command_error.h"
#include "base/tool_height.h"
#include "support/case_names.h"

namespace tornel::core {
namespace {

// Each case pairs a typed text with the text the program must hold for it. A null written means
// checkedFieldText must throw a CommandError instead.
struct FieldCase {
    const char* typed;
    const char* written;  // nullptr: refused
};

// Lets gtest show the typed text, quoted, when a case fails, instead of the struct's raw bytes.
void PrintTo(const FieldCase& c, std::ostream* out) { *out << '"' << c.typed << '"'; }

class FieldText : public ::testing::TestWithParam<FieldCase> {};

// Accepted texts are checked under the field name Depth and refused ones under Safe Z. The
// expected message therefore shows the field name in front, then the typed text quoted unchanged.
TEST_P(FieldText, IsWrittenAsTypedOrRefused) {
    const FieldCase& c = GetParam();
    if (c.written) {
        EXPECT_EQ(c.written, checkedFieldText("Depth", c.typed)) << "a number is copied as typed, a comma as a point";
        return;
    }
    try {
        checkedFieldText("Safe Z", c.typed);
        ADD_FAILURE() << "'" << c.typed << "' must be refused";
    } catch (const CommandError& error) {
        EXPECT_EQ(std::string("Safe Z: '") + c.typed + "' is not a valid floating point value", error.message());
    }
}

// Accepted texts keep spaces, leading zeros, a sign and a bare point exactly as typed; only a
// comma turns into a point, so -0,1 becomes -0.1. Empty text, a lone sign, exponents, a second
// separator, inner spaces, letters and trailing characters are refused.
INSTANTIATE_TEST_SUITE_P(
    Typed, FieldText,
    ::testing::Values(FieldCase{"2", "2"}, FieldCase{"-0.1", "-0.1"}, FieldCase{"-0,1", "-0.1"},
                      FieldCase{"+3.", "+3."}, FieldCase{".5", ".5"}, FieldCase{" 2 ", " 2 "},
                      FieldCase{"0800", "0800"}, FieldCase{"abc", nullptr}, FieldCase{"", nullptr},
                      FieldCase{"-", nullptr}, FieldCase{"1e3", nullptr}, FieldCase{"1,5.2", nullptr},
                      FieldCase{"2 3", nullptr}, FieldCase{"Z2", nullptr}, FieldCase{"2;", nullptr}),
    [](const ::testing::TestParamInfo<FieldCase>& info) {
        // The index goes along with the text because texts such as "" or " 2 " could not on their
        // own form a gtest parameter name, which allows only letters, digits and underscores.
        return tornel::testing::caseName(info.index, info.param.typed);
    });

// One ToolHeight is walked through its states in order: unknown, set by travel, noted in the work,
// then forgotten. Each expectation depends on the calls before it, so the steps cannot be
// reordered.
TEST(ToolHeight, SetsTheHeightOnceBeforeTravelAndLiftsOnlyFromTheWork) {
    ProgramText program;
    ToolHeight height;
    height.setBeforeTravel(program, "2");
    height.setBeforeTravel(program, "2");
    EXPECT_EQ("G0 Z2\r\n", program.text()) << "an unknown height is set once";
    height.liftBeforeEnd(program, "2");
    EXPECT_EQ("G0 Z2\r\n", program.text()) << "a lifted tool needs no second lift";
    // -0.1 notes the tool as in the work, so the next liftBeforeEnd writes its line even though a
    // height was already set.
    height.note("-0.1");
    height.liftBeforeEnd(program, "3");
    EXPECT_EQ("G0 Z2\r\nG0 Z3\r\n", program.text()) << "a tool in the work is lifted before the end";
    height.note(0.0);
    EXPECT_TRUE(height.down()) << "the surface itself counts as in the work";
    height.forget();
    EXPECT_FALSE(height.known()) << "after a tool change nobody knows the height";
    // A non-numeric text does not throw here: it only leaves the height unknown.
    height.note("deep");
    EXPECT_FALSE(height.known()) << "a text that is no number tells no height";
}

}  // namespace
}  // namespace tornel::core

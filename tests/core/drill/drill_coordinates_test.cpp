// Coordinate texts read under a drill format, and the declarations that set the format.
#include "drill/drill_coordinates.h"

#include <gtest/gtest.h>

#include "base/command_error.h"
#include "drill/drill_declarations.h"

namespace tornel::core {
namespace {

// One coordinate text, the format it is read under, and the millimetres it must come to, written
// as formatMillimetres prints them. The name becomes the test name.
struct CoordinateCase {
    const char* name;
    const char* text;
    DrillUnits units;
    OmittedZeros zeros;
    DrillDigits digits;
    const char* millimetres;
};

// Prints only the case name, so gtest's output names a failing case instead of dumping its fields.
void PrintTo(const CoordinateCase& c, std::ostream* out) { *out << c.name; }

class CoordinateUnderFormat : public ::testing::TestWithParam<CoordinateCase> {};

TEST_P(CoordinateUnderFormat, IsTheseMillimetres) {
    const CoordinateCase& c = GetParam();
    // The text is read in the file's units and then scaled to millimetres, so reading and
    // formatting are checked together. For example, "12500" as inch, with leading zeros left out
    // and {2, 4}, is 1.2500 inch; times 25.4 that gives "31.75".
    const double value = coordinateValue(c.text, c.zeros, c.digits) * millimetresPer(c.units);
    EXPECT_EQ(c.millimetres, formatMillimetres(value).str()) << c.text;
}

constexpr DrillUnits kMm = DrillUnits::Millimetre;
constexpr DrillUnits kInch = DrillUnits::Inch;
// The declaration words in these comments name the zeros a file keeps, not the ones it leaves out,
// so TZ pairs with Leading and LZ with Trailing.
constexpr OmittedZeros kLeadingLeftOut = OmittedZeros::Leading;    // TZ
constexpr OmittedZeros kTrailingLeftOut = OmittedZeros::Trailing;  // LZ

INSTANTIATE_TEST_SUITE_P(
    Formats, CoordinateUnderFormat,
    ::testing::Values(
        CoordinateCase{"MetricLeadingZerosLeftOut", "12345", kMm, kLeadingLeftOut, {3, 3}, "12.345"},
        CoordinateCase{"MetricTrailingZerosLeftOutArePutBack", "0125", kMm, kTrailingLeftOut, {3, 3}, "12.5"},
        CoordinateCase{"MetricFourFourFromAltium", "0099949", kMm, kTrailingLeftOut, {4, 4}, "99.949"},
        CoordinateCase{"MetricThreeFiveWithAPlusSign", "+0125", kMm, kTrailingLeftOut, {3, 5}, "12.5"},
        CoordinateCase{"InchTwoFourLeadingLeftOut", "12500", kInch, kLeadingLeftOut, {2, 4}, "31.75"},
        CoordinateCase{"InchTwoFourTrailingLeftOutNegative", "-0105", kInch, kTrailingLeftOut, {2, 4}, "-26.67"},
        CoordinateCase{"InchTwoFiveStepRoundsToATenthOfAMicrometre", "3", kInch, kLeadingLeftOut, {2, 5}, "0.0008"},
        CoordinateCase{"AllZerosKeptCountsTheLastDecimal", "012500", kMm, OmittedZeros::None, {3, 3}, "12.5"},
        CoordinateCase{"DecimalPointNeedsNoDigits", "1.5", kInch, kTrailingLeftOut, {2, 4}, "38.1"},
        CoordinateCase{"DecimalMetricKeepsItsPlaces", "-85.09", kMm, kLeadingLeftOut, {3, 3}, "-85.09"},
        CoordinateCase{"InchDecimalIsRoundedNotCutOff", "1.23456", kInch, kLeadingLeftOut, {2, 4}, "31.3578"},
        CoordinateCase{"ZeroHasNoSign", "-0", kMm, kTrailingLeftOut, {3, 3}, "0"}),
    [](const ::testing::TestParamInfo<CoordinateCase>& info) { return std::string(info.param.name); });

// Each text, the empty one included, must throw NumberConversionError, and its message must quote
// the text exactly. ADD_FAILURE is reached only when nothing was thrown.
TEST(CoordinateUnderFormat, TextThatIsNoNumberIsQuotedWhole) {
    for (const char* text : {"12,5", "", "-", "1.2.3", "12Z"}) {
        try {
            coordinateValue(text, OmittedZeros::Leading, {2, 4});
            ADD_FAILURE() << "'" << text << "' must be refused";
        } catch (const NumberConversionError& error) {
            EXPECT_EQ("'" + std::string(text) + "' is not a valid floating point value", error.message());
        }
    }
}

TEST(CoordinateUnderFormat, TooLargeAValueIsRefusedNotWrittenWithAnExponent) {
    // 1E30 inch scaled to millimetres must end in CommandError, thrown either while reading or
    // while formatting. A value with eleven integer digits and four decimals still prints as a
    // plain decimal.
    EXPECT_THROW(formatMillimetres(coordinateValue("1E30", OmittedZeros::Leading, {2, 4}) * 25.4), CommandError);
    EXPECT_EQ("99999999999.9999", formatMillimetres(99999999999.9999).str()) << "plain decimal to the end";
}

// What one declaration line sets. Each optional stays empty when the line says nothing of it, so a
// missing setting can be told apart from a declared one; decimal is a plain flag that is false
// unless declared.
struct DeclarationCase {
    const char* name;
    const char* line;
    std::optional<DrillUnits> units;
    std::optional<OmittedZeros> zeros;
    std::optional<DrillDigits> digits;
    bool decimal;
    std::optional<bool> incremental;
};

void PrintTo(const DeclarationCase& c, std::ostream* out) { *out << c.name; }

class DrillDeclarationOf : public ::testing::TestWithParam<DeclarationCase> {};

TEST_P(DrillDeclarationOf, ReadsWhatTheLineSays) {
    const DeclarationCase& c = GetParam();
    const DrillDeclaration declared = readDrillDeclaration(c.line);
    EXPECT_EQ(c.units, declared.units);
    EXPECT_EQ(c.zeros, declared.zeros) << "LZ keeps the leading zeros: the trailing ones are left out";
    EXPECT_EQ(c.digits, declared.digits);
    EXPECT_EQ(c.decimal, declared.decimal);
    EXPECT_EQ(c.incremental, declared.incremental);
}

// Stands for each setting a line leaves undeclared; it converts to an empty optional of each
// field's type.
constexpr std::nullopt_t kNone = std::nullopt;

// A KiCad FORMAT comment carries units, zeros, digits and absolute or decimal in one line, and
// absolute sets incremental to false. FILE_FORMAT gives the digits only. M720 shows that a code
// counts only as itself, not as the start of a longer code. Rout moves, tool lines and other
// comments declare nothing.
INSTANTIATE_TEST_SUITE_P(
    Dialects, DrillDeclarationOf,
    ::testing::Values(
        DeclarationCase{"InchLeadingZerosKept", "INCH,LZ", kInch, kTrailingLeftOut, kNone, false, kNone},
        DeclarationCase{"MetricTrailingZerosKept", "METRIC,TZ", kMm, kLeadingLeftOut, kNone, false, kNone},
        DeclarationCase{"TemplateCountsDigits", "METRIC,TZ,000.000", kMm, kLeadingLeftOut, DrillDigits{3, 3}, false,
                        kNone},
        DeclarationCase{"EasyEdaTemplate", "METRIC,LZ,000.00000", kMm, kTrailingLeftOut, DrillDigits{3, 5}, false,
                        kNone},
        DeclarationCase{"UnitsAlone", "METRIC", kMm, kNone, kNone, false, kNone},
        DeclarationCase{"AltiumFileFormat", ";FILE_FORMAT=2:5", kNone, kNone, DrillDigits{2, 5}, false, kNone},
        DeclarationCase{"KiCadFormatComment", "; FORMAT={3:3/ absolute / metric / suppress leading zeros}", kMm,
                        kLeadingLeftOut, DrillDigits{3, 3}, false, false},
        DeclarationCase{"KiCadDecimalComment", "; FORMAT={-:-/ absolute / inch / decimal}", kInch, kNone, kNone, true,
                        false},
        DeclarationCase{"MetricCode", "M71", kMm, kNone, kNone, false, kNone},
        DeclarationCase{"InchCode", "M72", kInch, kNone, kNone, false, kNone},
        DeclarationCase{"InchGCode", "G70", kInch, kNone, kNone, false, kNone},
        DeclarationCase{"MetricGCode", "G71", kMm, kNone, kNone, false, kNone},
        DeclarationCase{"IncrementalInputOn", "ICI,ON", kNone, kNone, kNone, false, true},
        DeclarationCase{"IncrementalInputOff", "ICI,OFF", kNone, kNone, kNone, false, false},
        DeclarationCase{"Incremental", "G91", kNone, kNone, kNone, false, true},
        DeclarationCase{"Absolute", "G90", kNone, kNone, kNone, false, false},
        DeclarationCase{"LongerCodeIsAnother", "M720", kNone, kNone, kNone, false, kNone},
        DeclarationCase{"RoutMoveDeclaresNothing", "G00X1000Y1000", kNone, kNone, kNone, false, kNone},
        DeclarationCase{"ToolDeclaresNothing", "T1C0.8", kNone, kNone, kNone, false, kNone},
        DeclarationCase{"OtherCommentDeclaresNothing", ";TYPE=PLATED", kNone, kNone, kNone, false, kNone}),
    [](const ::testing::TestParamInfo<DeclarationCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tornel::core

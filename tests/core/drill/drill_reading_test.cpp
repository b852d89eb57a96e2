// The reading of a drill file decided before it is read: the declarations, and the guess that
// checks itself where they say too little.
#include "drill/drill_reading.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tornel::core {
namespace {

using Lines = std::vector<std::string>;

// The format passed to each reading below, with only the mode set: the file's own declarations
// decide units, zeros and digits, and a guess fills whatever they leave out.
const DrillFormat kFromTheFile{DrillFormatMode::File};

// One undeclared or half-declared file, with the format and the basis line the reading must arrive
// at.
struct GuessCase {
    const char* name;
    Lines file;
    // The board's plot extents, when known; with std::nullopt the guess has only the tools and the
    // holes to go by.
    std::optional<BoardExtents> plot;
    DrillUnits units;
    OmittedZeros zeros;
    DrillDigits digits;
    // The expected text is built from kOnlyOne or several(), prefixed with the header lines the
    // reading quotes.
    std::string basis;  // what the line says it went by
};

// Makes gtest print a failing case by its name rather than as the raw bytes of the struct.
void PrintTo(const GuessCase& c, std::ostream* out) { *out << c.name; }

class DrillReadingGuess : public ::testing::TestWithParam<GuessCase> {};

TEST_P(DrillReadingGuess, FindsTheReadingThatMakesTheBoard) {
    const GuessCase& c = GetParam();
    // The plot is the third argument; the tests further down leave it out and call with two.
    const DrillReading reading = decideDrillReading(SourceList(c.file), kFromTheFile, c.plot);
    EXPECT_EQ(c.units, reading.format.units);
    EXPECT_EQ(c.zeros, reading.format.zeros);
    EXPECT_EQ(c.digits, reading.format.digits);
    // Every case in this suite has at least one plausible reading, so none is refused.
    EXPECT_FALSE(reading.refused);
    EXPECT_EQ(c.basis, reading.basis);
}

// Basis text used when exactly one reading passes the plausibility check, as in PlotExtentsDecide.
const std::string kOnlyOne = "guessed from the holes and tools: the only plausible reading";
// Basis text used when count readings pass. The declared reading wins among them; where nothing is
// declared, the customary one does.
std::string several(int count) {
    return "guessed from the holes and tools: " + std::to_string(count) +
           " plausible readings, the declared and customary one taken";
}

// Worked case, MetricToolsWithoutAUnitLine. Read as inch, the tool C3.2 would be 81 mm, beyond the
// 10 mm tool limit, so inch is out and millimetres at 3:3 remain, with X100000 at 100 mm. In
// EverythingDeclaredNeedsNoGuess the header gives both units and digits, so no check is made and
// the 0.8 inch tool passes. In UnitsInTheBodyCount, M71 after the % counts as a unit declaration,
// and the decimal points need no digit format.
INSTANTIATE_TEST_SUITE_P(Undeclared, DrillReadingGuess,
                         ::testing::Values(
                             // Read as millimetres, a tool of 0.0315 mm drills nothing: the tools say inch.
                             GuessCase{"InchToolsWithoutAUnitLine",
                                       {"M48", "T1C0.0315", "T2C0.1260", "%", "T1", "X5000Y3700", "X39350Y31500", "T2",
                                        "X1500Y6800"},
                                       std::nullopt,
                                       DrillUnits::Inch,
                                       OmittedZeros::Leading,
                                       {2, 4},
                                       several(3)},
                             GuessCase{"MetricToolsWithoutAUnitLine",
                                       {"M48", "T1C0.8", "T2C3.2", "%", "T1", "X25400Y12700", "X100000Y80000"},
                                       std::nullopt,
                                       DrillUnits::Millimetre,
                                       OmittedZeros::Leading,
                                       {3, 3},
                                       several(3)},
                             // 1.2, 2.5, 3.1 and 2 inch with their trailing zeros left out: read as counts of 0.001
                             // inch or less they would lie within a millimetre.
                             GuessCase{"LeadingZerosKeptShowInTheLengths",
                                       {"M48", "INCH", "T1C0.0315", "%", "T1", "X012Y025", "X031Y012", "X02Y018"},
                                       std::nullopt,
                                       DrillUnits::Inch,
                                       OmittedZeros::Trailing,
                                       {2, 4},
                                       "from the header: INCH; " + several(2)},
                             // 50 to 90 mm as 3:3, 5 to 9 mm as 3:4: only the second lies on a 10 mm plot.
                             GuessCase{"PlotExtentsDecide",
                                       {"M48", "METRIC,TZ", "T1C0.8", "%", "T1", "X50000Y50000", "X90000Y90000"},
                                       BoardExtents{0, 0, 10, 10},
                                       DrillUnits::Millimetre,
                                       OmittedZeros::Leading,
                                       {3, 4},
                                       "from the header: METRIC,TZ; " + kOnlyOne},
                             GuessCase{"WithoutThePlotTheCustomaryDigitsWin",
                                       {"M48", "METRIC,TZ", "T1C0.8", "%", "T1", "X50000Y50000", "X90000Y90000"},
                                       std::nullopt,
                                       DrillUnits::Millimetre,
                                       OmittedZeros::Leading,
                                       {3, 3},
                                       "from the header: METRIC,TZ; " + several(2)},
                             GuessCase{"EverythingDeclaredNeedsNoGuess",
                                       {"M48", ";FILE_FORMAT=2:5", "INCH,TZ", "T1C0.8", "%", "T1", "X1Y1"},
                                       std::nullopt,
                                       DrillUnits::Inch,
                                       OmittedZeros::Leading,
                                       {2, 5},
                                       "from the header: ;FILE_FORMAT=2:5 and INCH,TZ"},
                             GuessCase{"UnitsInTheBodyCount",
                                       {"M48", "T1C0.8", "%", "M71", "T1", "X1.5Y2.5", "X80.0Y60.0"},
                                       std::nullopt,
                                       DrillUnits::Millimetre,
                                       OmittedZeros::Leading,
                                       {3, 3},
                                       "from the file: M71"}),
                         [](const ::testing::TestParamInfo<GuessCase>& info) { return std::string(info.param.name); });

// Here no reading passes, so refused is set, yet a full format is still returned: the customary
// millimetres at 3:3.
TEST(DrillReadingGuess, RefusesWhereNoReadingMakesABoardAndSaysSo) {
    // A 50 mm drill is no drill, and 1270 mm less so: no units make this file a board.
    const DrillReading reading =
        decideDrillReading(SourceList(Lines{"M48", "T1C50.0", "%", "T1", "X1000Y1000", "X90000Y50000"}), kFromTheFile);
    EXPECT_TRUE(reading.refused);
    // The zeros field of a refused undeclared reading is not checked here; the description below
    // shows it as trailing zeros kept.
    EXPECT_EQ(DrillUnits::Millimetre, reading.format.units) << "the customary reading where nothing is declared";
    EXPECT_EQ((DrillDigits{3, 3}), reading.format.digits);
    EXPECT_EQ(
        "read as millimetres, trailing zeros kept, 3:3 digits (no reading makes a plausible board, so none was "
        "guessed)",
        reading.description());
    // refusal() states the plausibility limits and then appends description(), so the two strings
    // must stay in step.
    EXPECT_EQ(
        "No reading of the drill file makes a plausible board (holes within 600 mm of the origin and at least "
        "2 mm apart, tools of 0.1 to 10 mm): it was " +
            reading.description(),
        reading.refusal());
}

// A refusal still keeps what the header declares. INCH,LZ keeps leading zeros, so the omitted
// zeros are Trailing, and inch takes its customary 2:4 digits.
TEST(DrillReadingGuess, RefusingKeepsWhatTheFileDeclares) {
    const DrillReading reading =
        decideDrillReading(SourceList(Lines{"M48", "INCH,LZ", "T1C50.0", "%", "T1", "X01Y01", "X02Y01"}), kFromTheFile);
    EXPECT_TRUE(reading.refused);
    EXPECT_EQ(DrillUnits::Inch, reading.format.units);
    // LZ maps to OmittedZeros::Trailing and TZ to OmittedZeros::Leading: the enum names the zeros
    // left out, the header names the zeros kept.
    EXPECT_EQ(OmittedZeros::Trailing, reading.format.zeros);
    EXPECT_EQ((DrillDigits{2, 4}), reading.format.digits);
}

// With both digits and zeros declared there is nothing to guess, so the basis quotes just the two
// header lines joined by "and".
TEST(DrillReading, DescriptionNamesUnitsZerosDigitsAndWhy) {
    const DrillReading reading = decideDrillReading(
        SourceList(Lines{"M48", ";FILE_FORMAT=2:4", "INCH,LZ", "T1C0.0315", "%", "T1", "X0125Y01"}), kFromTheFile);
    EXPECT_EQ("read as inch, leading zeros kept, 2:4 digits (from the header: ;FILE_FORMAT=2:4 and INCH,LZ)",
              reading.description());
    // refusal() is empty for a reading that was not refused.
    EXPECT_EQ("", reading.refusal());
}

// A coordinate with a decimal point carries its own scale, so the description names "decimal
// points" in place of zeros and digits.
TEST(DrillReading, DecimalCoordinatesNeedNoZerosOrDigits) {
    const DrillReading reading =
        decideDrillReading(SourceList(Lines{"M48", "METRIC", "T1C0.8", "%", "T1", "X139.7Y-85.09"}), kFromTheFile);
    EXPECT_EQ("read as millimetres, decimal points (from the header: METRIC)", reading.description());
}

// The ,000.000 after METRIC,TZ declares 3:3 digits. ICI,ON sets incremental, which the description
// lists after the digits.
TEST(DrillReading, IncrementalInputIsNamed) {
    const DrillReading reading = decideDrillReading(
        SourceList(Lines{"M48", "METRIC,TZ,000.000", "ICI,ON", "T1C0.8", "%", "T1", "X1000Y1000"}), kFromTheFile);
    EXPECT_TRUE(reading.incremental);
    EXPECT_EQ(
        "read as millimetres, trailing zeros kept, 3:3 digits, incremental (from the header: METRIC,TZ,000.000 "
        "and ICI,ON)",
        reading.description());
}

// In Custom mode the format comes back exactly as set and the basis is "(as set)". The INCH,LZ and
// FILE_FORMAT lines of this file are ignored.
TEST(DrillReading, CustomIgnoresTheDeclarationsAndBoardReadsNothing) {
    const SourceList file(Lines{"M48", "INCH,LZ", ";FILE_FORMAT=2:4", "%", "T1", "X0125Y01"});
    const DrillFormat custom{DrillFormatMode::Custom, DrillUnits::Millimetre, OmittedZeros::None, {4, 2}};
    const DrillReading reading = decideDrillReading(file, custom);
    EXPECT_EQ(custom, reading.format);
    EXPECT_EQ("read as millimetres, all zeros kept, 4:2 digits (as set)", reading.description());
    // A default-constructed format also comes back unchanged: the reading takes nothing from this
    // file's declarations.
    EXPECT_EQ(DrillFormat{}, decideDrillReading(file, DrillFormat{}).format);
}

}  // namespace
}  // namespace tornel::core

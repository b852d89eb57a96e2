// The drilling program: the worked example line by line, the reader's rules and its failures.
#include "gcode/excellon_drill.h"

#include <gtest/gtest.h>

#include "gcode/command_error.h"
#include "support/program_lines.h"

namespace tornel::core {
namespace {

using testing::cp1251Lines;
using testing::programLines;
using testing::ScriptedJob;

// The worked example: an M48 header defining two tools, "%" ending the header, two holes drilled
// with T01, one with T02, and M30.
const std::vector<std::string> kExampleFile = {"M48",          "T01C0.800",    "T02C1.000", "%",           "T01",
                                               "X10000Y20000", "X15500Y20000", "T02",       "X30000Y5000", "M30"};

// Runs makeDrillProgram over the lines with the given parameters through runProgram, and returns
// the program as lines.
std::vector<std::string> drill(const std::vector<std::string>& file, const DrillParameters& parameters = {}) {
    return testing::runProgram(
        [&](ProgramText& program, Job& job) { makeDrillProgram(SourceList(file), parameters, program, job); });
}

TEST(DrillProgram, WorkedExampleWithDefaultsAndCancelEverywhere) {
    // Coordinates are in thousandths, so X10000Y20000 becomes X10 Y20. Each hole is a rapid move
    // to X and Y, G0 Z0.05, G1 Z-2 and G0 Z2. Each tool change is M5, a comment with the diameter,
    // G0 Z30, M6 Tn, G0 Z2, G1 F800 and M3 S30000; 800 and 30000 are the answers used when every
    // prompt is cancelled. Header tools are listed as comments with their diameter exactly as
    // written.
    const std::vector<std::string> expected = cp1251Lines({"%",
                                                           "G90",
                                                           "M3 S30000",
                                                           "( Сверло №1 #D0.800 )",
                                                           "( Сверло №2 #D1.000 )",
                                                           "M5",
                                                           "( Tool Change ! T1 D=0.800мм. )",
                                                           "G0 Z30",
                                                           "M6 T1",
                                                           "G0 Z2",
                                                           "G1 F800",
                                                           "M3 S30000",
                                                           "G0 X10 Y20",
                                                           "G0 Z0.05",
                                                           "G1 Z-2",
                                                           "G0 Z2",
                                                           "G0 X15.5 Y20",
                                                           "G0 Z0.05",
                                                           "G1 Z-2",
                                                           "G0 Z2",
                                                           "M5",
                                                           "( Tool Change ! T2 D=1.000мм. )",
                                                           "G0 Z30",
                                                           "M6 T2",
                                                           "G0 Z2",
                                                           "G1 F800",
                                                           "M3 S30000",
                                                           "G0 X30 Y5",
                                                           "G0 Z0.05",
                                                           "G1 Z-2",
                                                           "G0 Z2",
                                                           "M5",
                                                           "M30"});
    EXPECT_EQ(expected, drill(kExampleFile));
}

TEST(DrillProgram, SpindlePerHoleSwitchesAroundEachHole) {
    DrillParameters parameters;
    parameters.spindlePerHole = true;
    std::vector<std::string> lines = drill(kExampleFile, parameters);
    auto first = std::find(lines.begin(), lines.end(), "G0 X10 Y20");
    ASSERT_NE(lines.end(), first);
    std::vector<std::string> hole(first, first + 8);
    // Each hole gains two lines before drilling (G0Z0.5 and M3) and two after (G0Z0.1 and M5),
    // written without a space between the word and its value.
    EXPECT_EQ((std::vector<std::string>{"G0 X10 Y20", "G0Z0.5", "M3", "G0 Z0.05", "G1 Z-2", "G0Z0.1", "M5", "G0 Z2"}),
              hole);
    // 33 lines for the worked example, plus 4 for each of its 3 holes, gives 45.
    EXPECT_EQ(33u + 3 * 4, lines.size()) << "four more lines for each of the three holes";
}

TEST(DrillProgram, WithoutToolChangeMoveTheHeightsAreLeftOut) {
    DrillParameters parameters;
    parameters.toolChangeMove = false;
    parameters.safeZ = "5,5";  // typed texts go into the program unchecked
    std::vector<std::string> lines = drill({"%", "T1", "X1000Y1000"}, parameters);
    // G0 Z30 and G0 Z2 around M6 are gone. The retract after drilling uses safeZ as typed, so "G0
    // Z5,5" appears. T1 has no definition, so the diameter is empty.
    EXPECT_EQ(cp1251Lines({"%", "G90", "M3 S30000", "M5", "( Tool Change ! T1 D=мм. )", "M6 T1", "G1 F800", "M3 S30000",
                           "G0 X1 Y1", "G0 Z0.05", "G1 Z-2", "G0 Z5,5", "M5", "M30"}),
              lines);
}

TEST(DrillProgram, PromptsShowTheirTextsAndKeepTheLastAnswers) {
    ProgramText program;
    // Answers in prompt order: the opening speed, T1's feed, T1's speed (nullopt stands for
    // Cancel), then T2's feed and speed as empty answers.
    ScriptedJob job({std::string("12000"), std::string("300"), std::nullopt, std::string(""), std::string("")});
    makeDrillProgram(SourceList(kExampleFile), {}, program, job);
    ASSERT_EQ(5u, job.prompts.size()) << "the opening speed, then feed and speed for each tool change";
    EXPECT_EQ("Скорость вращения шпинделя об\\мин", job.prompts[0].caption);
    EXPECT_EQ("Введите значение скорости вращения шпинделя !\r\nОтмена -> 30000об\\мин", job.prompts[0].prompt);
    EXPECT_EQ("", job.prompts[0].initial) << "every run starts with an empty answer";
    EXPECT_EQ("Ввод значения подачи мм\\мин", job.prompts[1].caption);
    EXPECT_EQ("Введите значение скорости подачи для инструмента T1 (D=0.800мм.)", job.prompts[1].prompt);
    EXPECT_EQ("Введите значение скорости вращения шпинделя для фрезы T1 D=0.800мм.\r\nОтмена -> 30000об\\мин",
              job.prompts[2].prompt);
    // The speed prompt for T1 shows 12000, the opening speed answer, because speed answers share
    // one remembered value.
    EXPECT_EQ("12000", job.prompts[2].initial) << "a speed prompt shows the last speed answer";
    EXPECT_EQ("300", job.prompts[3].initial) << "the second feed prompt shows the last feed answer";
    EXPECT_EQ("30000", job.prompts[4].initial) << "Cancel stored 30000 as the speed answer";

    // Indices into the program: 2 is the opening M3, 10 and 11 are T1's feed and speed, and 25 is
    // T2's feed.
    std::vector<std::string> lines = programLines(program);
    EXPECT_EQ("M3 S12000", lines[2]);
    EXPECT_EQ("G1 F300", lines[10]);
    EXPECT_EQ("M3 S30000", lines[11]) << "Cancel gives 30000";
    EXPECT_EQ("G1 F800", lines[25]) << "an empty feed answer gives 800";
}

struct ReaderCase {
    const char* name;
    std::vector<std::string> file;
    // Found with std::search, so they must appear in this order and without other lines between
    // them.
    std::vector<std::string> expectedInProgram;  // consecutive lines that must appear
};

class DrillReader : public ::testing::TestWithParam<ReaderCase> {};

TEST_P(DrillReader, WritesTheExpectedLines) {
    std::vector<std::string> lines = drill(GetParam().file);
    std::vector<std::string> expected = cp1251Lines(GetParam().expectedInProgram);
    auto found = std::search(lines.begin(), lines.end(), expected.begin(), expected.end());
    EXPECT_NE(lines.end(), found) << ::testing::PrintToString(lines);
}

// Without a "%" mark, definitions become comments and nothing is drilled. Coordinates are
// thousandths even with a decimal point, so 1500.5 becomes 1.5005. A missing X or Y reuses the
// last value. Leading zeros of a tool number are dropped. The diameter in the tool change comment
// is cut to 10 characters, so 0.60000000000 becomes 0.60000000.
INSTANTIATE_TEST_SUITE_P(
    Rules, DrillReader,
    ::testing::Values(
        ReaderCase{"NoHeaderEndGivesCommentsOnly",
                   {"T01C0.8", "T01", "X1Y1"},
                   {"M3 S30000", "( Сверло №1 #D0.8 )", "M5", "M30"}},
        ReaderCase{"HoleBeforeAnyToolIsDrilledWithoutChange",
                   {"%", "X1000Y2000"},
                   {"M3 S30000", "G0 X1 Y2", "G0 Z0.05", "G1 Z-2", "G0 Z2", "M5", "M30"}},
        ReaderCase{"InchAndMetricDefineNoTool", {"INCH", "METRIC", "T1C0.5"}, {"M3 S30000", "( Сверло №1 #D0.5 )"}},
        ReaderCase{"LongDiameterIsCutInTheToolChange",
                   {"T1C0.60000000000", "%", "T1"},
                   {"( Сверло №1 #D0.60000000000 )", "M5", "( Tool Change ! T1 D=0.60000000мм. )"}},
        ReaderCase{"YOnlyReusesTheLastX", {"%", "X1000Y1000", "Y3000"}, {"G0 X1 Y3"}},
        ReaderCase{"XOnlyReusesTheLastY", {"%", "X1000Y1000", "X4000"}, {"G0 X4 Y1"}},
        ReaderCase{"NegativeCoordinates", {"%", "X-1500Y250"}, {"G0 X-1.5 Y0.25"}},
        ReaderCase{"DecimalCoordinatesAreStillThousandths", {"%", "X1500.5Y2"}, {"G0 X1.5005 Y0.002"}},
        ReaderCase{"TwoDigitToolNumbersAreWrittenWhole", {"%", "T12"}, {"M6 T12"}},
        ReaderCase{"LeadingZerosAreDropped", {"%", "T01", "T0", "T007"}, {"M6 T1"}},
        ReaderCase{"ToolZeroIsZero", {"%", "T0"}, {"M6 T0"}},
        ReaderCase{"ToolWithoutDigitsTakesTheLastCharacter", {"%", "TX"}, {"M6 TX"}},
        ReaderCase{"HeaderMarkFirstMakesDefinitionsToolChanges",
                   {"%", "T01C0.800"},
                   {"( Сверло №1 #D0.800 )", "M5", "( Tool Change ! T1 D=0.800мм. )", "G0 Z30", "M6 T1"}},
        ReaderCase{"ChangeWithoutDefinitionHasNoDiameter",
                   {"%", "T3", "T4"},
                   {"M5", "( Tool Change ! T2 D=мм. )", "G0 Z30", "M6 T4"}},
        ReaderCase{"LastCharacterIsNeverScanned", {"%", "X1000Y2000", "5X"}, {"M5", "M30"}}),
    [](const ::testing::TestParamInfo<ReaderCase>& info) { return std::string(info.param.name); });

TEST(DrillProgram, MoreThanFiftyToolsWorkLikeTheOthers) {
    std::vector<std::string> file;
    // Tool n has diameter "0.n", so T55 has 0.55 and T60 has 0.60.
    for (int tool = 1; tool <= 60; ++tool) file.push_back("T" + std::to_string(tool) + "C0." + std::to_string(tool));
    file.push_back("%");
    for (int tool = 1; tool <= 60; ++tool) file.push_back("T" + std::to_string(tool));
    std::vector<std::string> lines = drill(file);
    std::vector<std::string> expected = cp1251Lines({"M5", "( Tool Change ! T55 D=0.55мм. )", "G0 Z30", "M6 T55"});
    EXPECT_NE(lines.end(), std::search(lines.begin(), lines.end(), expected.begin(), expected.end()))
        << "the diameter table grows past 50 entries";
}

struct FailureCase {
    const char* name;
    std::vector<std::string> file;
    std::string message;
    // The number of program lines written before the failure, all of which must remain.
    std::size_t linesKept;
};

class DrillFailure : public ::testing::TestWithParam<FailureCase> {};

TEST_P(DrillFailure, EndsWithTheConversionErrorAndKeepsTheLinesWritten) {
    ProgramText program;
    ScriptedJob job;
    try {
        makeDrillProgram(SourceList(GetParam().file), {}, program, job);
        FAIL() << "the command must fail";
    } catch (const NumberConversionError& error) {
        EXPECT_EQ(GetParam().message, error.message());
    }
    std::vector<std::string> lines = programLines(program);
    EXPECT_EQ(GetParam().linesKept, lines.size());
    EXPECT_NE("M30", lines.back()) << "no closing lines after a failure";
}

INSTANTIATE_TEST_SUITE_P(
    Errors, DrillFailure,
    ::testing::Values(
        FailureCase{"BadX", {"%", "X1000Y1000", "X12.5.3Y1"}, "'12.5.3' is not a valid floating point value", 7},
        FailureCase{"CommaDecimal", {"%", "X12,5Y1"}, "'12,5' is not a valid floating point value", 3},
        FailureCase{"YBeforeAnyX", {"%", "Y1000"}, "'' is not a valid floating point value", 3},
        FailureCase{"BinaryGarbage",
                    {"%", std::string("X\0\xff", 3) + "Y1"},
                    std::string("'") + std::string("\0\xff", 2) + "' is not a valid floating point value",
                    3}),
    [](const ::testing::TestParamInfo<FailureCase>& info) { return std::string(info.param.name); });

TEST(DrillProgram, TenMegabyteLinesEndInAProgramOrTheConversionError) {
    // 10 << 20 is 10,485,760 nines, a number past the range the conversion accepts.
    const std::string digits(10 << 20, '9');
    ProgramText program;
    ScriptedJob job;
    EXPECT_THROW(makeDrillProgram(SourceList({"%", "X" + digits + "Y1"}), {}, program, job), NumberConversionError)
        << "a number beyond the extended range fails like any other bad number";
    // A line as long, with no X, Y or T in it, is passed over, and the following hole still leads
    // to a finished program.
    const std::string noMarkers(10 << 20, 'Z');
    makeDrillProgram(SourceList({"%", noMarkers, "X1000Y1000"}), {}, program, job);
    EXPECT_EQ("M30", programLines(program).back()) << "a long line without markers is skipped";
}

TEST(DrillProgram, EmptyFileGivesOpeningAndClosingLines) {
    // The opening lines and the closing M5 and M30 are written even with no source lines.
    EXPECT_EQ((std::vector<std::string>{"%", "G90", "M3 S30000", "M5", "M30"}), drill({}));
}

TEST(DrillProgram, ReportsProgressPerLineAndLetsMessagesRun) {
    ProgramText program;
    ScriptedJob job;
    makeDrillProgram(SourceList(kExampleFile), {}, program, job);
    // The bar's maximum is the number of source lines.
    EXPECT_EQ(10, job.progressMax);
    // One report per source line, the tenth being 9, then a closing 0.
    ASSERT_EQ(11u, job.progress.size());
    EXPECT_EQ(9, job.progress[9]);
    EXPECT_EQ(0, job.progress.back()) << "the bar returns to 0 at the end";
    // One yield per source line.
    EXPECT_EQ(10, job.yields);
}

}  // namespace
}  // namespace tornel::core

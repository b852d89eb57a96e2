// The drilling program: the worked example line by line, the reader's rules and its failures.
#include "drill/excellon_drill.h"

#include <gtest/gtest.h>

#include <deque>
#include <optional>

#include "base/command_error.h"
#include "support/drilled_holes.h"
#include "support/program_lines.h"

namespace tornel::core {
namespace {

using testing::cp1251Lines;
using testing::programLines;
using testing::ScriptedJob;

// Two tools defined in the header and three holes. Under the default parameters, coordinates are
// read as thousandths of a millimetre, so X15500 becomes X15.5.
const std::vector<std::string> kExampleFile = {"M48",          "T01C0.800",    "T02C1.000", "%",           "T01",
                                               "X10000Y20000", "X15500Y20000", "T02",       "X30000Y5000", "M30"};

// Runs the program with the given parameters and returns its lines; any warnings are discarded.
std::vector<std::string> drill(const std::vector<std::string>& file, const DrillParameters& parameters = {}) {
    return testing::runProgram(
        [&](ProgramText& program, Job& job) { makeDrillProgram(SourceList(file), parameters, program, job); });
}

// Runs the program with default parameters, collecting warnings, so it can take a SourceList built
// elsewhere, such as a fixture or an empty list.
std::vector<std::string> drill(const SourceList& source, std::vector<std::string>& warnings) {
    return testing::runProgram(
        [&](ProgramText& program, Job& job) { makeDrillProgram(source, DrillParameters{}, program, job); }, warnings);
}

// Order of a whole program: opening %, G90, spindle on; one comment per defined tool; then for
// each selection M5, a comment, G0 Z30, M6, G0 Z2, a feed and spindle on. Each hole is a rapid, G0
// Z0.05, plunge to Z-2 and lift to Z2. The program closes with M5 and M30.
TEST(DrillProgram, WorkedExampleWithDefaultsAndCancelEverywhere) {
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
    std::vector<std::string> warnings;
    EXPECT_EQ(expected, drill(SourceList(kExampleFile), warnings));
    // kExampleFile declares nothing the default reading ignores, so no unit, zero or not-drilled
    // warning is raised.
    EXPECT_EQ(std::vector<std::string>{}, warnings) << "a file as the board program writes it needs no warning";
}

// spindlePerHole wraps every hole: G0Z0.5 and M3 before the plunge, G0Z0.1 and M5 after it.
TEST(DrillProgram, SpindlePerHoleSwitchesAroundEachHole) {
    DrillParameters parameters;
    parameters.spindlePerHole = true;
    std::vector<std::string> lines = drill(kExampleFile, parameters);
    auto first = std::find(lines.begin(), lines.end(), "G0 X10 Y20");
    ASSERT_NE(lines.end(), first);
    // The eight lines from the first hole's rapid: four for the hole and four for the spindle.
    std::vector<std::string> hole(first, first + 8);
    EXPECT_EQ((std::vector<std::string>{"G0 X10 Y20", "G0Z0.5", "M3", "G0 Z0.05", "G1 Z-2", "G0Z0.1", "M5", "G0 Z2"}),
              hole);
    // The worked example has 33 lines; three holes with four extra lines each make 45.
    EXPECT_EQ(33u + 3 * 4, lines.size()) << "four more lines for each of the three holes";
}

// With toolChangeMove off, the G0 Z30 before M6 is dropped. safeZ "5" replaces Z2, both after M6
// and after each hole. Tools without a definition show an empty diameter.
TEST(DrillProgram, WithoutToolChangeMoveTheSafeHeightStillFollowsTheChange) {
    DrillParameters parameters;
    parameters.toolChangeMove = false;
    parameters.safeZ = "5";
    std::vector<std::string> lines = drill({"%", "T1", "X1000Y1000", "T2", "X2000Y1000"}, parameters);
    EXPECT_EQ(cp1251Lines({"%",        "G90",    "M3 S30000", "M5",        "( Tool Change ! T1 D=мм. )",
                           "M6 T1",    "G0 Z5",  "G1 F800",   "M3 S30000", "G0 X1 Y1",
                           "G0 Z0.05", "G1 Z-2", "G0 Z5",     "M5",        "( Tool Change ! T2 D=мм. )",
                           "M6 T2",    "G0 Z5",  "G1 F800",   "M3 S30000", "G0 X2 Y1",
                           "G0 Z0.05", "G1 Z-2", "G0 Z5",     "M5",        "M30"}),
              lines)
        << "the user changed the bit by hand, its tip anywhere: the safe height comes before the spindle "
           "starts and before the first hole";
}

// Reduces the recorded prompts to their kinds, so their order can be compared in one expectation.
std::vector<PromptKind> kindsOf(const std::vector<ScriptedJob::Prompt>& prompts) {
    std::vector<PromptKind> kinds;
    for (const ScriptedJob::Prompt& prompt : prompts) kinds.push_back(prompt.kind);
    return kinds;
}

// Answers in prompt order: opening speed 12000, T1 feed 300, T1 speed cancelled, then empty feed
// and empty speed for T2.
TEST(DrillProgram, PromptsShowTheirTextsAndKeepTheLastAnswers) {
    ProgramText program;
    ScriptedJob job({std::string("12000"), std::string("300"), std::nullopt, std::string(""), std::string("")});
    makeDrillProgram(SourceList(kExampleFile), {}, program, job);
    // One speed prompt at the start, then feed and speed for each of the two tool changes: 1 + 2 *
    // 2 = 5.
    ASSERT_EQ(5u, job.prompts.size()) << "the opening speed, then feed and speed for each tool change";
    EXPECT_EQ((std::vector<PromptKind>{PromptKind::SpindleSpeed, PromptKind::Feed, PromptKind::SpindleSpeed,
                                       PromptKind::Feed, PromptKind::SpindleSpeed}),
              kindsOf(job.prompts))
        << "the command line answers each prompt by its kind";
    EXPECT_EQ("Скорость вращения шпинделя об\\мин", job.prompts[0].caption);
    // The speed prompt's text names 30000, the value a cancel gives.
    EXPECT_EQ("Введите значение скорости вращения шпинделя !\r\nОтмена -> 30000об\\мин", job.prompts[0].prompt);
    EXPECT_EQ("", job.prompts[0].initial) << "every run starts with an empty answer";
    EXPECT_EQ("Ввод значения подачи мм\\мин", job.prompts[1].caption);
    EXPECT_EQ("Введите значение скорости подачи для инструмента T1 (D=0.800мм.)", job.prompts[1].prompt);
    EXPECT_EQ("Введите значение скорости вращения шпинделя для фрезы T1 D=0.800мм.\r\nОтмена -> 30000об\\мин",
              job.prompts[2].prompt);
    EXPECT_EQ("12000", job.prompts[2].initial) << "a speed prompt shows the last speed answer";
    EXPECT_EQ("300", job.prompts[3].initial) << "the second feed prompt shows the last feed answer";
    EXPECT_EQ("30000", job.prompts[4].initial) << "Cancel stored 30000 as the speed answer";

    // Index trace: 0 to 2 are the opening; 3 and 4 the tool comments; 5 to 9 are M5, the T1
    // comment, G0 Z30, M6 T1 and G0 Z2, which puts T1's feed at 10 and its speed at 11.
    std::vector<std::string> lines = programLines(program);
    EXPECT_EQ("M3 S12000", lines[2]);
    EXPECT_EQ("G1 F300", lines[10]);
    EXPECT_EQ("M3 S30000", lines[11]) << "Cancel gives 30000";
    // Index 25 is T2's feed: after T1's 11, its hole takes 12 to 15 and its second hole 16 to 19,
    // then T2's change runs from 20.
    EXPECT_EQ("G1 F800", lines[25]) << "an empty feed answer gives 800";
}

// What the user types into the prompts goes into the program: a number, with a decimal comma
// written as a point; anything else ends the command, naming the prompt, before it is written.
struct AnswerCase {
    // Answers in prompt order. std::nullopt stands for Cancel, and a short list leaves later
    // prompts answered by ScriptedJob's own default.
    const char* name;
    std::vector<std::optional<std::string>> answers;  // opening speed, then feed and speed of T1
    // The CommandError text expected, or empty when the program must be made to its end.
    std::string message;                              // empty: the program is made
    // Lines that must appear consecutively. For a failing case they are the last lines written
    // before the bad answer.
    std::vector<std::string> expectedInProgram;       // consecutive lines that must appear
};

// Prints the case by its name in gtest output.
void PrintTo(const AnswerCase& c, std::ostream* out) { *out << c.name; }

class DrillPromptAnswer : public ::testing::TestWithParam<AnswerCase> {};

// The error is caught so that the partial program can still be checked: whatever was written must
// pass expectSafeProgram.
TEST_P(DrillPromptAnswer, IsANumberOrEndsTheCommand) {
    const AnswerCase& c = GetParam();
    ProgramText program;
    ScriptedJob job(std::deque<std::optional<std::string>>(c.answers.begin(), c.answers.end()));
    std::string message;
    try {
        makeDrillProgram(SourceList({"T1C0.8", "%", "T1", "X1000Y1000"}), {}, program, job);
    } catch (const CommandError& error) {
        message = error.message();
    }
    EXPECT_EQ(c.message, message);
    testing::expectSafeProgram(program);
    const std::vector<std::string> lines = programLines(program);
    EXPECT_NE(lines.end(),
              std::search(lines.begin(), lines.end(), c.expectedInProgram.begin(), c.expectedInProgram.end()))
        << ::testing::PrintToString(lines);
    // The rejected text must not reach any line, so each answer is checked before its line is
    // written.
    for (const std::string& line : lines)
        EXPECT_EQ(std::string::npos, line.find("abc")) << "a program never holds the text typed instead of a number";
}

// " 300" is accepted and written with its space, as "G1 F 300"; "300,5" becomes F300.5. A bad feed
// stops the program after M6 T1 and G0 Z2, where the G1 F line would follow. A bad opening speed
// leaves only % and G90. "3E4abc" is refused whole, even though "3E4" alone would parse.
INSTANTIATE_TEST_SUITE_P(
    Answers, DrillPromptAnswer,
    ::testing::Values(
        AnswerCase{"NumbersAreWrittenAsTyped", {"24000", " 300", "18000"}, "", {"G1 F 300", "M3 S18000"}},
        AnswerCase{"DecimalCommaBecomesAPoint", {"24000", "300,5", "18000"}, "", {"G1 F300.5", "M3 S18000"}},
        AnswerCase{"CancelAndEmptyGiveTheDefaults", {std::nullopt, "", std::nullopt}, "", {"G1 F800", "M3 S30000"}},
        AnswerCase{"FeedThatIsNoNumber",
                   {"24000", "abc"},
                   "Feed: 'abc' is not a valid floating point value",
                   {"M6 T1", "G0 Z2"}},
        AnswerCase{"OpeningSpeedThatIsNoNumber",
                   {"abc"},
                   "Spindle speed: 'abc' is not a valid floating point value",
                   {"%", "G90"}},
        AnswerCase{"ToolSpeedWithAnExponent",
                   {"24000", "300", "3E4abc"},
                   "Spindle speed: '3E4abc' is not a valid floating point value",
                   {"G1 F300"}}),
    [](const ::testing::TestParamInfo<AnswerCase>& info) { return std::string(info.param.name); });

// The reader's rules, each file read by both the drilling program and the drawing of holes, are
// the table DrillFileRead in tests/core/dxf/drawing_conversions_test.cpp.

TEST(DrillProgram, MoreThanFiftyToolsWorkLikeTheOthers) {
    // Definitions T1C0.1 to T60C0.60: the diameter text is "0." plus the tool number, so T55 gets
    // "0.55".
    std::vector<std::string> file;
    for (int tool = 1; tool <= 60; ++tool) file.push_back("T" + std::to_string(tool) + "C0." + std::to_string(tool));
    file.push_back("%");
    // Sixty selections with no holes. Each still writes its tool change, so T55's change can be
    // searched for.
    for (int tool = 1; tool <= 60; ++tool) file.push_back("T" + std::to_string(tool));
    std::vector<std::string> lines = drill(file);
    std::vector<std::string> expected = cp1251Lines({"M5", "( Tool Change ! T55 D=0.55мм. )", "G0 Z30", "M6 T55"});
    EXPECT_NE(lines.end(), std::search(lines.begin(), lines.end(), expected.begin(), expected.end()))
        << "the diameter table grows past 50 entries";
}

// A file that must fail, the error text, and how many program lines must remain once it has.
struct FailureCase {
    const char* name;
    std::vector<std::string> file;
    std::string message;
    // Lines already written before the error; a failure does not remove them.
    std::size_t linesKept;
};

void PrintTo(const FailureCase& c, std::ostream* out) { *out << c.name; }

class DrillFailure : public ::testing::TestWithParam<FailureCase> {};

TEST_P(DrillFailure, EndsWithItsErrorAndKeepsTheLinesWritten) {
    ProgramText program;
    ScriptedJob job;
    try {
        makeDrillProgram(SourceList(GetParam().file), {}, program, job);
        FAIL() << "the command must fail";
    } catch (const CommandError& error) {
        EXPECT_EQ(GetParam().message, error.message());
        // Each failing file here breaks on its own last line, so the line the error reports equals
        // the file's size.
        EXPECT_EQ(GetParam().file.size(), error.line())
            << "every file here fails at its last line, which the error names";
    }
    std::vector<std::string> lines = programLines(program);
    EXPECT_EQ(GetParam().linesKept, lines.size());
    // A failure must not add the closing M5 and M30.
    EXPECT_NE("M30", lines.back()) << "no closing lines after a failure";
}

// linesKept trace: opening 3 plus T1's change 7 gives 10, and BadX adds one good hole of 4, giving
// 14. "Y1000" with no X fails on X's empty text. A hole before any tool leaves the opening and the
// one tool comment, 4; "T0" unloads, so a hole after it leaves 3. X1E30 read as thousandths is
// 10^27, which is past the writable limit of 10^15.
INSTANTIATE_TEST_SUITE_P(
    Errors, DrillFailure,
    ::testing::Values(
        FailureCase{"BadX", {"%", "T1", "X1000Y1000", "X12.5.3Y1"}, "'12.5.3' is not a valid floating point value", 14},
        FailureCase{"CommaDecimal", {"%", "T1", "X12,5Y1"}, "'12,5' is not a valid floating point value", 10},
        FailureCase{"YBeforeAnyX", {"%", "T1", "Y1000"}, "'' is not a valid floating point value", 10},
        FailureCase{"BinaryGarbage",
                    {"%", "T1", std::string("X\0\xff", 3) + "Y1"},
                    std::string("'") + std::string("\0\xff", 2) + "' is not a valid floating point value",
                    10},
        // Its feed would come from the prompt of a tool change: there is none to drill it with.
        FailureCase{"HoleBeforeAnyToolSelection",
                    {"M48", "T1C0.8", "%", "X1000Y2000"},
                    "Hole before any tool selection (line 4)",
                    4},
        FailureCase{
            "HoleAfterOnlyAnUnloadedTool", {"%", "T0", "X1000Y2000"}, "Hole before any tool selection (line 3)", 3},
        FailureCase{"HugeCoordinate",
                    {"%", "T1", "X1E30Y1"},
                    "The number 1000000000000000000000000000 is too large to write: a program holds numbers below "
                    "1000000000000000",
                    10}),
    [](const ::testing::TestParamInfo<FailureCase>& info) { return std::string(info.param.name); });

// 10 << 20 is ten megabytes of nines. The failure is a NumberConversionError, checked by its type,
// not by a message.
TEST(DrillProgram, TenMegabyteLinesEndInAProgramOrTheConversionError) {
    const std::string digits(10 << 20, '9');
    ProgramText program;
    ScriptedJob job;
    EXPECT_THROW(makeDrillProgram(SourceList({"%", "T1", "X" + digits + "Y1"}), {}, program, job),
                 NumberConversionError)
        << "a number beyond the extended range fails like any other bad number";
    const std::string noMarkers(10 << 20, 'Z');
    // The same program and job are used again. A line with no X, Y or T is skipped however long it
    // is, and the run closes with M30.
    makeDrillProgram(SourceList({"%", "T1", noMarkers, "X1000Y1000"}), {}, program, job);
    EXPECT_EQ("M30", programLines(program).back()) << "a long line without markers is skipped";
}

// With no lines at all, the opening and closing are still written, and one warning says no holes
// were found.
TEST(DrillProgram, EmptyFileGivesOpeningAndClosingLinesAndSaysSo) {
    std::vector<std::string> warnings;
    EXPECT_EQ((std::vector<std::string>{"%", "G90", "M3 S30000", "M5", "M30"}), drill(SourceList(), warnings));
    EXPECT_EQ(std::vector<std::string>{"no holes found"}, warnings);
}

// The progress maximum is the file's 10 lines. One report per line, plus a final 0, makes 11
// entries; the job yields once per line.
TEST(DrillProgram, ReportsProgressPerLineAndLetsMessagesRun) {
    ProgramText program;
    ScriptedJob job;
    makeDrillProgram(SourceList(kExampleFile), {}, program, job);
    EXPECT_EQ(10, job.progressMax);
    ASSERT_EQ(11u, job.progress.size());
    EXPECT_EQ(9, job.progress[9]);
    EXPECT_EQ(0, job.progress.back()) << "the bar returns to 0 at the end";
    EXPECT_EQ(10, job.yields);
}

// Files as other programs write them: the whole program and every warning, for the smallest
// file that shows each rule.
using Lines = std::vector<std::string>;

// Concatenates expected program pieces in order, so each case reads as opening, tool changes,
// holes and closing.
Lines join(std::initializer_list<Lines> parts) {
    Lines all;
    for (const Lines& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}
const Lines kOpening = {"%", "G90", "M3 S30000"};
const Lines kClosing = {"M5", "M30"};
// The seven lines of a tool change under default parameters: Z30 change height, Z2 safe height,
// F800 feed and S30000 speed.
Lines toolChange(const std::string& tool, const std::string& diameter) {
    return {"M5",       "( Tool Change ! T" + tool + " D=" + diameter + "мм. )",
            "G0 Z30",   "M6 T" + tool,
            "G0 Z2",    "G1 F800",
            "M3 S30000"};
}
// The four lines of a hole under default parameters: rapid to it, approach at Z0.05, plunge to
// Z-2, lift to Z2.
Lines hole(const std::string& xy) { return {"G0 " + xy, "G0 Z0.05", "G1 Z-2", "G0 Z2"}; }

// Pieces of the single not-drilled warning; the count ("1 line" or "N lines") goes between the
// first two.
const std::string kNotDrilled = "Not drilled: ";
const std::string kNotDrilledKinds = " of G or M codes, rout moves or slots with coordinates; the first is ";
// Tail of each unit, zero and decimal-point warning: the default reading keeps thousandths of a
// millimetre whatever the file declares.
const std::string kReadAs =
    "; its coordinates were read as thousandths of a millimetre; choose the drill format 'from the file' to read it "
    "as declared";

// The smallest file showing one rule, the whole program it must give, and every warning in order.
struct ProgramCase {
    const char* name;
    Lines file;
    Lines program;   // UTF-8
    Lines warnings;  // every warning, in order
};

void PrintTo(const ProgramCase& c, std::ostream* out) { *out << c.name; }

class DrillProgramOf : public ::testing::TestWithParam<ProgramCase> {};

// The expected lines are UTF-8 and are converted by cp1251Lines so they match the program's bytes.
TEST_P(DrillProgramOf, SmallestFileGivesThisProgramAndTheseWarnings) {
    Lines warnings;
    EXPECT_EQ(cp1251Lines(GetParam().program), drill(SourceList(GetParam().file), warnings));
    EXPECT_EQ(GetParam().warnings, warnings);
}

// Test names come from each case's name field.
std::string caseName(const ::testing::TestParamInfo<ProgramCase>& info) { return info.param.name; }

// Tools are defined with or without M48 and whatever other header lines come first. The diameter
// text is kept as written, so "0.8" stays "0.8". Definitions are listed in file order, and T01 and
// T1 are the same tool. Parentheses become brackets, since ( ) enclose the comment. Text after the
// diameter stays in the header comment but not in the tool change.
INSTANTIATE_TEST_SUITE_P(
    ToolDefinitions, DrillProgramOf,
    ::testing::Values(
        ProgramCase{"MetricTzDefinesNoTool",
                    {"METRIC,TZ", "T1C0.8", "T2C1.0", "%", "T1", "X1000Y1000", "T2", "X2000Y2000"},
                    join({kOpening,
                          {"( Сверло №1 #D0.8 )", "( Сверло №2 #D1.0 )"},
                          toolChange("1", "0.8"),
                          hole("X1 Y1"),
                          toolChange("2", "1.0"),
                          hole("X2 Y2"),
                          kClosing}),
                    {}},
        ProgramCase{"HeaderNotesWithACDefineNoTool",
                    {"#DAL CNC-7", "T1C0.8", "%", "T1", "X1000Y1000"},
                    join({kOpening, {"( Сверло №1 #D0.8 )"}, toolChange("1", "0.8"), hole("X1 Y1"), kClosing}),
                    {}},
        ProgramCase{"DefinitionsOutOfOrderAreNumberedAfterTheirTools",
                    {"T2C1.0", "T01C0.8", "%", "T1", "X1000Y1000", "T02", "X2000Y2000"},
                    join({kOpening,
                          {"( Сверло №2 #D1.0 )", "( Сверло №1 #D0.8 )"},
                          toolChange("1", "0.8"),
                          hole("X1 Y1"),
                          toolChange("2", "1.0"),
                          hole("X2 Y2"),
                          kClosing}),
                    {}},
        ProgramCase{"ParenthesesInADiameterBecomeBrackets",
                    {"T1C0.8(PTH)", "%", "T1", "X1000Y1000"},
                    join({kOpening, {"( Сверло №1 #D0.8[PTH] )"}, toolChange("1", "0.8"), hole("X1 Y1"), kClosing}),
                    {}},
        ProgramCase{
            "ParametersAfterTheDiameterAreKeptOnlyInItsComment",
            {"T1C0.028F200S100", "%", "T1", "X1000Y1000"},
            join({kOpening, {"( Сверло №1 #D0.028F200S100 )"}, toolChange("1", "0.028"), hole("X1 Y1"), kClosing}),
            {}}),
    caseName);

// A ';' line is skipped even when it holds coordinates, so X5000Y5000 gives no hole.
INSTANTIATE_TEST_SUITE_P(Comments, DrillProgramOf,
                         ::testing::Values(ProgramCase{
                             "CommentLinesAreNeitherToolsNorHoles",
                             {";PARTNO CIRCUIT-7", "T1C0.8", "%", ";X5000Y5000 fiducial", "T1", "X1000Y1000"},
                             join({kOpening, {"( Сверло №1 #D0.8 )"}, toolChange("1", "0.8"), hole("X1 Y1"), kClosing}),
                             {}}),
                         caseName);

// Every selection writes a full tool change, even for a tool used before. An undefined tool gets
// an empty diameter. T0 and T00 unload without a tool change, and a later M30 in the file adds no
// second closing.
INSTANTIATE_TEST_SUITE_P(
    ToolSelections, DrillProgramOf,
    ::testing::Values(
        ProgramCase{"ToolSelectedAgainShowsItsOwnDiameter",
                    {"T1C0.8", "T2C1.0", "%", "T2", "X1000Y1000", "T1", "X2000Y2000", "T2", "X3000Y3000"},
                    join({kOpening,
                          {"( Сверло №1 #D0.8 )", "( Сверло №2 #D1.0 )"},
                          toolChange("2", "1.0"),
                          hole("X1 Y1"),
                          toolChange("1", "0.8"),
                          hole("X2 Y2"),
                          toolChange("2", "1.0"),
                          hole("X3 Y3"),
                          kClosing}),
                    {}},
        ProgramCase{"UndefinedToolHasAnEmptyDiameter",
                    {"T1C0.8", "%", "T3", "X1000Y1000"},
                    join({kOpening, {"( Сверло №1 #D0.8 )"}, toolChange("3", ""), hole("X1 Y1"), kClosing}),
                    {}},
        ProgramCase{"ToolZeroUnloadsWithoutAToolChange",
                    {"T1C0.8", "%", "T1", "X1000Y1000", "T0", "M30"},
                    join({kOpening, {"( Сверло №1 #D0.8 )"}, toolChange("1", "0.8"), hole("X1 Y1"), kClosing}),
                    {}},
        ProgramCase{"ToolDoubleZeroUnloadsToo",
                    {"%", "T1", "X1000Y1000", "T00"},
                    join({kOpening, toolChange("1", ""), hole("X1 Y1"), kClosing}),
                    {}}),
    caseName);

// Lines with coordinates that are not holes are counted into one warning naming the first. In the
// rout case G00, G01 and X5000Y5000 count, 3, but M15 and M16 carry no coordinates. A G01 opens a
// rout path without any header, and T1 closes it. A long line is quoted to 60 characters,
// "G93X0Y0" plus 53 zeros, followed by "...".
INSTANTIATE_TEST_SUITE_P(
    NotHoles, DrillProgramOf,
    ::testing::Values(
        ProgramCase{"ZeroSetIsNoHole",
                    {"%", "T1", "G93X0Y0", "X1000Y1000"},
                    join({kOpening, toolChange("1", ""), hole("X1 Y1"), kClosing}),
                    {kNotDrilled + "1 line" + kNotDrilledKinds + "line 3: G93X0Y0"}},
        ProgramCase{"RoutPathIsNoHolesUntilDrillModeReturns",
                    {"%", "T1", "G00X1000Y1000", "M15", "G01X5000Y1000", "X5000Y5000", "M16", "G05", "X2000Y2000"},
                    join({kOpening, toolChange("1", ""), hole("X2 Y2"), kClosing}),
                    {kNotDrilled + "3 lines" + kNotDrilledKinds + "line 3: G00X1000Y1000"}},
        ProgramCase{"NextToolEndsARoutPath",
                    {"%", "G01X1000Y1000", "X5000Y5000", "T1", "X2000Y2000"},
                    join({kOpening, toolChange("1", ""), hole("X2 Y2"), kClosing}),
                    {kNotDrilled + "2 lines" + kNotDrilledKinds + "line 2: G01X1000Y1000"}},
        ProgramCase{"SlotIsNoHole",
                    {"%", "T1", "X1000Y1000G85X3000Y1000", "X2000Y2000"},
                    join({kOpening, toolChange("1", ""), hole("X2 Y2"), kClosing}),
                    {kNotDrilled + "1 line" + kNotDrilledKinds + "line 3: X1000Y1000G85X3000Y1000"}},
        ProgramCase{"ManyLinesGiveOneWarningWithTheirCount",
                    {"%", "T1", "G93X0Y0", "M47X1Y1", "G93X5Y5", "X1000Y1000"},
                    join({kOpening, toolChange("1", ""), hole("X1 Y1"), kClosing}),
                    {kNotDrilled + "3 lines" + kNotDrilledKinds + "line 3: G93X0Y0"}},
        ProgramCase{"ALongLineIsQuotedShort",
                    {"%", "T1", "G93X0Y0" + std::string(100, '0'), "X1000Y1000"},
                    join({kOpening, toolChange("1", ""), hole("X1 Y1"), kClosing}),
                    {kNotDrilled + "1 line" + kNotDrilledKinds + "line 3: G93X0Y0" + std::string(53, '0') + "..."}}),
    caseName);

// The default reading warns once for each kind of declaration it passes over: INCH and then M72
// give one inch warning. Decimal points are still read as thousandths, so X1.5 gives X0.0015.
// Y4.25 with no X keeps the previous X3, and both decimal lines are counted.
INSTANTIATE_TEST_SUITE_P(
    Units, DrillProgramOf,
    ::testing::Values(
        ProgramCase{"InchHeader",
                    {"M48", "INCH", "T1C0.8", "%", "T1", "X1000Y1000"},
                    join({kOpening, {"( Сверло №1 #D0.8 )"}, toolChange("1", "0.8"), hole("X1 Y1"), kClosing}),
                    {"The drill file declares inch units (line 2: INCH)" + kReadAs}},
        ProgramCase{"InchModeCode",
                    {"%", "M72", "T1", "X1000Y1000"},
                    join({kOpening, toolChange("1", ""), hole("X1 Y1"), kClosing}),
                    {"The drill file declares inch units (line 2: M72)" + kReadAs}},
        ProgramCase{"LeadingZeroFormat",
                    {"METRIC,LZ", "%", "T1", "X1000Y1000"},
                    join({kOpening, toolChange("1", ""), hole("X1 Y1"), kClosing}),
                    {"The drill file declares the leading-zero format LZ (line 1: METRIC,LZ)" + kReadAs}},
        ProgramCase{"InchAndLeadingZerosEachOnce",
                    {"INCH,LZ", "%", "M72", "T1", "X1000Y1000"},
                    join({kOpening, toolChange("1", ""), hole("X1 Y1"), kClosing}),
                    {"The drill file declares inch units (line 1: INCH,LZ)" + kReadAs,
                     "The drill file declares the leading-zero format LZ (line 1: INCH,LZ)" + kReadAs}},
        ProgramCase{
            "DecimalPointsAreCountedByLine",
            {"%", "T1", "X1.5Y2", "X3000Y4000", "Y4.25"},
            join({kOpening, toolChange("1", ""), hole("X0.0015 Y0.002"), hole("X3 Y4"), hole("X3 Y0.00425"), kClosing}),
            {"The drill file has coordinates with a decimal point (2 lines, the first is line 3: X1.5Y2); "
             "they were read as thousandths of a millimetre; choose the drill format 'from the file' to read it as "
             "declared"}}),
    caseName);

// Tools without holes, or text that is no drill file at all, still give a full opening and
// closing, plus one warning.
INSTANTIATE_TEST_SUITE_P(
    NoHoles, DrillProgramOf,
    ::testing::Values(ProgramCase{"ToolsButNoHoles",
                                  {"M48", "T1C0.8", "%", "T1", "M30"},
                                  join({kOpening, {"( Сверло №1 #D0.8 )"}, toolChange("1", "0.8"), kClosing}),
                                  {"no holes found"}},
                      ProgramCase{"ForeignText",
                                  {"Dear customer,", "please find the board attached."},
                                  join({kOpening, kClosing}),
                                  {"no holes found"}}),
    caseName);

// Drill files written the way other board CAD tools write them, made by
// tests/data/drill/make_cad_drill_files.py; NAME.holes lists the holes each must give.
struct CadFileCase {
    const char* name;
    // The comments come from the program's "( Tool Change" lines in order, one per selection.
    Lines toolChanges;  // the tool change comments in order, UTF-8
    Lines warnings;
};

void PrintTo(const CadFileCase& c, std::ostream* out) { *out << c.name; }

class CadDrillFile : public ::testing::TestWithParam<CadFileCase> {};

// Loads NAME.drl, compares warnings and tool changes, then checks the drilled holes against
// NAME.holes.
TEST_P(CadDrillFile, DrillsItsHolesWithTheirToolsAndSaysWhatItDidNotRead) {
    const std::string name = GetParam().name;
    Lines warnings;
    const Lines program = drill(testing::drillFixture(name + ".drl"), warnings);
    EXPECT_EQ(GetParam().warnings, warnings);

    Lines toolChanges;
    // rfind with position 0 matches only at the start, so this keeps lines that begin with "( Tool
    // Change".
    for (const std::string& line : program)
        if (line.rfind("( Tool Change", 0) == 0) toolChanges.push_back(line);
    EXPECT_EQ(cp1251Lines(GetParam().toolChanges), toolChanges);

    testing::expectHolesOfTheList(name + ".holes", program);
}

// The diameter text is copied as the file writes it, with мм appended whatever the units. The inch
// files therefore show 0.0315мм, and a tool selected twice appears twice.
INSTANTIATE_TEST_SUITE_P(
    Files, CadDrillFile,
    ::testing::Values(
        CadFileCase{
            "cad_metric_tz",
            {"( Tool Change ! T1 D=0.800мм. )", "( Tool Change ! T2 D=1.000мм. )", "( Tool Change ! T3 D=3.200мм. )"},
            {}},
        CadFileCase{"cad_tools_out_of_order",
                    {"( Tool Change ! T2 D=1.300мм. )", "( Tool Change ! T3 D=0.600мм. )",
                     "( Tool Change ! T1 D=0.900мм. )", "( Tool Change ! T2 D=1.300мм. )"},
                    {}},
        CadFileCase{"cad_rout_and_zero_set",
                    {"( Tool Change ! T1 D=0.80000мм. )", "( Tool Change ! T2 D=2.00000мм. )"},
                    {kNotDrilled + "21 lines" + kNotDrilledKinds + "line 9: G93X0Y0"}},
        CadFileCase{"cad_inch",
                    {"( Tool Change ! T1 D=0.0315мм. )", "( Tool Change ! T2 D=0.0400мм. )"},
                    {"The drill file declares inch units (line 3: INCH,TZ)" + kReadAs}},
        CadFileCase{"kicad_inch_lz",
                    {"( Tool Change ! T1 D=0.0315мм. )", "( Tool Change ! T2 D=0.0394мм. )"},
                    {"The drill file declares inch units (line 6: INCH,LZ)" + kReadAs,
                     "The drill file declares the leading-zero format LZ (line 6: INCH,LZ)" + kReadAs}},
        CadFileCase{
            "parameters_after_diameter", {"( Tool Change ! T1 D=0.028мм. )", "( Tool Change ! T2 D=0.040мм. )"}, {}},
        CadFileCase{"cad_decimal_metric",
                    {"( Tool Change ! T1 D=0.800мм. )", "( Tool Change ! T2 D=1.100мм. )"},
                    {"The drill file has coordinates with a decimal point (11 lines, the first is line 12: "
                     "X69.65Y-18.80); they were read as thousandths of a millimetre; choose the drill format 'from "
                     "the file' to read it as declared"}}),
    [](const ::testing::TestParamInfo<CadFileCase>& info) { return std::string(info.param.name); });

TEST(DrillProgram, ProgramPastTheSizeLimitEndsWithAnError) {
    // Every tool change copies the tool change height: a file of tool lines makes a program
    // many times its size. Handed on to a sink as it grows, so the test holds little memory.
    DrillParameters parameters;
    // A one-megabyte change height is copied into every tool change, so each T1 line adds about a
    // megabyte of program.
    parameters.toolChangeZ = std::string(1 << 20, '3');
    // 1000 selections would be about a gigabyte, so the 512 MB limit is reached at roughly the
    // 512th change.
    const Lines file = join({{"%"}, Lines(1000, "T1")});
    ProgramText program;
    // Spilled text goes to a sink that drops it, so memory stays small; byteCount still counts
    // every byte written.
    program.spillTo([](std::string_view) {});
    ScriptedJob job;
    try {
        makeDrillProgram(SourceList(file), parameters, program, job);
        FAIL() << "a program of a gigabyte must not be made";
    } catch (const CommandError& error) {
        EXPECT_EQ("The drill file makes a program larger than 512 MB", error.message());
    }
    EXPECT_GT(program.byteCount(), ProgramText::kSizeLimit);
    // The limit is checked as lines are written, so the overshoot is below one tool change, less
    // than 2 MB.
    EXPECT_LT(program.byteCount(), ProgramText::kSizeLimit + (2 << 20)) << "it stops within a line of the limit";
    // Each tool change asks for feed and speed. Fewer than 2000 prompts shows the run stopped
    // before the file's last selection.
    EXPECT_LT(job.prompts.size(), 2u * 1000) << "the run ends at the limit, not at the end of the file";
}

TEST(DrillProgram, MemoryFollowsTheProgramNotTheFileSize) {
    ProgramText program;
    ScriptedJob job;
    // One hole behind a ten-megabyte line with no markers: the skipped line must not size the
    // program's buffer.
    makeDrillProgram(SourceList({"%", "T1", std::string(10 << 20, 'Z'), "X1000Y1000"}), {}, program, job);
    EXPECT_LT(program.text().capacity(), std::size_t{1} << 20)
        << "a ten-megabyte file of a few program lines holds no buffer sized after the file";
}

}  // namespace
}  // namespace tornel::core

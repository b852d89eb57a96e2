// Drilling programs and drawings of holes from drill files read from the file or as the user
// sets: the dialects of the board programs, the rules of the format, and the reading told.
#include <gtest/gtest.h>

#include <sstream>

#include "base/program_text.h"
#include "drill/excellon_drill.h"
#include "dxf/drawing_conversions.h"
#include "support/drilled_holes.h"
#include "support/program_lines.h"

namespace tornel::core {
namespace {

using testing::cp1251Lines;
using Lines = std::vector<std::string>;

// Parameters that read the format from the file's own declarations, with every other setting left
// at its default.
DrillParameters fromTheFile() {
    DrillParameters parameters;
    parameters.format.mode = DrillFormatMode::File;
    return parameters;
}

// A scripted job that also keeps, in order, what it was told and asked.
class RecordingJob : public testing::ScriptedJob {
public:
    // Records the prompt before answering from the script, so events keeps asks and tells in the
    // order they came.
    std::optional<std::string> inputBox(PromptKind kind, std::string_view caption, std::string_view prompt,
                                        std::string_view initial) override {
        events.push_back("prompt");
        return ScriptedJob::inputBox(kind, caption, prompt, initial);
    }
    // Keeps the message as UTF-8 so tests can compare it with UTF-8 literals; it is not passed on
    // to ScriptedJob.
    void inform(std::string_view message) override {
        informed.push_back(cp1251ToUtf8(message));
        events.push_back("inform");
    }

    // informed holds each message told to the job; events holds "prompt" and "inform" in call
    // order.
    Lines informed, events;
};

// Builds the drill program through runProgram and returns its lines. The Job that runProgram hands
// in is ignored, so each prompt, warning and message goes to the given job.
Lines drill(const SourceList& file, const DrillParameters& parameters, RecordingJob& job) {
    return testing::runProgram([&](ProgramText& program, Job&) { makeDrillProgram(file, parameters, program, job); });
}

// A fixture under the dialects folder; its matching .holes list shares the same stem.
SourceList dialectFile(const std::string& name) { return testing::drillFixture("dialects/" + name + ".drl"); }

// The same board as each board program writes it (tests/data/drill/dialects/
// make_dialect_files.py): read from the file, every hole lands where the board has it.
class DialectFromTheFile : public ::testing::TestWithParam<const char*> {};

// Besides the holes, the one message must come before any prompt. It must also reappear as the
// program's second line, passed through commentText, wrapped in parentheses and encoded in CP1251.
TEST_P(DialectFromTheFile, DrillsEveryHoleWhereTheBoardHasIt) {
    const std::string name = GetParam();
    RecordingJob job;
    const Lines program = drill(dialectFile(name), fromTheFile(), job);
    testing::expectHolesOfTheList("dialects/" + name + ".holes", program);
    EXPECT_EQ(Lines{}, job.warnings) << "a reading that makes the board needs no warning";
    ASSERT_EQ(1u, job.informed.size());
    EXPECT_EQ("inform", job.events.front()) << "told before the first prompt, where the user can still stop";
    EXPECT_EQ(utf8ToCp1251("( " + commentText(job.informed[0]) + " )"), program[1])
        << "the program's first comment names the reading";
}

// Each name is a fixture stem, used both for its .drl file and its .holes file, and also as the
// test name.
INSTANTIATE_TEST_SUITE_P(BoardPrograms, DialectFromTheFile,
                         ::testing::Values("kicad_mm_decimal", "kicad_inch_decimal", "kicad_suppressed_zeros",
                                           "altium_inch_tz", "altium_metric_lz", "eagle_m72", "pcb_rnd_decimil",
                                           "fritzing", "easyeda", "diptrace", "orcad_no_header"),
                         [](const ::testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

// format defaults to reading from the file. The Custom rows set each setting themselves, and then
// the file's declarations are not followed.
struct RuleCase {
    const char* name;
    Lines file;
    Lines expectedInProgram;  // consecutive lines that must appear, UTF-8
    DrillFormat format{DrillFormatMode::File};
};

void PrintTo(const RuleCase& c, std::ostream* out) { *out << c.name; }

class FormatRule : public ::testing::TestWithParam<RuleCase> {};

TEST_P(FormatRule, WritesTheExpectedLines) {
    DrillParameters parameters;
    parameters.format = GetParam().format;
    RecordingJob job;
    const Lines lines = drill(SourceList(GetParam().file), parameters, job);
    const Lines expected = cp1251Lines(GetParam().expectedInProgram);
    // std::search needs the expected lines to appear consecutively somewhere in the program; on
    // failure the whole program is printed.
    EXPECT_NE(lines.end(), std::search(lines.begin(), lines.end(), expected.begin(), expected.end()))
        << ::testing::PrintToString(lines);
}

// Expected lines for holes drilled in turn: the plunge and lift go between moves and none follow
// the last, so a match may end at the last move whatever comes after. For {"A", "B"} the result is
// A, G0 Z0.05, G1 Z-2, G0 Z2, B.
Lines holesAt(std::initializer_list<const char*> moves) {
    Lines lines;
    for (const char* move : moves) {
        if (!lines.empty()) lines.insert(lines.end(), {"G0 Z0.05", "G1 Z-2", "G0 Z2"});
        lines.push_back(move);
    }
    return lines;
}

// Under METRIC,TZ,000.000 the last three digits are decimals, so X10000Y10000 is 10,10. After G91,
// X5000Y0 adds 5 to make 15,10 and X5000Y-2000 makes 20,8; after G90, X1000Y1000 is absolute
// again. R03X2540Y0 drills three more holes, each 2.54 further in X. With ;FILE_FORMAT=2:4, X10000
// is 1 mm, and after M72 it is 1 inch, or 25.4 mm. Under Custom inch {2, 4} with trailing zeros
// left out, X0125 is 01.25 inch, or 31.75 mm.
INSTANTIATE_TEST_SUITE_P(
    Rules, FormatRule,
    ::testing::Values(
        RuleCase{"IncrementalBetweenG91AndG90",
                 {"M48", "METRIC,TZ,000.000", "%", "T1", "X10000Y10000", "G91", "X5000Y0", "X5000Y-2000", "G90",
                  "X1000Y1000"},
                 holesAt({"G0 X10 Y10", "G0 X15 Y10", "G0 X20 Y8", "G0 X1 Y1"})},
        RuleCase{"IncrementalInputFromTheHeader",
                 {"M48", "METRIC,TZ,000.000", "ICI,ON", "%", "T1", "X10000Y10000", "X1000Y0"},
                 holesAt({"G0 X10 Y10", "G0 X11 Y10"})},
        RuleCase{"HoleLinesOfOneAxisSignsAndPointsKeepTheOtherAxis",
                 {"M48", "METRIC,TZ,000.000", "%", "T1", "X10000Y10000", "X12000", "Y5.5", "X-1.5Y2000", "X+3000Y-500"},
                 holesAt({"G0 X10 Y10", "G0 X12 Y10", "G0 X12 Y5.5", "G0 X-1.5 Y2", "G0 X3 Y-0.5"})},
        RuleCase{
            "RoutMovesBetweenG00AndG05AreNoHoles",
            {"M48", "METRIC,TZ,000.000", "%", "T1", "X1000Y1000", "G00X5000Y5000", "X6000Y6000", "G05", "X7000Y7000"},
            holesAt({"G0 X1 Y1", "G0 X7 Y7"})},
        RuleCase{"RepeatCodeDrillsMoreHolesSteppingOn",
                 {"M48", "METRIC,TZ,000.000", "%", "T1", "X10000Y10000", "R03X2540Y0"},
                 holesAt({"G0 X10 Y10", "G0 X12.54 Y10", "G0 X15.08 Y10", "G0 X17.62 Y10"})},
        RuleCase{"InchCodeInTheBodyChangesTheUnits",
                 {"M48", "METRIC,TZ", ";FILE_FORMAT=2:4", "%", "T1", "X10000Y10000", "M72", "X10000Y10000"},
                 holesAt({"G0 X1 Y1", "G0 X25.4 Y25.4"})},
        RuleCase{"InchDiameterIsShownInMillimetres",
                 {"M48", "INCH,TZ", ";FILE_FORMAT=2:4", "T1C0.0315F200S65", "%", "T1", "X10000Y10000"},
                 {"( Сверло №1 #D0.8001F200S65 )", "M5", "( Tool Change ! T1 D=0.8001мм. )"}},
        RuleCase{"ParametersBeforeTheDiameter",
                 {"M48", "METRIC,TZ,000.000", "T1F00S00C0.800", "%", "T1", "X1000Y1000"},
                 {"( Сверло №1 #D0.800 )", "M5", "( Tool Change ! T1 D=0.800мм. )"}},
        RuleCase{"ZeroDiameterToolDrillsItsHoles",
                 {"M48", "METRIC,TZ,000.000", "T1C0", "T2C0.8", "%", "T1", "X1000Y1000"},
                 {"( Tool Change ! T1 D=0мм. )", "G0 Z30", "M6 T1", "G0 Z2", "G1 F800", "M3 S30000", "G0 X1 Y1"}},
        RuleCase{"ToolNumberOfAnyLength",
                 {"M48", "METRIC,TZ,000.000", "T123456C0.8", "%", "T123456", "X1000Y1000"},
                 {"( Tool Change ! T123456 D=0.8мм. )", "G0 Z30", "M6 T123456"}},
        RuleCase{"EagleHeaderAfterARewindStopDefinesTools",
                 {"%", "M48", "M72", "T01C0.0315", "%", "T01", "X5000Y5000"},
                 {"( Сверло №1 #D0.8001 )", "M5", "( Tool Change ! T1 D=0.8001мм. )"}},
        RuleCase{"CustomReadingIgnoresTheDeclarations",
                 {"M48", "INCH,LZ", ";FILE_FORMAT=2:4", "%", "T1", "X12500Y500"},
                 holesAt({"G0 X12.5 Y0.5"}),
                 DrillFormat{DrillFormatMode::Custom, DrillUnits::Millimetre, OmittedZeros::Leading, {3, 3}}},
        RuleCase{"CustomTrailingZerosLeftOut",
                 {"%", "T1", "X0125Y-01"},
                 holesAt({"G0 X31.75 Y-25.4"}),
                 DrillFormat{DrillFormatMode::Custom, DrillUnits::Inch, OmittedZeros::Trailing, {2, 4}}}),
    [](const ::testing::TestParamInfo<RuleCase>& info) { return std::string(info.param.name); });

TEST(DrillFormatProgram, PromptsShowAnInchToolInMillimetres) {
    RecordingJob job;
    drill(SourceList(Lines{"M48", "INCH,TZ", ";FILE_FORMAT=2:4", "T1C0.0315", "%", "T1", "X1Y1"}), fromTheFile(), job);
    // Three prompts come: the opening speed, then T1's feed, then its speed. The feed prompt shows
    // the inch tool's C0.0315 as 0.8001 mm.
    ASSERT_EQ(3u, job.prompts.size());
    EXPECT_EQ("Введите значение скорости подачи для инструмента T1 (D=0.8001мм.)", job.prompts[1].prompt);
}

TEST(DrillFormatProgram, RefusedGuessIsWarnedAndTheFileStillDrilled) {
    RecordingJob job;
    // C50.0, with no units or format declared, leaves no plausible reading. The warning must start
    // with that text, the message must say nothing was guessed, and the single hole is still
    // drilled.
    const Lines program = drill(SourceList(Lines{"M48", "T1C50.0", "%", "T1", "X1000Y1000"}), fromTheFile(), job);
    ASSERT_EQ(1u, job.warnings.size());
    EXPECT_EQ(0u, job.warnings[0].find("No reading of the drill file makes a plausible board")) << job.warnings[0];
    ASSERT_EQ(1u, job.informed.size());
    EXPECT_NE(std::string::npos, job.informed[0].find("no reading makes a plausible board, so none was guessed"));
    EXPECT_EQ(1u, testing::drilledHoles(program).size());
}

TEST(DrillFormatProgram, BoardReadingTellsNothingAndWritesNoComment) {
    RecordingJob job;
    // Default parameters read the file as the board program writes it, so nothing is told and the
    // program opens with %, G90 and M3, with no comment between them.
    const Lines program = drill(SourceList(Lines{"M48", "INCH,LZ", "%", "T1", "X1000Y1000"}), DrillParameters{}, job);
    EXPECT_EQ(Lines{}, job.informed);
    EXPECT_EQ((Lines{"%", "G90", "M3 S30000"}), Lines(program.begin(), program.begin() + 3));
}

TEST(DrillFormatDrawing, InchHolesAreCirclesInMillimetres) {
    RecordingJob job;
    ProgramText drawing;
    DrillFormat format{DrillFormatMode::File};
    // The drill file is passed second, after the plot. Inch X10000Y20000 becomes 25.4, 50.8, and
    // the C0.0315 diameter becomes a radius of 0.40005 mm in DXF group 40; groups 10, 20 and 30
    // hold x, y and z.
    convertSprintPlotAndDrillToDxf(SourceList(Lines{"PU;", "PA0,0;", "PD;", "PA4000,4000;"}),
                                   SourceList(Lines{"M48", "INCH,TZ", "T1C0.0315", "%", "T1", "X10000Y20000"}), drawing,
                                   job, format);
    EXPECT_NE(
        std::string::npos,
        drawing.text().find("CIRCLE\r\n  8\r\n0\r\n 10\r\n25.4\r\n 20\r\n50.8\r\n 30\r\n0.0\r\n 40\r\n0.40005\r\n"))
        << drawing.text();
    ASSERT_EQ(1u, job.informed.size());
    EXPECT_EQ(1u, job.sources.back()) << "the reading is told as the drill file's";
}

}  // namespace
}  // namespace tornel::core

// Drawings from plots and drill files: the whole text of each conversion's worked example, byte
// for byte, and the edges of the writer and the readers.
#include "dxf/drawing_conversions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "base/command_error.h"
#include "drill/excellon_drill.h"
#include "plot/plot_point.h"
#include "support/case_names.h"
#include "support/program_lines.h"

namespace tornel::core {
namespace {

using testing::ScriptedJob;
using Lines = std::vector<std::string>;

// The header and the closing as a CAD program reads them, written out once by hand.
const std::string kHeader =
    "  0\r\nSECTION\r\n  2\r\nHEADER\r\n  9\r\n$ACADVER\r\n  1\r\nAC1009\r\n  9\r\n$EXTMIN\r\n"
    " 10\r\n 0.0\r\n 20\r\n 0.0\r\n 30\r\n 0.0\r\n  9\r\n$EXTMAX\r\n 10\r\n300.00000000\r\n"
    " 20\r\n300.00000000\r\n 30\r\n 0.0\r\n  0\r\nENDSEC\r\n  0\r\nSECTION\r\n  2\r\nENTITIES\r\n";
// Every finished drawing ends with these lines; a drawing that stops on an error has no "EOF",
// which the failure tests look for.
const std::string kClosing = "  0\r\nENDSEC\r\n  0\r\nEOF\r\n";

// Converts the plot lines, as one source, into a fresh ProgramText and returns its whole text; the
// job collects progress, yields and warnings for the test to read afterwards.
std::string sprintDrawing(const Lines& plot, ScriptedJob& job) {
    ProgramText drawing;
    convertSprintPlotToDxf(SourceList(plot), drawing, job);
    return drawing.text();
}

// For tests that look only at the text: the job is made here and dropped.
std::string sprintDrawing(const Lines& plot) {
    ScriptedJob job;
    return sprintDrawing(plot, job);
}

// The same for convertCorelPlotToDxf, whose pairs are split by a blank, as in "PD1000 3000;".
std::string corelDrawing(const Lines& plot, ScriptedJob& job) {
    ProgramText drawing;
    convertCorelPlotToDxf(SourceList(plot), drawing, job);
    return drawing.text();
}

std::string corelDrawing(const Lines& plot) {
    ScriptedJob job;
    return corelDrawing(plot, job);
}

// The plot is the first source and the drill file the second.
std::string boardDrawing(const Lines& plot, const Lines& drill, ScriptedJob& job) {
    ProgramText drawing;
    convertSprintPlotAndDrillToDxf(SourceList(plot), SourceList(drill), drawing, job);
    return drawing.text();
}

std::string boardDrawing(const Lines& plot, const Lines& drill) {
    ScriptedJob job;
    return boardDrawing(plot, drill, job);
}

// Each plot unit is 0.0249936 mm here: PA100,200 puts the pen at 2.49936, 4.99872, and PA300,200
// draws from there to 7.49808, 4.99872.
const Lines kSprintWorkedPlot = {"PU;", "PA100,200;", "PD;", "PA300,200;", "PU;"};
// The same scale for these pairs: PU1000 2000 moves to 24.9936, 49.9872, and each PD draws from
// the pen to its pair.
const Lines kCorelWorkedPlot = {"PU1000 2000;", "PD1000 3000;", "PD2000 3000;", "PU2000 3000;"};
// Coordinates are thousandths of a millimetre, so X012345Y067890 is 12.345, 67.89, and the tool's
// 0.800 diameter becomes a circle of radius 0.4.
const Lines kWorkedDrill = {"M48", "T1C0.800", "%", "T1", "X012345Y067890", "M30"};

TEST(DxfDrawing, SprintWorkedExampleByteForByte) {
    const std::string expected = kHeader +
                                 // "PD;" draws a line of no length where the pen stands
                                 "  0\r\nLINE\r\n  8\r\n0\r\n 10\r\n2.49936\r\n 20\r\n4.99872\r\n 30\r\n 0.0\r\n"
                                 " 11\r\n2.49936\r\n 21\r\n4.99872\r\n 31\r\n 0.0\r\n"
                                 "  0\r\nLINE\r\n  8\r\n0\r\n 10\r\n2.49936\r\n 20\r\n4.99872\r\n 30\r\n 0.0\r\n"
                                 " 11\r\n7.49808\r\n 21\r\n4.99872\r\n 31\r\n 0.0\r\n" +
                                 kClosing;
    ScriptedJob job;
    EXPECT_EQ(expected, sprintDrawing(kSprintWorkedPlot, job));
    EXPECT_EQ(5, job.progressMax);
    EXPECT_EQ((std::vector<int>{0, 1, 2, 3, 4, 0}), job.progress) << "each line's index, then back to 0";
    EXPECT_EQ(0, job.yields) << "this conversion lets no window messages run";
}

TEST(DxfDrawing, CorelWorkedExampleByteForByteWithTheCorrectedScale) {
    const std::string expected = kHeader +
                                 "  0\r\nLINE\r\n  8\r\n0\r\n 10\r\n24.9936\r\n 20\r\n49.9872\r\n 30\r\n 0.0\r\n"
                                 " 11\r\n24.9936\r\n 21\r\n74.9808\r\n 31\r\n 0.0\r\n"
                                 "  0\r\nLINE\r\n  8\r\n0\r\n 10\r\n24.9936\r\n 20\r\n74.9808\r\n 30\r\n 0.0\r\n"
                                 " 11\r\n49.9872\r\n 21\r\n74.9808\r\n 31\r\n 0.0\r\n" +
                                 kClosing;
    ScriptedJob job;
    EXPECT_EQ(expected, corelDrawing(kCorelWorkedPlot, job)) << "1000 units are 24.9936 mm here, not 25.4";
    EXPECT_EQ(4, job.progressMax);
    EXPECT_EQ((std::vector<int>{0, 1, 2, 3, 0}), job.progress);
    EXPECT_EQ(4, job.yields) << "window messages run after every plot line";
}

// The plot's two lines come first, then the drill file's one hole as a circle, in the order of the
// sources.
TEST(DxfDrawing, PlotAndDrillWorkedExampleByteForByte) {
    const std::string expected = kHeader +
                                 "  0\r\nLINE\r\n  8\r\n0\r\n 10\r\n2.49936\r\n 20\r\n4.99872\r\n 30\r\n 0.0\r\n"
                                 " 11\r\n2.49936\r\n 21\r\n4.99872\r\n 31\r\n 0.0\r\n"
                                 "  0\r\nLINE\r\n  8\r\n0\r\n 10\r\n2.49936\r\n 20\r\n4.99872\r\n 30\r\n 0.0\r\n"
                                 " 11\r\n7.49808\r\n 21\r\n4.99872\r\n 31\r\n 0.0\r\n"
                                 // the circle's Z has no leading blank
                                 "  0\r\nCIRCLE\r\n  8\r\n0\r\n 10\r\n12.345\r\n 20\r\n67.89\r\n 30\r\n0.0\r\n"
                                 " 40\r\n0.4\r\n" +
                                 kClosing;
    ScriptedJob job;
    EXPECT_EQ(expected, boardDrawing(kSprintWorkedPlot, kWorkedDrill, job));
    EXPECT_EQ(5, job.progressMax) << "the plot's line count, whatever the drill file holds";
    EXPECT_EQ((std::vector<int>{0, 1, 2, 3, 4, 0, 1, 2, 3, 4, 5, 0}), job.progress)
        << "the drill loop counts its own lines from 0";
    EXPECT_EQ(0, job.yields);
}

// The entities of a drawing, one text each: "LINE x1 y1 x2 y2" or "CIRCLE x y r", with the
// values as written. Read pair by pair, as a CAD program does, not by line numbers.
Lines entitiesOf(const std::string& drawing) {
    // Splits the drawing into its lines by passing it through a ProgramText and
    // testing::programLines.
    Lines lines = testing::programLines([&] {
        ProgramText text;
        text.addLines(drawing, 0);
        return text;
    }());
    Lines entities;
    std::size_t i = 0;
    while (i + 1 < lines.size() && !(lines[i] == "  2" && lines[i + 1] == "ENTITIES")) i += 2;
    // From the pair after ENTITIES, a code "  0" opens an entity named by its value and every
    // other value is appended, except the layer (code 8) and the Z values (30, 31); so a circle
    // reads "CIRCLE x y r", with r from code 40.
    for (i += 2; i + 1 < lines.size(); i += 2) {
        const std::string& code = lines[i];
        const std::string& value = lines[i + 1];
        if (code == "  0") {
            // ENDSEC closes the entity list; a drawing cut short by an error has none, and the
            // loop ends with the lines instead.
            if (value == "ENDSEC") break;
            entities.push_back(value);
        } else if (!entities.empty() && code != "  8" && code != " 30" && code != " 31") {
            entities.back() += " " + value;
        }
    }
    return entities;
}

// With no lines to convert, each conversion still writes the header and the closing with nothing
// between them.
TEST(DxfDrawing, EmptyPlotGivesTheHeaderAndTheClosingOnly) {
    EXPECT_EQ(kHeader + kClosing, sprintDrawing({}));
    EXPECT_EQ(kHeader + kClosing, corelDrawing({}));
    EXPECT_EQ(kHeader + kClosing, boardDrawing({}, {}));
}

// line takes x1, y1, x2, y2 and circle takes x, y and radius, as the expected text shows.
TEST(DxfWriter, NumbersAreWrittenUnroundedAsNumberText) {
    ProgramText text;
    DxfWriter writer(text);
    writer.begin();
    writer.line(10, 0, 2.49936, -1.23456789012345);
    writer.circle(-0.5, 1e-5, 300);
    writer.end();
    EXPECT_EQ(kHeader +
                  "  0\r\nLINE\r\n  8\r\n0\r\n 10\r\n10\r\n 20\r\n0\r\n 30\r\n 0.0\r\n"
                  " 11\r\n2.49936\r\n 21\r\n-1.23456789012345\r\n 31\r\n 0.0\r\n"
                  "  0\r\nCIRCLE\r\n  8\r\n0\r\n 10\r\n-0.5\r\n 20\r\n0.00001\r\n 30\r\n0.0\r\n 40\r\n300\r\n" +
                  kClosing,
              text.text())
        << "no trailing zeros, 15 significant digits, the exponent form below 1E-4";
    // 30 lines of header, 16 for the line, 12 for the circle and 4 of closing: each code and each
    // value counts as one line.
    EXPECT_EQ(30u + 16u + 12u + 4u, text.lineCount());
}

// The G-code line already in the text is gone after begin, which leaves exactly the header.
TEST(DxfWriter, BeginReplacesWhatTheProgramTextHeld) {
    ProgramText text;
    text.addLine("G0 X1 Y1");
    DxfWriter(text).begin();
    EXPECT_EQ(kHeader, text.text());
}

// Chooses which plot conversion a case runs, convertSprintPlotToDxf or convertCorelPlotToDxf.
enum class PlotKind { sprint, corel };

// One plot and the entities it must give, in the form entitiesOf returns.
struct PlotCase {
    const char* name;
    PlotKind kind;
    Lines plot;
    Lines entities;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name in failure output
// instead of the struct's raw bytes.
void PrintTo(const PlotCase& c, std::ostream* out) { *out << c.name; }

class PlotStrokes : public ::testing::TestWithParam<PlotCase> {};

// Only the entities are compared, not the whole text, so a case states just what the plot draws.
TEST_P(PlotStrokes, BecomeTheirLines) {
    const PlotCase& c = GetParam();
    const std::string drawing = c.kind == PlotKind::sprint ? sprintDrawing(c.plot) : corelDrawing(c.plot);
    EXPECT_EQ(c.entities, entitiesOf(drawing));
    // Each conversion here must also finish: its text ends with the closing.
    EXPECT_EQ(kClosing, drawing.substr(drawing.size() - kClosing.size()));
}

// The expected values use the same 0.0249936 mm per unit: "PA1000,2000" without its semicolon
// loses its last character, so y is read as 200 and becomes 4.99872, and gnuplot's PA135,192
// becomes 3.374136, 4.7987712.
INSTANTIATE_TEST_SUITE_P(
    Edges, PlotStrokes,
    ::testing::Values(
        PlotCase{"PenDownAtTheStartDrawsNothingLongAtTheOrigin", PlotKind::sprint, {"PD;"}, {"LINE 0 0 0 0"}},
        PlotCase{"UAndDInOneLineLeavePenDown",
                 PlotKind::sprint,
                 {"PA100,200;", "PD;PU;", "PA300,200;", "PU;", "PA0,0;"},
                 {"LINE 2.49936 4.99872 2.49936 4.99872", "LINE 2.49936 4.99872 7.49808 4.99872"}},
        PlotCase{"LineWithoutMarkersWhilePenDownRepeatsThePoint",
                 PlotKind::sprint,
                 {"PD;", "PA100,100;", "SP1;"},
                 {"LINE 0 0 0 0", "LINE 0 0 2.49936 2.49936", "LINE 2.49936 2.49936 2.49936 2.49936"}},
        PlotCase{"YTextLosesTheLastCharacterWithoutSemicolon",
                 PlotKind::sprint,
                 {"PD;", "PA1000,2000"},
                 {"LINE 0 0 0 0", "LINE 0 0 24.9936 4.99872"}},
        PlotCase{"DecimalAndNegativeTextsAreConvertedUnrounded",
                 PlotKind::sprint,
                 {"PD;", "PA-1,0.5;"},
                 {"LINE 0 0 0 0", "LINE 0 0 -0.0249936 0.0124968"}},
        // Only pen instructions move the pen: gnuplot's plots open with DI, and label it with LB.
        PlotCase{"GnuplotDirectionInstructionsDrawNoLine",
                 PlotKind::sprint,
                 {"\x1b.Y", "IN;", "SC0,10000,0,7500;", "DI0,1;", "DI1,0;", "PU;", "SP1;", "PU;PA135,192;",
                  "PD;PA242,192;", "PUSP0;\x1b.Z"},
                 {"LINE 3.374136 4.7987712 6.0484512 4.7987712"}},
        PlotCase{"LabelTextDrawsNoLine", PlotKind::sprint, {"PU;PA100,100;", "LBDistance\x03", "PA200,100;"}, {}},
        PlotCase{"CorelLabelTextDrawsNoLine", PlotKind::corel, {"PU100 100;", "LBPDQ\x03;", "PU200 100;"}, {}},
        PlotCase{"CorelLinesBeforeTheFirstPairYieldTheOrigin",
                 PlotKind::corel,
                 {"IN;", "SP1;", "PU100 100;", "PD100 100;"},
                 {"LINE 2.49936 2.49936 2.49936 2.49936"}},
        PlotCase{"CorelLaterPairDecidesThePen",
                 PlotKind::corel,
                 {"PD0 0;PU100 0;", "PU0 0;PD100 0;"},
                 {"LINE 2.49936 0 2.49936 0"}}),
    [](const ::testing::TestParamInfo<PlotCase>& info) { return std::string(info.param.name); });

// A plot whose last line holds a number the conversion cannot read, the message it must raise, and
// how many entities the drawing holds by then.
struct FailureCase {
    const char* name;
    PlotKind kind;
    Lines plot;
    std::string message;
    std::size_t entitiesKept;
};

void PrintTo(const FailureCase& c, std::ostream* out) { *out << c.name; }

class PlotFailure : public ::testing::TestWithParam<FailureCase> {};

TEST_P(PlotFailure, StopsWithTheNumberErrorAndKeepsTheEntitiesWithoutClosing) {
    const FailureCase& c = GetParam();
    ProgramText drawing;
    ScriptedJob job;
    try {
        if (c.kind == PlotKind::sprint)
            convertSprintPlotToDxf(SourceList(c.plot), drawing, job);
        else
            convertCorelPlotToDxf(SourceList(c.plot), drawing, job);
        // FAIL is fatal and returns from the test, so the checks after the try block run only when
        // the conversion threw.
        FAIL() << "the conversion must stop";
    } catch (const NumberConversionError& error) {
        EXPECT_EQ(c.message, error.message());
        // line() counts from 1, so the plot's size is the number of its last line.
        EXPECT_EQ(c.plot.size(), error.line()) << "the error names the bad line, the plot's last";
        // Source 0 is the plot, the only source of these conversions.
        EXPECT_EQ(0u, error.source());
    }
    // Entities from the lines before the bad one stay in the drawing: in the first case "PD;" and
    // "PA100,100;" have already drawn two lines.
    EXPECT_EQ(c.entitiesKept, entitiesOf(drawing.text()).size());
    // find returning 0 means the text starts with the header.
    EXPECT_EQ(0u, drawing.text().find(kHeader));
    EXPECT_EQ(std::string::npos, drawing.text().find("EOF")) << "no closing lines after a failure";
    // progress holds 0-based indexes, so the bad line is the size minus one, and no final 0
    // follows as it does after a whole conversion.
    EXPECT_EQ(static_cast<int>(c.plot.size()) - 1, job.progress.back()) << "the bar stays at the bad line";
}

// In the two-pair case the message shows "1,2,3" read as one number, and no entity is written
// before the failure.
INSTANTIATE_TEST_SUITE_P(BadNumbers, PlotFailure,
                         ::testing::Values(FailureCase{"SprintCommandWithoutNumbers",
                                                       PlotKind::sprint,
                                                       {"PD;", "PA100,100;", "PA;"},
                                                       "';' is not a valid floating point value",
                                                       2},
                                           FailureCase{"SprintTwoPairsInOneLine",
                                                       PlotKind::sprint,
                                                       {"PA1,2,3,4;"},
                                                       "'1,2,3' is not a valid floating point value",
                                                       0},
                                           FailureCase{"CorelPairWithoutNumbers",
                                                       PlotKind::corel,
                                                       {"PD100 100;", "PU;"},
                                                       "';' is not a valid floating point value",
                                                       1}),
                         [](const ::testing::TestParamInfo<FailureCase>& info) {
                             return std::string(info.param.name);
                         });

// The drilling program and the drawing of holes read drill files through one reader: each file
// here is read by both, and the case says what each gives. The program must hold a run of
// consecutive lines; the drawing holds exactly its circles. Each may stop with a message (empty:
// it finishes), and a drawing that stops has no closing lines.
struct ReadingCase {
    const char* name;
    // The drill file's lines, given to both readers as they stand.
    Lines drill;
    // Turned into the program's encoding by testing::cp1251Lines before the search.
    Lines programRun;  // UTF-8
    // Every entity of the drawing, in order, as entitiesOf gives them; only circles can appear
    // since the plot is empty.
    Lines circles;
    // Empty when the drawing finishes; otherwise the message of the CommandError it raises.
    std::string drawingMessage = "";
    // Empty when the program finishes, and the test then expects runFailingProgram's "<no error>".
    std::string programMessage = "";
};

void PrintTo(const ReadingCase& c, std::ostream* out) { *out << c.name; }

class DrillFileRead : public ::testing::TestWithParam<ReadingCase> {};

TEST_P(DrillFileRead, GivesTheProgramsLinesAndTheDrawingsCircles) {
    const ReadingCase& c = GetParam();
    Lines program;
    // runFailingProgram fills program with the lines made and returns the error's message, or "<no
    // error>" as the check below expects.
    const std::string programMessage = testing::runFailingProgram(
        [&](ProgramText& text, Job& job) { makeDrillProgram(SourceList(c.drill), DrillParameters{}, text, job); },
        program);
    EXPECT_EQ(c.programMessage.empty() ? "<no error>" : c.programMessage, programMessage);
    const Lines run = testing::cp1251Lines(c.programRun);
    // std::search looks for the run as consecutive lines anywhere in the program; on failure the
    // whole program is printed.
    EXPECT_NE(program.end(), std::search(program.begin(), program.end(), run.begin(), run.end()))
        << ::testing::PrintToString(program);

    ProgramText drawing;
    ScriptedJob job;
    std::string drawingMessage;
    try {
        // An empty plot, so every entity in the drawing comes from the drill file.
        convertSprintPlotAndDrillToDxf(SourceList(Lines{}), SourceList(c.drill), drawing, job);
    } catch (const CommandError& error) {
        drawingMessage = error.message();
    }
    EXPECT_EQ(c.drawingMessage, drawingMessage);
    EXPECT_EQ(c.circles, entitiesOf(drawing.text()));
    // The size test keeps compare's start position inside the text when the drawing is shorter
    // than the closing.
    const bool closed = drawing.text().size() >= kClosing.size() &&
                        drawing.text().compare(drawing.text().size() - kClosing.size(), kClosing.size(), kClosing) == 0;
    EXPECT_EQ(c.drawingMessage.empty(), closed) << "closing lines only after a whole conversion";
}

// A header of count tools, T01 to Tnn, where tool n has diameter n/10 written as tens then tenths:
// n = 12 gives "T12C1.2", n = 5 gives "T05C0.5"; the list ends with the "%" that closes the
// header.
Lines toolsUpTo(int count) {
    Lines lines = {"M48", "METRIC,TZ"};
    for (int n = 1; n <= count; ++n)
        lines.push_back("T" + std::string(n < 10 ? "0" : "") + std::to_string(n) + "C" + std::to_string(n / 10) + "." +
                        std::to_string(n % 10));
    lines.push_back("%");
    return lines;
}

// head is taken by value, so the caller's list is untouched and the joined copy is returned.
Lines joined(Lines head, const Lines& tail) {
    head.insert(head.end(), tail.begin(), tail.end());
    return head;
}

// For cases whose drawing holds no entity at all.
const Lines kNoCircles = {};

INSTANTIATE_TEST_SUITE_P(
    Tools, DrillFileRead,
    ::testing::Values(ReadingCase{"ToolsInOrderAsTheBoardProgramWritesThem",
                                  {"M48", "T01C0.800", "T02C1.000", "%", "T01", "X10000Y20000", "X15500Y20000", "T02",
                                   "X30000Y5000", "M30"},
                                  {"G0 X15.5 Y20", "G0 Z0.05", "G1 Z-2", "G0 Z2", "M5",
                                   "( Tool Change ! T2 D=1.000мм. )"},
                                  {"CIRCLE 10 20 0.4", "CIRCLE 15.5 20 0.4", "CIRCLE 30 5 0.5"}},
                      ReadingCase{"TwoDigitSelectionPicksItsOwnTool",
                                  joined(toolsUpTo(12), {"T12", "X1000Y1000", "T2", "X2000Y1000"}),
                                  {"( Tool Change ! T12 D=1.2мм. )", "G0 Z30", "M6 T12"},
                                  {"CIRCLE 1 1 0.6", "CIRCLE 2 1 0.1"}},
                      ReadingCase{"TwoDigitToolNumbersAreWrittenWhole", {"%", "T12"}, {"M6 T12"}, kNoCircles},
                      ReadingCase{"FortyToolsWork",
                                  joined(toolsUpTo(40), {"T40", "X1000Y1000", "T35", "X2000Y1000"}),
                                  {"( Tool Change ! T35 D=3.5мм. )", "G0 Z30", "M6 T35"},
                                  {"CIRCLE 1 1 2", "CIRCLE 2 1 1.75"}},
                      ReadingCase{"LeadingZerosNameTheSameTool",
                                  {"T1C0.5", "T002C0.7", "%", "T001", "X1000Y0", "T2", "X2000Y0"},
                                  {"( Tool Change ! T2 D=0.7мм. )", "G0 Z30", "M6 T2"},
                                  {"CIRCLE 1 0 0.25", "CIRCLE 2 0 0.35"}},
                      ReadingCase{"LeadingZerosAreDropped", {"%", "T01", "T0", "T007"}, {"M6 T1"}, kNoCircles},
                      ReadingCase{"DefinitionsOutOfOrderKeepTheirNumbers",
                                  {"T2C1.0", "T1C0.6", "%", "T1", "X1000Y0", "T2", "X2000Y0"},
                                  {"( Tool Change ! T1 D=0.6мм. )", "G0 Z30", "M6 T1"},
                                  {"CIRCLE 1 0 0.3", "CIRCLE 2 0 0.5"}},
                      ReadingCase{"DefinitionInTheBodySelectsItsTool",
                                  {"%", "T3C0.9", "X1000Y0"},
                                  {"( Tool Change ! T3 D=0.9мм. )", "G0 Z30", "M6 T3"},
                                  {"CIRCLE 1 0 0.45"}},
                      ReadingCase{"HeaderMarkFirstMakesDefinitionsToolChanges",
                                  {"%", "T01C0.800"},
                                  {"( Сверло №1 #D0.800 )", "M5", "( Tool Change ! T1 D=0.800мм. )", "G0 Z30", "M6 T1"},
                                  kNoCircles},
                      ReadingCase{"UndefinedTool",
                                  {"T1C0.8", "%", "T1", "X1000Y0", "T7", "X2000Y0"},
                                  {"( Tool Change ! T7 D=мм. )", "G0 Z30", "M6 T7"},
                                  {"CIRCLE 1 0 0.4"},
                                  "Tool T7 has no diameter (line 6)"},
                      ReadingCase{"ChangeWithoutDefinitionHasNoDiameter",
                                  {"%", "T3", "T4"},
                                  {"M5", "( Tool Change ! T4 D=мм. )", "G0 Z30", "M6 T4"},
                                  kNoCircles},
                      ReadingCase{"HoleBeforeAnySelection",
                                  {"T1C0.8", "%", "X1000Y0"},
                                  {"M3 S30000", "( Сверло №1 #D0.8 )"},
                                  kNoCircles,
                                  "Hole before any tool selection (line 3)",
                                  "Hole before any tool selection (line 3)"},
                      ReadingCase{"SelectionWithoutDigits",
                                  {"T1C0.8", "%", "TA", "X1000Y0"},
                                  {"M6 TA"},
                                  kNoCircles,
                                  "'A' is not a valid integer value"},
                      ReadingCase{"SelectionWithoutDigitsTakesTheLastCharacter",
                                  {"T1C0.8", "%", "TA1", "X1000Y0"},
                                  {"M6 T1"},
                                  {"CIRCLE 1 0 0.4"}},
                      ReadingCase{"ToolWithoutDigitsTakesTheLastCharacter",
                                  {"%", "TX"},
                                  {"M6 TX"},
                                  kNoCircles,
                                  "'X' is not a valid integer value"},
                      ReadingCase{"LongDiameterIsCutInTheToolChange",
                                  {"T1C0.60000000000", "%", "T1"},
                                  {"( Сверло №1 #D0.60000000000 )", "M5", "( Tool Change ! T1 D=0.60000000мм. )"},
                                  kNoCircles},
                      ReadingCase{"DiameterFollowedByToolParameters",
                                  {"T1C0.028F200S100", "%", "T1", "X1000Y0"},
                                  {"( Сверло №1 #D0.028F200S100 )", "M5", "( Tool Change ! T1 D=0.028мм. )"},
                                  {"CIRCLE 1 0 0.014"}},
                      ReadingCase{"DiameterFollowedByANote",
                                  {"T1C0.8(PTH)", "%", "T1", "X1000Y0"},
                                  {"( Сверло №1 #D0.8[PTH] )"},
                                  {"CIRCLE 1 0 0.4"}},
                      ReadingCase{"DiameterThatIsNoNumber",
                                  {"T1Cabc"},
                                  {"( Сверло №1 #Dabc )"},
                                  kNoCircles,
                                  "'abc' is not a valid floating point value"},
                      ReadingCase{"BadDiameterBeforeItsParameters",
                                  {"T1C0.8.5F200"},
                                  {"( Сверло №1 #D0.8.5F200 )"},
                                  kNoCircles,
                                  "'0.8.5' is not a valid floating point value"}),
    [](const ::testing::TestParamInfo<ReadingCase>& info) { return std::string(info.param.name); });

// Header lines and body codes: a line with a G or M code and coordinates, or a rout move, draws no
// circle, and a file without "%" draws none.
INSTANTIATE_TEST_SUITE_P(
    HeaderAndBody, DrillFileRead,
    ::testing::Values(
        ReadingCase{"InchHeaderDefinesNoTool",
                    {"INCH", "T1C0.8", "%", "T1", "X1000Y0"},
                    {"M3 S30000", "( Сверло №1 #D0.8 )", "M5", "( Tool Change ! T1 D=0.8мм. )"},
                    {"CIRCLE 1 0 0.4"}},
        ReadingCase{"InchAndMetricDefineNoTool",
                    {"INCH", "METRIC", "T1C0.5"},
                    {"M3 S30000", "( Сверло №1 #D0.5 )", "M5", "M30"},
                    kNoCircles},
        ReadingCase{"CommentsAndMetricDefineNoTool",
                    {";T1C9.9 holes", "METRIC,TZ", "T1C0.8", "%", "T1", "X1000Y0"},
                    {"M3 S30000", "( Сверло №1 #D0.8 )", "M5"},
                    {"CIRCLE 1 0 0.4"}},
        ReadingCase{"NoHeaderEndGivesCommentsOnly",
                    {"T01C0.8", "T01", "X1Y1"},
                    {"M3 S30000", "( Сверло №1 #D0.8 )", "M5", "M30"},
                    kNoCircles},
        ReadingCase{"NoEndOfHeaderNoCircles",
                    {"T1C0.8", "T1", "X1000Y0"},
                    {"M3 S30000", "( Сверло №1 #D0.8 )", "M5", "M30"},
                    kNoCircles},
        ReadingCase{"CodesWithCoordinatesAreNoHoles",
                    {"T1C0.8", "%", "T1", "G93X0Y0", "X1000Y0"},
                    {"M6 T1", "G0 Z2", "G1 F800", "M3 S30000", "G0 X1 Y0", "G0 Z0.05"},
                    {"CIRCLE 1 0 0.4"}},
        ReadingCase{"RoutPathsAndSlotsAreNoHoles",
                    {"T1C0.8", "T2C1.0", "%", "T1", "G00X1000Y1000", "M15", "G01X5000Y1000", "X5000Y5000", "M16", "G05",
                     "X2000Y2000", "X3000Y3000G85X4000Y3000", "G00X1Y1", "X7000Y7000", "T2", "X6000Y6000"},
                    {"M3 S30000", "G0 X2 Y2", "G0 Z0.05", "G1 Z-2", "G0 Z2", "M5", "( Tool Change ! T2 D=1.0мм. )"},
                    {"CIRCLE 2 2 0.4", "CIRCLE 6 6 0.5"}},
        ReadingCase{"LastCharacterIsNeverScanned",
                    {"%", "T1", "X1000Y2000", "5X"},
                    {"G0 X1 Y2", "G0 Z0.05", "G1 Z-2", "G0 Z2", "M5", "M30"},
                    kNoCircles,
                    "Tool T1 has no diameter (line 3)"}),
    [](const ::testing::TestParamInfo<ReadingCase>& info) { return std::string(info.param.name); });

// Coordinates are thousandths of a millimetre, even with a decimal point: X1500.5 is 1.5005; a
// missing X or Y keeps the previous one, so Y500 after X1000Y2000 draws at 1, 0.5.
INSTANTIATE_TEST_SUITE_P(Coordinates, DrillFileRead,
                         ::testing::Values(ReadingCase{"CoordinatesKeptFromEarlierLines",
                                                       {"T1C0.8", "%", "T1", "X1000Y2000", "Y500", "X-1500"},
                                                       {"G0 X1 Y2", "G0 Z0.05", "G1 Z-2", "G0 Z2", "G0 X1 Y0.5",
                                                        "G0 Z0.05", "G1 Z-2", "G0 Z2", "G0 X-1.5 Y0.5"},
                                                       {"CIRCLE 1 2 0.4", "CIRCLE 1 0.5 0.4", "CIRCLE -1.5 0.5 0.4"}},
                                           ReadingCase{"YOnlyReusesTheLastX",
                                                       {"%", "T1", "X1000Y1000", "Y3000"},
                                                       {"G0 X1 Y3"},
                                                       kNoCircles,
                                                       "Tool T1 has no diameter (line 3)"},
                                           ReadingCase{"XOnlyReusesTheLastY",
                                                       {"%", "T1", "X1000Y1000", "X4000"},
                                                       {"G0 X4 Y1"},
                                                       kNoCircles,
                                                       "Tool T1 has no diameter (line 3)"},
                                           ReadingCase{"NegativeCoordinates",
                                                       {"%", "T1", "X-1500Y250"},
                                                       {"G0 X-1.5 Y0.25"},
                                                       kNoCircles,
                                                       "Tool T1 has no diameter (line 3)"},
                                           ReadingCase{"DecimalCoordinatesAreStillThousandths",
                                                       {"%", "T1", "X1500.5Y2"},
                                                       {"G0 X1.5005 Y0.002"},
                                                       kNoCircles,
                                                       "Tool T1 has no diameter (line 3)"},
                                           ReadingCase{"BadCoordinateKeepsTheCirclesSoFar",
                                                       {"T1C0.8", "%", "T1", "X1000Y0", "X12.5.3Y1"},
                                                       {"G0 X1 Y0", "G0 Z0.05", "G1 Z-2", "G0 Z2"},
                                                       {"CIRCLE 1 0 0.4"},
                                                       "'12.5.3' is not a valid floating point value",
                                                       "'12.5.3' is not a valid floating point value"},
                                           ReadingCase{"HoleWithoutAnyXText",
                                                       {"T1C0.8", "%", "T1", "Y1000"},
                                                       {"M6 T1"},
                                                       kNoCircles,
                                                       "'' is not a valid floating point value",
                                                       "'' is not a valid floating point value"}),
                         [](const ::testing::TestParamInfo<ReadingCase>& info) {
                             return std::string(info.param.name);
                         });

// The drawing of holes reads a drill file through the drilling program's reader: whatever that
// program warns of, the drawing warns of too, in the same words.
class DrillFileWarnings : public ::testing::TestWithParam<const char*> {};

// Reads the fixture's raw bytes and lets SourceList::fromBytes split them into lines; a missing
// file fails the test without stopping it.
SourceList drillFixture(const std::string& name) {
    std::ifstream in(std::string(TORNEL_TEST_DATA) + "/drill/" + name, std::ios::binary);
    EXPECT_TRUE(in) << name;
    return SourceList::fromBytes(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()));
}

TEST_P(DrillFileWarnings, AreTheDrillingProgramsWarnings) {
    const SourceList drill = drillFixture(GetParam());
    ScriptedJob drilling;
    ProgramText program;
    // The drilling program's warnings become the expected ones, after the two edits below.
    makeDrillProgram(drill, DrillParameters{}, program, drilling);
    Lines expected;
    for (std::string warning : drilling.warnings) {
        // The drilling program's "no holes found" has no counterpart expected from the drawing.
        if (warning == "no holes found") continue;
        // rfind at position 0 tests for the prefix; 11 is the length of "Not drilled", so only
        // that prefix is replaced.
        if (warning.rfind("Not drilled", 0) == 0) warning.replace(0, 11, "Not drawn");
        expected.push_back(warning);
    }
    ScriptedJob drawing;
    Lines lines;
    // The SourceList is turned back into lines because boardDrawing takes Lines; the drill file
    // then goes in as the second source behind an empty plot.
    for (std::size_t k = 0; k < drill.size(); ++k) lines.emplace_back(drill.at(k));
    boardDrawing({}, lines, drawing);
    EXPECT_EQ(expected, drawing.warnings) << "the circles of an inch file are as wrong as its holes, and said so";
}

// Names drop everything from the first dot, so cad_inch.drl becomes cad_inch before caseName.
INSTANTIATE_TEST_SUITE_P(Files, DrillFileWarnings,
                         ::testing::Values("cad_inch.drl", "cad_decimal_metric.drl", "cad_rout_and_zero_set.drl",
                                           "cad_metric_tz.drl", "kicad_inch_lz.drl", "parameters_after_diameter.drl",
                                           "worked_example.drl"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             std::string name = info.param;
                             return testing::caseName(info.index, name.substr(0, name.find('.')));
                         });

// gnuplot opens its plots with two DI instructions and labels them with LB: neither draws.
TEST(DxfDrawing, GnuplotStylePlotGivesItsStrokesAndNothingAtTheOrigin) {
    std::ifstream in(std::string(TORNEL_TEST_DATA) + "/plot/gnuplot_style.plt", std::ios::binary);
    ASSERT_TRUE(in.good());
    const SourceList plot =
        SourceList::fromBytes(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()));
    ProgramText drawing;
    ScriptedJob job;
    convertSprintPlotToDxf(plot, drawing, job);
    const Lines entities = entitiesOf(drawing.text());
    EXPECT_EQ(54u, entities.size()) << "ten ticks, forty pieces of the curve, four sides of the frame";
    for (const std::string& entity : entities) {
        // substr(5) skips "LINE "; the four values follow in the order x0, y0, x1, y1.
        std::istringstream fields(entity.substr(5));
        double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        fields >> x0 >> y0 >> x1 >> y1;
        // A bound of 3 mm on every coordinate separates the plot's strokes from anything drawn at
        // or near the origin.
        EXPECT_TRUE(x0 > 3 && y0 > 3 && x1 > 3 && y1 > 3) << "a line from a DI or a label: " << entity;
    }
    // Instructions not followed are counted by name in one warning, LB before DI here.
    EXPECT_EQ(Lines{"Not followed: 6 LB, 4 DI"}, job.warnings);
}

// The drill file's declared units and format are not followed: each is named in its own warning,
// and the coordinates are still read as thousandths.
TEST(DxfDrawing, InchUnitsAreNamedAsTheDrillingProgramNamesThem) {
    ScriptedJob job;
    boardDrawing({}, {"M48", "INCH,LZ", "T1C0.8", "%", "T1", "X1.5Y2"}, job);
    // Each of the three warnings ends with the same advice.
    const std::string choose = "; choose the drill format 'from the file' to read it as declared";
    EXPECT_EQ((Lines{"The drill file declares inch units (line 2: INCH,LZ); its coordinates were read as thousandths "
                     "of a millimetre" +
                         choose,
                     "The drill file declares the leading-zero format LZ (line 2: INCH,LZ); its coordinates were read "
                     "as thousandths of a millimetre" +
                         choose,
                     "The drill file has coordinates with a decimal point (1 line, the first is line 6: X1.5Y2); they "
                     "were read as thousandths of a millimetre" +
                         choose}),
              job.warnings);
}

TEST(DxfDrawing, CodesWithCoordinatesAreNamedInOneWarning) {
    ScriptedJob job;
    // X1000Y0 is the only hole; G93X0Y0, G00X1Y1 and X5Y5 make the three lines counted, the first
    // named by its number and text.
    boardDrawing({}, {"T1C0.8", "%", "T1", "G93X0Y0", "X1000Y0", "G00X1Y1", "X5Y5", "M30"}, job);
    EXPECT_EQ(Lines{"Not drawn: 3 lines of G or M codes, rout moves or slots with coordinates; the first is line 4: "
                    "G93X0Y0"},
              job.warnings)
        << "the line after G00 is a rout move";
}

TEST(DxfDrawing, PlotInstructionsNotFollowedAreNamedInOneWarning) {
    ScriptedJob job;
    const std::string drawing =
        sprintDrawing({"PU;", "PA100,100;", "PD;", "PR200,0;", "PR0,200;", "CI50;", "PR;", "PU;"}, job);
    EXPECT_EQ(Lines{"Not followed: 2 PR, 1 CI"}, job.warnings);
    EXPECT_EQ(kClosing, drawing.substr(drawing.size() - kClosing.size())) << "the drawing is still made";

    ScriptedJob corel;
    // The corel conversion counts the instructions it does not follow the same way.
    corelDrawing({"IN;", "PU0 0;", "PD100 100;", "CI50;", "PU0 0;"}, corel);
    EXPECT_EQ(Lines{"Not followed: 1 CI"}, corel.warnings);

    ScriptedJob plain;
    boardDrawing(kSprintWorkedPlot, kWorkedDrill, plain);
    EXPECT_EQ(Lines{}, plain.warnings) << "the board program's plots and drill files hold nothing left out";
}

TEST(DxfDrawing, PlotPastTheSizeLimitStopsWithinAnEntityOfIt) {
    // Filled almost to the limit first and handed on to a sink as it grows, so the test holds
    // little memory.
    ProgramText drawing;
    drawing.spillTo([](std::string_view) {});
    DxfWriter writer(drawing);
    writer.begin();
    // A 1 MiB chunk of one line; whole chunks go in while they keep the text below kSizeLimit.
    const std::string chunk(1 << 20, 'x');
    while (drawing.byteCount() + chunk.size() < ProgramText::kSizeLimit) drawing.addLines(chunk, 0);
    // Then a filler leaves about 1000 bytes below the limit, so a few of the plot's line entities
    // cross it.
    drawing.addLines(std::string(ProgramText::kSizeLimit - drawing.byteCount() - 1000, 'x'), 0);
    ScriptedJob job;
    try {
        // Each "PD;" draws a line, so a thousand of them would go far past the limit if the writer
        // did not stop.
        writeSprintPlotStrokes(SourceList(Lines(1000, "PD;")), writer, job);
        FAIL() << "the drawing must stop at the limit";
    } catch (const CommandError& error) {
        EXPECT_EQ("The plot makes a drawing larger than 512 MB", error.message());
    }
    // The overshoot stays within one entity's text.
    EXPECT_LT(drawing.byteCount(), ProgramText::kSizeLimit + 200);
    EXPECT_LT(job.progress.size(), 100u) << "it stops at the limit, not at the end of the plot";

    try {
        // Source index 1 is passed in here and comes back in the error.
        writeDrillHoles(SourceList(Lines{"T1C1", "%", "T1", "X1Y1"}), 1, writer, job);
        FAIL() << "the drawing must stop at the limit";
    } catch (const CommandError& error) {
        EXPECT_EQ("The drill file makes a drawing larger than 512 MB", error.message());
        EXPECT_EQ(1u, error.line()) << "the first line of the drill file already finds the drawing past the limit";
        EXPECT_EQ(1u, error.source()) << "the drill file's place among the sources";
    }
}

TEST(DxfDrawing, PlainPointLinesAreWrittenAsTheGeneralConversionWritesThem) {
    // Point lines of whole units take a shorter way to their text than other lines; both must
    // give the text of the same double, across the digits a plot may hold.
    Lines plot = {"PD;"};
    Lines expected = {"LINE 0 0 0 0"};
    std::string previous = "0 0";
    // A 64-bit multiply-and-add generator, wrapping modulo 2^64, gives the same 4000 points on
    // every run.
    std::uint64_t units = 1;
    for (int i = 0; i < 4000; ++i) {
        units = (units * 6364136223846793005u + 1442695040888963407u);
        // Odd steps take x below 10^9 and even steps below 10^5, so both long and short digit runs
        // are tried; y stays below 1000.
        const std::uint64_t x = (units >> 20) % (i % 2 ? 1000000000u : 100000u);
        const std::uint64_t y = (units >> 8) % 1000;
        plot.push_back("PA" + std::to_string(x) + "," + std::to_string(y) + ";");
        // The expected text is built through the general path: plotMillimetres at
        // PlotScale::corrected, then NumberText.
        const std::string point = NumberText(plotMillimetres(static_cast<long double>(x), PlotScale::corrected)).str() +
                                  " " +
                                  NumberText(plotMillimetres(static_cast<long double>(y), PlotScale::corrected)).str();
        // Each PA draws from the previous point, so every expected line starts where the last one
        // ended.
        expected.push_back("LINE " + previous + " " + point);
        previous = point;
    }
    EXPECT_EQ(expected, entitiesOf(sprintDrawing(plot)));
    EXPECT_EQ(expected, entitiesOf(corelDrawing([&] {
                  Lines corel = {"PD0 0;"};
                  for (std::size_t k = 1; k < plot.size(); ++k) {
                      std::string line = plot[k];
                      // Only the first two characters, PA, are replaced, and the comma becomes the
                      // blank that separates corel pairs.
                      line.replace(0, 2, "PD");
                      line[line.find(',')] = ' ';
                      corel.push_back(line);
                  }
                  return corel;
              }())));
}

TEST(DxfDrawing, SaveProposalIsTheFileNameWithoutFolders) {
    // Only the file name is kept, and "-dxf.dxf" is appended to it whole, extension included.
    EXPECT_EQ("board.plt-dxf.dxf", drawingSaveProposal("/a/b/board.plt"));
    EXPECT_EQ("board.drl-dxf.dxf", drawingSaveProposal("board.drl"));
    // An empty path leaves just the suffix.
    EXPECT_EQ("-dxf.dxf", drawingSaveProposal(""));
    // The filter is pairs of description and pattern, each part followed by a bar.
    EXPECT_EQ("AutoCad (.dxf)|*.dxf|All Files (*.*)|*.*|", std::string(kDrawingSaveFilter));
}

}  // namespace
}  // namespace tornel::core

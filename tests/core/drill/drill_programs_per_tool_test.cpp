// One drilling program per tool: each a whole program of one tool's holes, together the holes of
// the whole program, asked and warned as the whole program is.
#include "drill/drill_programs_per_tool.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <tuple>

#include "base/command_error.h"
#include "support/case_names.h"
#include "support/drilled_holes.h"
#include "support/program_lines.h"

namespace tornel::core {
namespace {

using testing::cp1251Lines;
using testing::DrilledHole;
using testing::programLines;
using testing::ScriptedJob;
using Lines = std::vector<std::string>;

// Two tools: T01 drills two holes and T02 drills one, followed by M30.
const Lines kExampleFile = {"M48",          "T01C0.800",    "T02C1.000", "%",           "T01",
                            "X10000Y20000", "X15500Y20000", "T02",       "X30000Y5000", "M30"};

// Orders holes by tool, then x, then y, so two lists holding the same holes in different orders
// become equal.
std::vector<DrilledHole> sortedHoles(std::vector<DrilledHole> holes) {
    std::sort(holes.begin(), holes.end(), [](const DrilledHole& a, const DrilledHole& b) {
        return std::tie(a.tool, a.x, a.y) < std::tie(b.tool, b.x, b.y);
    });
    return holes;
}

// Compares only tool and coordinates, with exact equality, so both lists must already be sorted
// the same way.
bool sameHoles(const std::vector<DrilledHole>& a, const std::vector<DrilledHole>& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](const auto& p, const auto& q) {
               return p.tool == q.tool && p.x == q.x && p.y == q.y;
           });
}

// Keeps the tool-change lines, those starting with "M6 "; rfind from position 0 tests only the
// prefix.
Lines toolChanges(const Lines& program) {
    Lines changes;
    for (const std::string& line : program)
        if (line.rfind("M6 ", 0) == 0) changes.push_back(line);
    return changes;
}

// One split to check: the fixture, the parameters to build with, and the tools the programs must
// come in.
struct SplitCase {
    const char* name;
    const char* fixture;  // under tests/data/drill
    DrillParameters parameters;
    Lines tools;  // in the order of their first hole
};

void PrintTo(const SplitCase& c, std::ostream* out) { *out << c.name; }

// Default parameters with one change applied. A capture-less lambda converts to this function
// pointer, which keeps each case to one expression.
DrillParameters with(void (*change)(DrillParameters&)) {
    DrillParameters parameters;
    change(parameters);
    return parameters;
}

class DrillProgramsPerTool : public ::testing::TestWithParam<SplitCase> {};

// Three tools, the second selected again at the end of the file: each program opens, changes to
// its one tool, drills and ends lifted; what they drill together is what the whole program drills.
TEST_P(DrillProgramsPerTool, AreWholeProgramsThatTogetherDrillTheWholeProgramsHoles) {
    const SplitCase& c = GetParam();
    const SourceList source = testing::drillFixture(c.fixture);
    // The whole program, built from the same source and parameters, is the reference the split
    // programs must add up to.
    const Lines whole = testing::runProgram(
        [&](ProgramText& program, Job& job) { makeDrillProgram(source, c.parameters, program, job); });

    ScriptedJob job;
    const std::vector<ToolProgram> programs = makeDrillProgramsPerTool(source, c.parameters, job);
    Lines tools;
    std::vector<DrilledHole> drilled;
    for (const ToolProgram& made : programs) {
        // Names the tool in each failure reported inside this loop.
        SCOPED_TRACE("T" + made.tool);
        tools.push_back(made.tool);
        testing::expectSafeProgram(made.program);
        const Lines lines = programLines(made.program);
        // At least six lines, so indexing the opening lines and the last three lines stays in
        // range.
        ASSERT_GE(lines.size(), 6u);
        EXPECT_EQ("%", lines[0]) << "its own opening";
        // After the comment on how the file is read, where it is read otherwise than as the board
        // program writes it.
        EXPECT_EQ("G90", lines[c.parameters.format.mode == DrillFormatMode::Board ? 1 : 2]);
        EXPECT_EQ((Lines{"M5", "M30"}), Lines(lines.end() - 2, lines.end())) << "its own end";
        // safeZ is text joined straight after "G0 Z"; with default parameters this gives G0 Z2, as
        // the next test's expected lines show.
        EXPECT_EQ("G0 Z" + c.parameters.safeZ, lines[lines.size() - 3]) << "lifted before the spindle stops";
        EXPECT_EQ(Lines{"M6 T" + made.tool}, toolChanges(lines)) << "one tool change, to its own tool";
        const std::vector<DrilledHole> holes = testing::drilledHoles(lines);
        EXPECT_FALSE(holes.empty());
        drilled.insert(drilled.end(), holes.begin(), holes.end());
    }
    EXPECT_EQ(c.tools, tools);
    // Sorting both sides makes drilling order irrelevant; only that each hole appears as often,
    // with the same tool, counts.
    EXPECT_TRUE(sameHoles(sortedHoles(testing::drilledHoles(whole)), sortedHoles(drilled)))
        << "every hole of the whole program once, with its tool";
}

// The first three cases expect tool order 2, 3, 1 from the out-of-order fixture, whatever their
// hole-order, spindle and tool-change settings. The rout fixture, read from the file with slots
// milled, gives tools 1 and 2.
INSTANTIATE_TEST_SUITE_P(Boards, DrillProgramsPerTool,
                         ::testing::Values(SplitCase{"FileOrder", "cad_tools_out_of_order.drl", {}, {"2", "3", "1"}},
                                           SplitCase{"ShortOrder",
                                                     "cad_tools_out_of_order.drl",
                                                     with([](DrillParameters& p) { p.shortHoleOrder = true; }),
                                                     {"2", "3", "1"}},
                                           SplitCase{"SpindlePerHoleNoToolChangeMove",
                                                     "cad_tools_out_of_order.drl",
                                                     with([](DrillParameters& p) {
                                                         p.spindlePerHole = true;
                                                         p.toolChangeMove = false;
                                                     }),
                                                     {"2", "3", "1"}},
                                           SplitCase{"FromTheFileWithSlotsMilled",
                                                     "cad_rout_and_zero_set.drl",
                                                     with([](DrillParameters& p) {
                                                         p.format.mode = DrillFormatMode::File;
                                                         p.slotHandling = SlotHandling::Mill;
                                                     }),
                                                     {"1", "2"}}),
                         [](const auto& info) { return std::string(info.param.name); });

// With default parameters the second program stands alone: its own opening, T2's tool change, its
// one hole X30000Y5000 read as 30, 5, then a lift to Z2, M5 and M30.
TEST(DrillProgramsPerTool, SecondToolsProgramIsTheOneItsFileAloneWouldGive) {
    ScriptedJob job;
    const std::vector<ToolProgram> programs = makeDrillProgramsPerTool(SourceList(kExampleFile), {}, job);
    ASSERT_EQ(2u, programs.size());
    EXPECT_EQ("2", programs[1].tool);
    EXPECT_EQ(cp1251Lines({"%", "G90", "M3 S30000", "( Сверло №2 #D1.000 )", "M5", "( Tool Change ! T2 D=1.000мм. )",
                           "G0 Z30", "M6 T2", "G0 Z2", "G1 F800", "M3 S30000", "G0 X30 Y5", "G0 Z0.05", "G1 Z-2",
                           "G0 Z2", "M5", "M30"}),
              programLines(programs[1].program));
}

// The whole program asks for the opening speed, then each tool's feed and speed: so do the
// programs per tool together, each answer going into its tool's program.
TEST(DrillProgramsPerTool, AskTheWholeProgramsQuestionsOnce) {
    // Answers in the order the whole program asks: opening speed 12000, then T1's feed 300 and
    // speed 20000, then T2's feed 500 and speed 24000. Each job gets its own copy.
    const std::deque<std::optional<std::string>> answers = {"12000", "300", "20000", "500", "24000"};
    ScriptedJob wholeJob(answers);
    ProgramText whole;
    makeDrillProgram(SourceList(kExampleFile), {}, whole, wholeJob);

    ScriptedJob job(answers);
    const std::vector<ToolProgram> programs = makeDrillProgramsPerTool(SourceList(kExampleFile), {}, job);
    // The split must ask the same number of prompts with the same texts, one by one.
    ASSERT_EQ(wholeJob.prompts.size(), job.prompts.size());
    for (std::size_t i = 0; i < job.prompts.size(); ++i) EXPECT_EQ(wholeJob.prompts[i].prompt, job.prompts[i].prompt);
    ASSERT_EQ(2u, programs.size());
    const Lines first = programLines(programs[0].program);
    const Lines second = programLines(programs[1].program);
    // The third line of each program carries the single opening answer, though it was asked only
    // once.
    EXPECT_EQ("M3 S12000", first[2]) << "the opening's answer in every program";
    EXPECT_EQ("M3 S12000", second[2]);
    EXPECT_NE(first.end(), std::find(first.begin(), first.end(), "G1 F300"));
    EXPECT_NE(first.end(), std::find(first.begin(), first.end(), "M3 S20000"));
    EXPECT_NE(second.end(), std::find(second.begin(), second.end(), "G1 F500"));
    EXPECT_NE(second.end(), std::find(second.begin(), second.end(), "M3 S24000"));
}

TEST(DrillProgramsPerTool, WarnOnceAsTheWholeProgramDoes) {
    const SourceList source = testing::drillFixture("cad_inch.drl");
    Lines wholeWarnings;
    // This runProgram overload also collects the whole program's warnings.
    testing::runProgram([&](ProgramText& program, Job& job) { makeDrillProgram(source, {}, program, job); },
                        wholeWarnings);
    ASSERT_FALSE(wholeWarnings.empty()) << "the fixture declares inch, which the board reading does not follow";
    ScriptedJob job;
    makeDrillProgramsPerTool(source, {}, job);
    // The list must be exactly the same, so a warning shown once for the whole program is not
    // repeated for each tool.
    EXPECT_EQ(wholeWarnings, job.warnings);
}

// A file the split refuses, the exact error message, and how many prompts come before the refusal.
struct RefusedCase {
    const char* name;
    Lines file;
    std::string message;
    std::size_t prompts;  // asked before the failure, as the whole program asks them
};

void PrintTo(const RefusedCase& c, std::ostream* out) { *out << c.name; }

class RefusedSplit : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(RefusedSplit, EndsTheCommandWithNoProgram) {
    ScriptedJob job;
    try {
        makeDrillProgramsPerTool(SourceList(GetParam().file), {}, job);
        ADD_FAILURE() << "no error";
    } catch (const CommandError& error) {
        EXPECT_EQ(GetParam().message, error.message());
    }
    EXPECT_EQ(GetParam().prompts, job.prompts.size());
}

// The prompt counts show where each failure comes. The hole before any tool, on the file's fourth
// line, is met after the opening speed was asked, while a file with no holes is refused before any
// prompt.
INSTANTIATE_TEST_SUITE_P(
    Files, RefusedSplit,
    ::testing::Values(RefusedCase{"HoleBeforeAnyTool",
                                  {"M48", "T01C0.800", "%", "X10000Y20000", "T01", "X1000Y1000", "M30"},
                                  "Hole before any tool selection (line 4)",
                                  1},
                      RefusedCase{"NoHoles",
                                  {"M48", "T01C0.800", "%", "T01", "M30"},
                                  "The drill file has no holes: there is no tool to write a program for",
                                  0}),
    [](const auto& info) { return std::string(info.param.name); });

// A path, a tool number, and the file name that tool's program is written to.
struct FileNameCase {
    const char* path;
    const char* tool;
    const char* expected;
};

class ToolFileName : public ::testing::TestWithParam<FileNameCase> {};

TEST_P(ToolFileName, PutsTheToolBeforeTheExtension) {
    EXPECT_EQ(GetParam().expected, toolFileName(GetParam().path, GetParam().tool));
}

INSTANTIATE_TEST_SUITE_P(Names, ToolFileName,
                         ::testing::Values(FileNameCase{"board.nc", "1", "board_T1.nc"},
                                           FileNameCase{"out/board.drl_gcode.tap", "12", "out/board.drl_gcode_T12.tap"},
                                           FileNameCase{"board", "2", "board_T2"},
                                           FileNameCase{"jobs.old/board", "3", "jobs.old/board_T3"},
                                           FileNameCase{"out/.nc", "1", "out/.nc_T1"}),
                         [](const auto& info) { return testing::caseName(info.index, std::string(info.param.path)); });

}  // namespace
}  // namespace tornel::core

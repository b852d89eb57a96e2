// The program from a Taberu router file: copied tool and machine lines, rapid moves, failures.
#include "drill/taberu_program.h"

#include <gtest/gtest.h>

#include "base/command_error.h"
#include "support/program_lines.h"

namespace tornel::core {
namespace {

using Lines = std::vector<std::string>;

// Every test below goes through this one call with the safe height text "2", which is why each
// expected program lifts with "G0 Z2" before its first rapid move.
void makeFrom(const Lines& file, ProgramText& program, Job& job) {
    makeTaberuProgram(SourceList(file), "2", program, job);
}

Lines taberuProgram(const Lines& file) {
    // The result is compared against whole expected programs, so every written line counts, the
    // closing T00 and M30 included.
    return testing::runProgram([&](ProgramText& program, Job& job) { makeFrom(file, program, job); });
}

std::string failure(const Lines& file, Lines& written) {
    // For files the maker rejects: the returned text is the failure message, and written receives
    // the program lines that stood when it failed.
    return testing::runFailingProgram([&](ProgramText& program, Job& job) { makeFrom(file, program, job); }, written);
}

TEST(TaberuProgram, EmptyFileGivesTheClosingLinesOnly) {
    // With no move there is no "G0 Z2" either: the safe height is written only when a move or a
    // copied tool change calls for it, as the next tests show.
    EXPECT_EQ((Lines{"T00", "M30"}), taberuProgram({})) << "the program has no opening lines";
}

TEST(TaberuProgram, AFileWithoutMovesIsStillAProgramAndSaysSo) {
    std::vector<std::string> warnings;
    // The inner lambda captures the file by value, because the list given to make is a temporary
    // that is gone by the time runProgram calls the returned lambda.
    auto make = [](const Lines& file) {
        return [file](ProgramText& program, Job& job) { makeFrom(file, program, job); };
    };
    EXPECT_EQ((Lines{"T01", "T00", "M30"}), testing::runProgram(make({"T01", "%"}), warnings));
    EXPECT_EQ((std::vector<std::string>{"no moves found"}), warnings);
    // The two trailing spaces are the line's last two characters, so they are cut from the Y text,
    // leaving "20000" and a valid move.
    testing::runProgram(make({"T01", "X10000Y20000  "}), warnings);
    // The same warnings vector is reused, so this check expects runProgram to replace its
    // contents, not add to them.
    EXPECT_TRUE(warnings.empty()) << "a file with a move gives no warning";
}

TEST(TaberuProgram, ToolAndMachineLinesAreCopiedOncePerLetter) {
    // M sits at index 0, before the last character, so "M30" is copied once; the program's own
    // closing T00 and M30 follow, giving M30 twice.
    EXPECT_EQ((Lines{"M30", "T00", "M30"}), taberuProgram({"M30"})) << "one M before the last character";
    // In "T1 M6;" the T at 0 and the M at 3 each make one copy of the whole line; the ';' is the
    // last character and is not looked at.
    EXPECT_EQ((Lines{"T1 M6;", "T1 M6;", "G0 Z2", "T00", "M30"}), taberuProgram({"T1 M6;"}))
        << "one copy for T, one for M; a copied tool change leaves the tool anywhere, so it is lifted at the end";
    EXPECT_EQ((Lines{"TT1;", "TT1;", "T00", "M30"}), taberuProgram({"TT1;", "ZT", "M"}))
        << "two T's give two copies; a letter in the last place, or in a line of one character, is never seen";
}

TEST(TaberuProgram, CoordinateLinesBecomeRapidMovesInMillimetres) {
    // X takes "12345" as 12.345 mm; Y takes "6789012" minus its last two characters, "67890", as
    // 67.89 mm. In the second line X 1.4 thousandths rounds to 0.001 and Y's "-500" becomes -0.5.
    EXPECT_EQ((Lines{"G0 Z2", "G0 X12.345 Y67.89", "G0 X0.001 Y-0.5", "T00", "M30"}),
              taberuProgram({"X12345Y6789012", "X1.4Y-500;;"}))
        << "thousandths of a millimetre, rounded to three decimals; Y loses the line's last two characters";
}

// One copied-line case: the file's lines, the whole program they must give, and why, which is
// printed on failure.
struct CopyCase {
    const char* name;
    Lines file;
    Lines program;
    const char* why;
};

// Lets gtest print a failing case by its name instead of dumping both line vectors.
void PrintTo(const CopyCase& c, std::ostream* out) { *out << c.name; }

class TaberuCopies : public ::testing::TestWithParam<CopyCase> {};

// A copied line that holds more than tool and machine codes must come out as a comment, so the
// machine moves only by the rapid moves the program writes itself.
TEST_P(TaberuCopies, MoveOnlyThroughTheProgramsOwnMoves) {
    const CopyCase& c = GetParam();
    EXPECT_EQ(c.program, taberuProgram(c.file)) << c.why;
}

INSTANTIATE_TEST_SUITE_P(
    Lines, TaberuCopies,
    ::testing::Values(
        CopyCase{"CoordinatesInACopiedLine",
                 {"T2X1000Y2000;;"},
                 {"(T2X1000Y2000;;)", "G0 Z2", "G0 X1 Y2", "T00", "M30"},
                 "the copy would move the machine itself: a comment, and the move comes from the safe height"},
        CopyCase{"ZInACopiedLine",
                 {"M48;", "X1000Y2000;;", "T2 Z-1;", "X3000Y2000;;"},
                 {"M48;", "G0 Z2", "G0 X1 Y2", "(T2 Z-1;)", "G0 X3 Y2", "T00", "M30"},
                 "a copied Z would plunge at rapid speed: a comment, and the tool stays at the safe height"},
        CopyCase{"LowerCaseAxis", {"M0 y5;"}, {"(M0 y5;)", "T00", "M30"}, "a controller reads \"y5\" as a move too"},
        CopyCase{"ParenthesesInAComment", {"M3 (G0 Z-1);"}, {"(M3 [G0 Z-1];)", "T00", "M30"},
                 "a comment inside the comment would end it early"},
        CopyCase{"ToolDefinitionStaysAsItIs", {"T01C0.8F200S100;"}, {"T01C0.8F200S100;", "T00", "M30"},
                 "a tool's diameter, feed and speed are the file's own tool codes"},
        CopyCase{"GarbageIsNoCode", {"6MINF"}, {"(6MINF)", "T00", "M30"}, "letters no controller reads as codes"},
        CopyCase{"ManualToolChange",
                 {"X1000Y2000;;", "M06;", "X3000Y2000;;"},
                 {"G0 Z2", "G0 X1 Y2", "M06;", "G0 Z2", "G0 X3 Y2", "T00", "M30"},
                 "after a tool change by hand the height is set again before the next move"}),
    [](const ::testing::TestParamInfo<CopyCase>& info) { return std::string(info.param.name); });

TEST(TaberuProgram, CopiesThatWouldMoveAreNamedInOneWarning) {
    std::vector<std::string> warnings;
    testing::runProgram([](ProgramText& program, Job& job) { makeFrom({"T1 Z-1;", "M48;", "T2 G1;"}, program, job); },
                        warnings);
    // Two of the three lines are turned into comments ("M48;" is copied as it is), yet one warning
    // counts both and names only the first, by its line number counted from 1; "no moves found"
    // follows it.
    EXPECT_EQ((std::vector<std::string>{"Copied as comments: 2 lines that hold more than tool and machine codes; the "
                                        "first is line 1: T1 Z-1;",
                                        "no moves found"}),
              warnings);
}

TEST(TaberuProgram, TheSafeHeightIsTheTypedOne) {
    ProgramText program;
    testing::ScriptedJob job;
    makeTaberuProgram(SourceList(Lines{"X1000Y2000;;"}), "5", program, job);
    // The typed height text goes into the Z word as it was given.
    EXPECT_EQ((Lines{"G0 Z5", "G0 X1 Y2", "T00", "M30"}), testing::programLines(program));
}

TEST(TaberuProgram, YOnePlaceBeforeTheEndHasAnEmptyText) {
    Lines written;
    // In "X1Y2" the Y is at index 2 of four characters; dropping the last two leaves no text after
    // it, while X's "1" converts.
    EXPECT_EQ("'' is not a valid floating point value", failure({"T1;", "X1Y2"}, written))
        << "the X text 1 converts, the empty Y text fails";
    // Only the tool line's copy stands: the failure comes before the move's "G0 Z2" is written,
    // and the closing lines are never added.
    EXPECT_EQ((Lines{"T1;"}), written) << "lines written so far stay; no T00, M30";
}

TEST(TaberuProgram, ALongLineFullOfToolLettersStopsInsteadOfFillingMemory) {
    Lines written;
    // A line of 200000 T's would be copied once for nearly every T, about 40 GB, so the maker
    // stops at its 512 MB limit before writing any of it.
    std::string line(200000, 'T');
    EXPECT_EQ("The router file makes a program larger than 512 MB", failure({"M3;", line}, written))
        << "200000 copies of a 200 kB line would need 40 GB";
    EXPECT_EQ((Lines{"M3;"}), written) << "nothing of the failing line is copied";
}

}  // namespace
}  // namespace tornel::core

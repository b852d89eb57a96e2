// The name a saved file gets, the bytes it holds, the name the save dialog proposes, and what
// counts as an STL surface in the program text.
#include "files/program_file.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace tornel::core {
namespace {

struct NameCase {
    const char* name;
    const char* chosen;
    // The pattern gives an extension only when it is a single "*.ext"; "*.*", an empty pattern or
    // a list separated by ";" add nothing.
    const char* pattern;  // of the file type chosen in the save dialog
    const char* saved;
};

class SavedFileNameTest : public ::testing::TestWithParam<NameCase> {};

TEST_P(SavedFileNameTest, TheChosenFileTypeGivesTheExtension) {
    // savedFileName appends the pattern's extension unless the chosen name already ends in it,
    // compared without regard to case.
    EXPECT_EQ(GetParam().saved, savedFileName(GetParam().chosen, GetParam().pattern))
        << GetParam().chosen << " saved with " << GetParam().pattern;
}

// Only the end of the name counts: "job.tap.txt" still gets ".tap". Another known extension is not
// replaced but kept in front of the new one, as "relief.stl" becomes "relief.stl.tap". A hidden
// name that is exactly ".stl" already ends in the extension and is kept.
INSTANTIATE_TEST_SUITE_P(
    Names, SavedFileNameTest,
    ::testing::Values(NameCase{"ProgramGetsTap", "board", "*.tap", "board.tap"},
                      NameCase{"TapInAnyCaseKept", "board.TAP", "*.tap", "board.TAP"},
                      NameCase{"TapInsideTheNameIsNoExtension", "job.tap.txt", "*.tap", "job.tap.txt.tap"},
                      NameCase{"StlNameUnderTheProgramTypeGetsTap", "relief.stl", "*.tap", "relief.stl.tap"},
                      NameCase{"SurfaceGetsStl", "relief", "*.stl", "relief.stl"},
                      NameCase{"StlInAnyCaseKept", "relief.StL", "*.stl", "relief.StL"},
                      NameCase{"TapNameUnderTheStlTypeGetsStl", "relief.tap", "*.stl", "relief.tap.stl"},
                      NameCase{"HiddenNameThatIsTheExtension", "/home/me/.stl", "*.stl", "/home/me/.stl"},
                      NameCase{"DrawingGetsDxf", "board", "*.dxf", "board.dxf"},
                      NameCase{"AllFilesKeepsTheName", "board.nc", "*.*", "board.nc"},
                      NameCase{"AllFilesAddsNothing", "board", "*.*", "board"},
                      NameCase{"NoPatternAddsNothing", "board", "", "board"},
                      NameCase{"SeveralPatternsAddNothing", "board", "*.tap;*.nc", "board"}),
    [](const ::testing::TestParamInfo<NameCase>& info) { return std::string(info.param.name); });

struct BytesCase {
    const char* name;
    std::string text;  // as the program text holds it
    std::string file;  // as a save writes it
};

// The case's name where a listing of the tests shows the parameter.
void PrintTo(const BytesCase& c, std::ostream* out) { *out << c.name; }

class ProgramFileBytesTest : public ::testing::TestWithParam<BytesCase> {};

TEST_P(ProgramFileBytesTest, EveryLineEndsInCrLf) {
    // With one argument the line end is CR LF. A final break is added only when the last line has
    // bytes, so the empty text stays empty.
    EXPECT_EQ(GetParam().file, programFileBytes(GetParam().text))
        << "a saved program ends every line, the last one too, in CR LF and keeps every other byte";
}

// In BlankLinesKept, CR LF counts as one break and the lone LF as another, so "a\r\n\r\n\nb" has
// three breaks and gains a fourth after "b". OneBlankLine shows an existing final break is not
// doubled. EightBitBytes shows bytes above 0x7F pass through untouched.
INSTANTIATE_TEST_SUITE_P(
    LineEnds, ProgramFileBytesTest,
    ::testing::Values(BytesCase{"Empty", "", ""}, BytesCase{"NoFinalBreak", "G90\r\nM30", "G90\r\nM30\r\n"},
                      BytesCase{"FinalBreak", "G90\r\nM30\r\n", "G90\r\nM30\r\n"},
                      BytesCase{"LfOnly", "G90\nM30\n", "G90\r\nM30\r\n"},
                      BytesCase{"CrOnly", "G90\rM30", "G90\r\nM30\r\n"},
                      BytesCase{"BlankLinesKept", "a\r\n\r\n\nb", "a\r\n\r\n\r\nb\r\n"},
                      BytesCase{"OneBlankLine", "\r\n", "\r\n"},
                      BytesCase{"EightBitBytes", "( \xD1\xE2\xE5\xF0\xEB\xEE )", "( \xD1\xE2\xE5\xF0\xEB\xEE )\r\n"}),
    [](const ::testing::TestParamInfo<BytesCase>& info) { return std::string(info.param.name); });

TEST(ProgramFileBytes, GrblLineEndsAreLfForEveryKindOfBreak) {
    // The second argument is the line end written. "\r\n" followed by "\n" is two breaks, which
    // keeps the blank line before M30.
    EXPECT_EQ("G90\nG0 Z5\n\nM30\n", programFileBytes("G90\r\nG0 Z5\r\n\nM30", "\n"));
    // A lone CR and a CR LF each become one "\n", and the final break is not doubled.
    EXPECT_EQ("a\nb\n", programFileBytes("a\rb\r\n", "\n"));
}

// The pieces a large program is written in may split a CR LF anywhere; every way of cutting the
// text gives the bytes of the whole text rewritten at once.
TEST(LineEndRewriter, GivesTheSameBytesWhereverThePiecesAreCut) {
    // Mixes CR LF, a lone CR and a lone LF, and has a blank line.
    const std::string text = "%\r\nG90\r\n\r\nG0 Z5\rM5\nM30\r\n";
    const std::string whole = "%\nG90\n\nG0 Z5\nM5\nM30\n";
    for (std::size_t cut = 0; cut <= text.size(); ++cut) {
        // Every pair cut ≤ second gives three pieces, some of them empty. Some cuts fall between a
        // CR and its LF, as cut 2 does after "%\r". The rewriter must then treat the LF at the
        // start of the next piece as part of the same break, not as a second one.
        for (std::size_t second = cut; second <= text.size(); ++second) {
            // A fresh rewriter for each pair, since it carries state from one rewrite call to the
            // next.
            LineEndRewriter rewriter("\n");
            std::string written = rewriter.rewrite(std::string_view(text).substr(0, cut));
            written += rewriter.rewrite(std::string_view(text).substr(cut, second - cut));
            written += rewriter.rewrite(std::string_view(text).substr(second));
            // ASSERT stops at the first failing pair, so one fault does not flood the log with
            // every other pair.
            ASSERT_EQ(whole, written) << "cut at " << cut << " and " << second;
        }
    }
}

TEST(LineEndRewriter, KeepsAnUnfinishedLastLineAsItIs) {
    LineEndRewriter rewriter("\n");
    // Unlike programFileBytes, the rewriter adds no break after a last line that has none.
    EXPECT_EQ("G90\nM30", rewriter.rewrite("G90\r\nM30"));
}

struct ProposalCase {
    const char* name;
    const char* opened;
    const char* proposal;
};

// The case's name where a listing of the tests shows the parameter.
void PrintTo(const ProposalCase& c, std::ostream* out) { *out << c.name; }

class SaveProposalTest : public ::testing::TestWithParam<ProposalCase> {};

TEST_P(SaveProposalTest, IsTheOpenedNameWithGcode) {
    // The folder is dropped and "_gcode" is appended after the whole name, extension included.
    EXPECT_EQ(GetParam().proposal, saveProposal(GetParam().opened))
        << "the save dialog proposes the opened file's name, without its folder, with \"_gcode\"";
}

INSTANTIATE_TEST_SUITE_P(Proposals, SaveProposalTest,
                         ::testing::Values(ProposalCase{"Path", "/home/me/boards/main.drl", "main.drl_gcode"},
                                           ProposalCase{"BareName", "main.plt", "main.plt_gcode"},
                                           ProposalCase{"NothingOpened", "", "_gcode"}),
                         [](const ::testing::TestParamInfo<ProposalCase>& info) {
                             return std::string(info.param.name);
                         });

TEST(HoldsStl, OnlyTextThatStartsAsAnAsciiStl) {
    // True only when the text begins with "solid": the same line later in the text does not count,
    // and neither does the empty text.
    EXPECT_TRUE(holdsStl("solid ascii\r\nfacet normal 0 0 0\r\n"));
    EXPECT_FALSE(holdsStl("%\r\nG90\r\n"));
    EXPECT_FALSE(holdsStl("G0 X0\r\nsolid ascii\r\n"));
    EXPECT_FALSE(holdsStl(""));
}

}  // namespace
}  // namespace tornel::core

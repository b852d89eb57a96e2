// Which open command a file goes to when it comes in without one: by its extension where that
// tells, by its first bytes where it does not.
#include "files/file_kind.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>

#include "base/command_error.h"
#include "support/case_names.h"

namespace tornel::core {
namespace {

// Maps each kind to a word so that EXPECT_STREQ prints both kinds readably when they differ.
// Unknown leaves the switch and falls through to the same "unknown" that any unlisted value
// reaches.
const char* kindName(FileKind kind) {
    switch (kind) {
    case FileKind::ExcellonDrill:
        return "drill file";
    case FileKind::HpglPlot:
        return "plot";
    case FileKind::DxfDrawing:
        return "drawing";
    case FileKind::Picture:
        return "picture";
    case FileKind::GcodeProgram:
        return "program";
    case FileKind::Unknown:
        break;
    }
    return "unknown";
}

// Reads the start of a fixture under TORNEL_TEST_DATA with readFileStart's default length. Each
// test therefore sees only the bytes the sniff sees when a file is opened, not the whole file.
std::string fixtureStart(const std::string& path) { return readFileStart(std::string(TORNEL_TEST_DATA) + "/" + path); }

// The fixtures are written as the board and drawing programs write them: each is known by its
// content alone, whatever its name.
struct FixtureCase {
    // Relative to TORNEL_TEST_DATA; the extension in it plays no part, because only the content is
    // passed to the sniff.
    const char* path;
    // The kind the content alone must give.
    FileKind kind;
};

class FixtureKindTest : public ::testing::TestWithParam<FixtureCase> {};

// Only fileKindByContent is called, so a fixture passes just when its first bytes tell its kind.
// This is what the streamed message means by a file renamed to .txt.
TEST_P(FixtureKindTest, IsKnownByItsContent) {
    EXPECT_STREQ(kindName(GetParam().kind), kindName(fileKindByContent(fixtureStart(GetParam().path))))
        << GetParam().path << " renamed to .txt must still open in its own command";
}

INSTANTIATE_TEST_SUITE_P(Fixtures, FixtureKindTest,
                         ::testing::Values(FixtureCase{"drill/dialects/altium_inch_tz.drl", FileKind::ExcellonDrill},
                                           FixtureCase{"drill/dialects/diptrace.drl", FileKind::ExcellonDrill},
                                           FixtureCase{"drill/dialects/eagle_m72.drl", FileKind::ExcellonDrill},
                                           FixtureCase{"drill/dialects/fritzing.drl", FileKind::ExcellonDrill},
                                           FixtureCase{"drill/dialects/kicad_mm_decimal.drl", FileKind::ExcellonDrill},
                                           FixtureCase{"drill/dialects/orcad_no_header.drl", FileKind::ExcellonDrill},
                                           FixtureCase{"drill/dialects/pcb_rnd_decimil.drl", FileKind::ExcellonDrill},
                                           FixtureCase{"drill/worked_example.drl", FileKind::ExcellonDrill},
                                           FixtureCase{"plot/gnuplot_style.plt", FileKind::HpglPlot},
                                           FixtureCase{"plot/board_style.hpgl", FileKind::HpglPlot},
                                           FixtureCase{"plot/inkscape_style.plt", FileKind::HpglPlot},
                                           FixtureCase{"plot/plotutils_style.hpgl", FileKind::HpglPlot},
                                           FixtureCase{"cli/corel_worked_example.plt", FileKind::HpglPlot},
                                           FixtureCase{"cli/sprint_drawing_example.plt", FileKind::HpglPlot},
                                           FixtureCase{"dxf/board_outline_r2000.dxf", FileKind::DxfDrawing},
                                           FixtureCase{"dxf/kicad_inches.dxf", FileKind::DxfDrawing},
                                           FixtureCase{"dxf/blocks_r12.dxf", FileKind::DxfDrawing},
                                           FixtureCase{"picture/rgb24.bmp", FileKind::Picture},
                                           FixtureCase{"picture/rle8.bmp", FileKind::Picture},
                                           FixtureCase{"picture/grey.png", FileKind::Picture},
                                           FixtureCase{"drill/worked_example.tap", FileKind::GcodeProgram},
                                           FixtureCase{"cli/view_cut.tap", FileKind::GcodeProgram}),
                         [](const auto& info) { return testing::caseName(info.index, info.param.path); });

// Short texts for what the fixtures do not show: the tells that separate near kinds.
struct ContentCase {
    // Becomes the test's name through the lambda at the end of the instantiation, so it must be
    // unique and a valid test name.
    const char* name;
    // A string_view, so a literal holding a NUL byte needs the sv suffix, as the Jpeg and Archive
    // cases use. Without it the view would be built from a C string and would end at the first
    // NUL.
    std::string_view bytes;
    FileKind kind;
};

class ContentKindTest : public ::testing::TestWithParam<ContentCase> {};

TEST_P(ContentKindTest, FirstBytesTellTheKind) {
    // The name is streamed on failure because the bytes may be binary and would not print
    // usefully.
    EXPECT_STREQ(kindName(GetParam().kind), kindName(fileKindByContent(GetParam().bytes))) << GetParam().name;
}

using namespace std::string_view_literals;
// The program cases show a "%" line, leading comments, an O number and a "T1 M6" tool change; the
// drill cases show M48 after comments, a tool with its diameter and bare holes under T01. The
// escape in PlotAfterResetEscape is split into two literals because "\x1bE" would read E as one
// more hex digit of the escape. The Unknown cases guard against near misses: an English word
// starting like a plot instruction, text starting "BM", an archive signature, and empty or blank
// input.
INSTANTIATE_TEST_SUITE_P(
    Contents, ContentKindTest,
    ::testing::Values(
        ContentCase{"ProgramWithLineNumbers", "%\r\nN10 G90 G21\r\nN20 G0 Z5\r\n", FileKind::GcodeProgram},
        ContentCase{"ProgramOpeningWithComments", "(made by a CAM program)\n; job 12\nG17 G21\nM3 S1000\n",
                    FileKind::GcodeProgram},
        ContentCase{"ProgramNumber", "O1000\nG0 X0 Y0\n", FileKind::GcodeProgram},
        // Tool changes in a program are "T1 M6", never a tool with its diameter.
        ContentCase{"ProgramWithToolChange", "G90\nT1 M6\nG0 X1.5 Y2\n", FileKind::GcodeProgram},
        ContentCase{"DrillHeaderAfterComments", "; drill file\n;\nM48\nMETRIC\nT1C0.8\n%\n", FileKind::ExcellonDrill},
        ContentCase{"DrillToolsWithoutHeader", "%\nT1C0.0315\nX0Y0\n", FileKind::ExcellonDrill},
        ContentCase{"DrillHolesOnly", "T01\nX10000Y20000\nX15500Y20000\nM30\n", FileKind::ExcellonDrill},
        ContentCase{"LowerCasePlot", "in;sp1;pu0,0;pd100,0;", FileKind::HpglPlot},
        ContentCase{"PlotAfterResetEscape",
                    "\x1b"
                    "E\x1b%0BIN;SP1;",
                    FileKind::HpglPlot},
        ContentCase{"DxfWithComment", "999\ndxfrw 0.6.3\n  0\nSECTION\n", FileKind::DxfDrawing},
        ContentCase{"DxfIndentedCodes", "  0\r\nSECTION\r\n  2\r\nHEADER\r\n", FileKind::DxfDrawing},
        ContentCase{"Jpeg", "\xFF\xD8\xFF\xE0\0\x10JFIF"sv, FileKind::Picture},
        ContentCase{"PortableGreyMap", "P5\n4 4\n255\n", FileKind::Picture},
        // Text whose first word begins with a plot instruction's letters is no plot.
        ContentCase{"EnglishText", "Include the drill file.\nPlease read me.\n", FileKind::Unknown},
        ContentCase{"BmTextIsNoBitmap", "BM is a text here\n", FileKind::Unknown},
        ContentCase{"Archive", "PK\x03\x04\x14\0\0\0"sv, FileKind::Unknown},
        ContentCase{"Empty", "", FileKind::Unknown}, ContentCase{"BlankLines", "\r\n\r\n  \n", FileKind::Unknown}),
    [](const auto& info) { return std::string(info.param.name); });

// The sniff may cut a file anywhere, in an escape sequence or a DXF group: every cut of every
// fixture is read without running past its end, and one at a line's end never takes a file for
// another kind (a cut inside a word may: "M4" of "M48" is a program's word).
TEST(CutFileKindTest, AnyCutOfAFileIsReadSafely) {
    // One fixture of each kind, including a binary bitmap, so cuts land inside escape sequences,
    // DXF group pairs and binary headers.
    for (const char* path : {"plot/gnuplot_style.plt", "plot/board_style.hpgl", "drill/dialects/eagle_m72.drl",
                             "dxf/kicad_inches.dxf", "picture/rgb24.bmp", "cli/view_cut.tap"}) {
        const std::string start = fixtureStart(path);
        // The kind of the uncut start, against which every cut at a line's end is checked.
        const FileKind whole = fileKindByContent(start);
        // Runs from 0 to min(size, 200) inclusive, so both the empty view and, for a start of 200
        // bytes or fewer, the whole start are read. For example, a start of 150 bytes gives 151
        // cuts.
        for (std::size_t cut = 0; cut <= std::min<std::size_t>(start.size(), 200); ++cut) {
            const std::string_view part = std::string_view(start).substr(0, cut);
            // Starts as Unknown so that, if the call throws, the check below still has a defined
            // value and the throw is reported by EXPECT_NO_THROW alone.
            FileKind kind = FileKind::Unknown;
            EXPECT_NO_THROW(kind = fileKindByContent(part)) << path << " cut after " << cut << " bytes";
            // cut > 0 keeps back() off an empty view. Cuts that end elsewhere are only required
            // not to throw, since a shortened word may read as another kind.
            if (cut > 0 && part.back() == '\n')
                EXPECT_TRUE(kind == whole || kind == FileKind::Unknown) << path << " cut after " << cut << " bytes";
        }
    }
}

struct NameCase {
    const char* name;
    const char* content;
    FileKind kind;
};

class FileNameKindTest : public ::testing::TestWithParam<NameCase> {};

// fileKindOf gets the name and the content together: the extension decides where it names one
// kind, and the content decides otherwise.
TEST_P(FileNameKindTest, ExtensionDecidesWhereItTells) {
    EXPECT_STREQ(kindName(GetParam().kind), kindName(fileKindOf(GetParam().name, GetParam().content)))
        << GetParam().name;
}

// Extensions are compared without regard to case (.DRL, .Png) and win over contradicting content.
// A dot inside a folder name ("me.v2") gives no extension, so README falls to its content. A name
// that is only ".dxf" is treated as having no extension, so its content decides.
INSTANTIATE_TEST_SUITE_P(
    Names, FileNameKindTest,
    ::testing::Values(NameCase{"/boards/main.DRL", "G0 X1\n", FileKind::ExcellonDrill},
                      NameCase{"board.plt", "", FileKind::HpglPlot}, NameCase{"part.dxf", "", FileKind::DxfDrawing},
                      NameCase{"logo.Png", "", FileKind::Picture}, NameCase{"job.ngc", "", FileKind::GcodeProgram},
                      // .tap, .nc and .txt hold drill files as often as programs: the content decides.
                      NameCase{"drills.tap", "M48\nT1C0.8\n%\nT1\nX1000Y1000\nM30\n", FileKind::ExcellonDrill},
                      NameCase{"job.tap", "G90\nG0 Z2\n", FileKind::GcodeProgram},
                      NameCase{"board.nc", "IN;SP1;PU0,0;", FileKind::HpglPlot},
                      NameCase{"notes.txt", "shopping list\n", FileKind::Unknown},
                      NameCase{"/home/me.v2/README", "G0 X0\n", FileKind::GcodeProgram},
                      NameCase{".dxf", "G0 X0\n", FileKind::GcodeProgram}),
    [](const auto& info) { return testing::caseName(info.index, info.param.name); });

TEST(ReadFileStartTest, ReadsNoMoreThanAskedAndAllOfAShortFile) {
    // Only the first 8 bytes are compared; the CR LF in them shows the bytes come back raw, with
    // line ends untouched.
    EXPECT_EQ("M48\r\nT01", fixtureStart("drill/worked_example.drl").substr(0, 8));
    // An explicit length of 3 gives exactly three bytes, even though the file is longer.
    EXPECT_EQ("M48", readFileStart(std::string(TORNEL_TEST_DATA) + "/drill/worked_example.drl", 3));
    std::ifstream whole(std::string(TORNEL_TEST_DATA) + "/cli/view_cut.tap", std::ios::binary);
    // The whole file, read independently in binary mode, is what readFileStart must return when
    // the file is short.
    const std::string bytes((std::istreambuf_iterator<char>(whole)), std::istreambuf_iterator<char>());
    // An assertion, so if the fixture ever grows past the sniff length the test stops instead of
    // comparing a shortened read.
    ASSERT_LT(bytes.size(), kFileKindSniffBytes);
    EXPECT_EQ(bytes, fixtureStart("cli/view_cut.tap")) << "a file shorter than the sniff is read whole";
}

TEST(ReadFileStartTest, MissingFileNamesThePath) {
    try {
        readFileStart("/nonexistent/board.drl");
        FAIL() << "a missing file must be refused";
    } catch (const CommandError& error) {
        // The message is the quoted path followed by the system's error text.
        EXPECT_EQ("Cannot open file \"/nonexistent/board.drl\". No such file or directory", error.message());
    }
}

}  // namespace
}  // namespace tornel::core

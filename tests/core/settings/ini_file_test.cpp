// INI reading and writing: value forms, defaults, matching, and writes that keep the file.
#include "settings/ini_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

#include "base/command_error.h"
#include "support/case_names.h"

namespace tornel::core {
namespace {

namespace fs = std::filesystem;

// Tests IniFile against real files in a temporary folder that is separate for each test. A value
// written as text is read back as a string, an integer or a boolean, and each lookup falls back to
// the caller's default. Writes rewrite the file but keep its other lines. The fixture gives each
// test an empty folder named after it, builds paths inside that folder, and writes and reads whole
// files as raw bytes, so CR LF and non-ASCII text are compared exactly. One table of stored values
// drives the parameterized integer and boolean cases.
class IniFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The test's own name keeps the folders of different tests apart, so one test's leftovers
        // are never seen by another.
        folder_ = fs::path(::testing::TempDir()) /
                  ("ini_file_test_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // Removing first clears whatever an interrupted earlier run left, so every test starts
        // from an empty folder. The refused-write test counts this folder's entries and depends on
        // that.
        fs::remove_all(folder_);
        fs::create_directories(folder_);
    }
    void TearDown() override { fs::remove_all(folder_); }

    std::string pathOf(const std::string& name) const { return (folder_ / name).string(); }

    static void putText(const std::string& path, const std::string& text) {
        // Binary mode stops the stream from translating line ends, so the bytes on disk are
        // exactly the given text, CR LF included.
        std::ofstream(path, std::ios::binary) << text;
    }
    static std::string textOf(const std::string& path) {
        std::ifstream file(path, std::ios::binary);
        // Reads the whole file byte for byte. A missing file gives an empty string, because the
        // stream fails to open and the iterator starts at its end.
        return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    }

    fs::path folder_;
};

// A stored value and the integer it reads as; nothing means "no whole number, the default".
struct IntegerCase {
    std::string stored;
    // Left empty where the stored text is not a whole number that fits an int, so the read must
    // return its default.
    std::optional<int> expected;
};

// The stored text, where a listing of the tests shows the parameter.
void PrintTo(const IntegerCase& c, std::ostream* out) { *out << '"' << c.stored << '"'; }

class IniIntegerTest : public IniFileTest, public ::testing::WithParamInterface<IntegerCase> {};

TEST_P(IniIntegerTest, ReadsIntegerAndBoolean) {
    const IntegerCase& c = GetParam();
    std::string path = pathOf("values.ini");
    putText(path, "[S]\r\nv=" + c.stored + "\r\n");
    IniFile ini(path);

    // No case stores 77, so an unparsed value shows up as 77 here. For example, "12abc" expects 77
    // and "0x1F" expects 31.
    EXPECT_EQ(c.expected.value_or(77), ini.readInteger("S", "v", 77)) << "stored '" << c.stored << "'";
    // Booleans are read as integers: any whole number but 0 is true, anything else the default.
    bool numberTrue = c.expected.has_value() && *c.expected != 0;
    // Reading once with each default separates the two outcomes. A parsed number gives the same
    // boolean either way, while an unparsed text gives back whichever default was passed.
    EXPECT_EQ(c.expected ? numberTrue : true, ini.readBool("S", "v", true)) << c.stored;
    EXPECT_EQ(c.expected ? numberTrue : false, ini.readBool("S", "v", false)) << c.stored;
}

// The table covers signs, surrounding blanks, hex with either case of x, and the int limits.
// "2147483647" fits and "2147483648" does not. Hex "0xFFFFFFFF" reads as the 32-bit pattern -1,
// and "0x100000000", beyond 32 bits, falls back to the default. The last argument passes each
// case's index and stored text to caseName to name the case.
INSTANTIATE_TEST_SUITE_P(
    ValueForms, IniIntegerTest,
    ::testing::Values(IntegerCase{"42", 42}, IntegerCase{"-7", -7}, IntegerCase{"+5", 5}, IntegerCase{"0", 0},
                      IntegerCase{"2", 2}, IntegerCase{"  12  ", 12}, IntegerCase{"0x1F", 31}, IntegerCase{"0X10", 16},
                      IntegerCase{"0x0", 0}, IntegerCase{"0xFFFFFFFF", -1}, IntegerCase{"2147483647", 2147483647},
                      IntegerCase{"-2147483648", -2147483647 - 1}, IntegerCase{"2147483648", std::nullopt},
                      IntegerCase{"0x100000000", std::nullopt}, IntegerCase{"abc", std::nullopt},
                      IntegerCase{"12abc", std::nullopt}, IntegerCase{"", std::nullopt},
                      IntegerCase{"0x", std::nullopt}, IntegerCase{"0xG", std::nullopt}, IntegerCase{"-", std::nullopt},
                      IntegerCase{"1.5", std::nullopt}, IntegerCase{"1 2", std::nullopt}),
    [](const ::testing::TestParamInfo<IntegerCase>& info) { return testing::caseName(info.index, info.param.stored); });

TEST_F(IniFileTest, MatchesNamesIgnoringCaseAndTrimsBlanks) {
    std::string path = pathOf("case.ini");
    // The bracketed section name carries blanks that the lookup must trim, and the key line has
    // blanks and a tab around its value. "Left", with no '=', is the bare line that the second
    // check relies on.
    putText(path, "Top=1\n[other]\nTop=2\n[ mainform ]\n  TOP  =  a  b \t\nLeft\n");
    IniFile ini(path);
    EXPECT_EQ("a  b", ini.readString("MainForm", "Top", "d"))
        << "names match in any case, blanks around the value go, blanks inside stay";
    EXPECT_EQ("d", ini.readString("MainForm", "Left", "d")) << "a line without '=' is no key";
    EXPECT_EQ("2", ini.readString("Other", "top", "d")) << "each section holds its own keys";
}

TEST_F(IniFileTest, MissingFileSectionOrKeyGivesDefault) {
    std::string path = pathOf("some.ini");
    IniFile missing(path);
    EXPECT_EQ("def", missing.readString("MainForm", "Feed", "def")) << "no file is no error";
    EXPECT_EQ(5, missing.readInteger("MainForm", "Top", 5));

    putText(path, "[MainForm]\r\nFeed=500\r\n[Other]\r\nTop=9\r\n");
    IniFile ini(path);
    EXPECT_EQ(5, ini.readInteger("MainForm", "Top", 5)) << "a key of a later section must not be found in MainForm";
    EXPECT_EQ(5, ini.readInteger("Missing", "Top", 5));

    // The fixture's folder exists, so this opens a directory under an INI name. Reading must fall
    // back as it does for a missing file instead of failing.
    IniFile folder(folder_.string());
    EXPECT_EQ("def", folder.readString("MainForm", "Feed", "def")) << "a folder reads as no file";
}

TEST_F(IniFileTest, WritesAndReadsBackEachKind) {
    std::string path = pathOf("round.ini");
    IniFile ini(path);
    // The text holds backslashes and Cyrillic UTF-8 bytes, which the byte comparison below would
    // catch if they were escaped or re-encoded.
    ini.writeString("A", "text", "C:\\Lang\\Русский.lng");
    ini.writeInteger("A", "number", -15);
    ini.writeBool("B", "yes", true);
    ini.writeBool("B", "no", false);

    EXPECT_EQ("C:\\Lang\\Русский.lng", ini.readString("A", "text", ""))
        << "text is stored byte for byte, without escapes";
    EXPECT_EQ(-15, ini.readInteger("A", "number", 0));
    EXPECT_TRUE(ini.readBool("B", "yes", false));
    EXPECT_FALSE(ini.readBool("B", "no", true));
    // Writing into a missing file creates it. Sections appear in the order of their first write
    // and keys in write order inside each. CR LF is expected even though the test never supplies a
    // line end.
    EXPECT_EQ("[A]\r\ntext=C:\\Lang\\Русский.lng\r\nnumber=-15\r\n[B]\r\nyes=1\r\nno=0\r\n", textOf(path))
        << "plain key=value lines with CR LF, booleans as 1 and 0";
}

TEST_F(IniFileTest, WritingKeepsEveryOtherLine) {
    std::string path = pathOf("kept.ini");
    // The input mixes LF and CR LF line ends and has a blank line. It has a second section whose
    // name differs from the first only in case, and a last line without a line end. The rewrite
    // must keep each of these.
    putText(path,
            "; settings by hand\r\n"
            "[MainForm]\r\n"
            "Top = 10\r\n"
            "Extra=keep me\n"
            "\r\n"
            "[Unknown]\r\n"
            "Top=3\r\n"
            "[mainform]\r\n"
            "Feed=second section of the same name\r\n"
            "[Last]\r\n"
            "x=1");
    IniFile ini(path);
    // Top already exists in the first MainForm with blanks around '='. The expected output shows
    // that line rewritten as Top=300, with the blanks gone.
    ini.writeInteger("MainForm", "Top", 300);
    // Feed exists only in the second, lowercase mainform, yet the write lands in the first
    // MainForm. The untouched second section in the expected text shows that only the first
    // section of a name takes writes.
    ini.writeString("MainForm", "Feed", "800");
    // x=1 has no line end, so appending y=2 to [Last] must also give x=1 the CR LF seen in the
    // expected text.
    ini.writeString("Last", "y", "2");
    ini.writeString("New", "z", "3");

    EXPECT_EQ(
        "; settings by hand\r\n"
        "[MainForm]\r\n"
        "Top=300\r\n"
        "Extra=keep me\n"
        "Feed=800\r\n"
        "\r\n"
        "[Unknown]\r\n"
        "Top=3\r\n"
        "[mainform]\r\n"
        "Feed=second section of the same name\r\n"
        "[Last]\r\n"
        "x=1\r\n"
        "y=2\r\n"
        "[New]\r\n"
        "z=3\r\n",
        textOf(path))
        << "a value is replaced in place, a new key ends its section before the blank line, "
           "a new section ends the file; comments, other sections and line ends stay";
}

TEST_F(IniFileTest, RefusedWriteNamesTheFileAndLeavesNothingBehind) {
    // The folder is never created, so making the file inside it fails, and the error text ends
    // with that failure's reason.
    std::string inMissingFolder = pathOf("no such folder/prog.ini");
    IniFile ini(inMissingFolder);
    try {
        ini.writeInteger("MainForm", "Top", 1);
        FAIL() << "a file in a missing folder cannot be written";
    } catch (const CommandError& error) {
        EXPECT_EQ("Unable to write to " + inMissingFolder + ": No such file or directory", std::string(error.what()))
            << "the error box names the full path of the file and why it cannot be written";
    }

    // Refused for root too, unlike a file without write permission.
    std::string folderPath = pathOf("folder.ini");
    // The folder takes the INI's own name. It is the only entry in the fixture's folder, since the
    // missing-folder path above was never created.
    fs::create_directory(folderPath);
    IniFile folderAsFile(folderPath);
    EXPECT_THROW(folderAsFile.writeString("MainForm", "Feed", "1"), CommandError)
        << "a folder cannot be replaced by an INI file";
    EXPECT_TRUE(fs::is_directory(folderPath));
    // Only the folder made above may remain. A temporary file written beside the target and left
    // behind would make this count 2.
    std::size_t entries = std::distance(fs::directory_iterator(folder_), fs::directory_iterator());
    EXPECT_EQ(1u, entries) << "a failed write leaves no temporary file beside the target";
}

}  // namespace
}  // namespace tornel::core

// Language files: what a window gets from a file, whatever the file holds, and the two files
// the program ships.
#include "lang/language_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>

#include "base/cp1251.h"
#include "lang/language_table.h"
#include "lang/language_texts.h"
#include "settings/ini_file.h"

namespace tornel::core {
namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;

// Gives each test its own folder under the test temp directory, emptied before and after the test,
// so every test reads only what it wrote itself.
class LanguageFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = fs::path(::testing::TempDir()) / ("language_file_test_" + testName());
        // This clears what an earlier run left behind when it stopped before TearDown, so stale
        // files cannot change what a test reads.
        fs::remove_all(folder_);
        fs::create_directories(folder_);
    }
    void TearDown() override { fs::remove_all(folder_); }

    static std::string testName() {
        std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::replace(name.begin(), name.end(), '/', '_');
        return name;
    }
    // Always writes the same file name, so a second write in one test replaces the first. Binary
    // mode keeps CR, LF and NUL bytes exactly as given. The temporary stream is closed at the end
    // of the statement, so the bytes are on disk before the path is returned.
    std::string write(const std::string& bytes) const {
        std::string path = (folder_ / "Test.lng").string();
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }

    fs::path folder_;
};

// A file's bytes and the text it gives the caption key "Lang".
struct FileCase {
    // Used only to name the test instance, through the lambda at the instantiation below.
    const char* name;
    std::string bytes;
    std::string expected;
};

// Combines the temp-folder fixture with a FileCase parameter, so each case writes its bytes with
// write().
class LanguageFileCaseTest : public LanguageFileTest, public ::testing::WithParamInterface<FileCase> {};

TEST_P(LanguageFileCaseTest, GivesTheFilesTextOrTheDefault) {
    LanguageFile file(write(GetParam().bytes));
    // The default is a text that no case stores. Getting it back therefore means the key was not
    // found. EmptyValueIsAText expects "", which shows a present but empty value is not replaced
    // by the default.
    EXPECT_EQ(GetParam().expected, file.text("Lang", "No file loaded !"));
}

// Utf8Converted and Utf8WithMarkConverted expect these same bytes, so a caller gets code-page text
// whatever encoding the file used.
const std::string kCyrillic = "\xD0\xF3\xF1\xF1\xEA\xE8\xE9";  // "Русский" in Windows-1251

// The cases with NUL bytes use the s suffix. Without it, std::string would be built from a C
// string and stop at the first NUL, so the file would never see the bytes after it.
INSTANTIATE_TEST_SUITE_P(
    Files, LanguageFileCaseTest,
    ::testing::Values(
        FileCase{"OnlyTheLangSection", "[Other]\r\nLang=Other\r\n[Lang]\r\nLang=Deutsch\r\n[Next]\r\nLang=Next\r\n",
                 "Deutsch"},
        FileCase{"NoSection", "Lang=Deutsch\r\n", "No file loaded !"},
        FileCase{"OtherSectionOnly", "[Language]\r\nLang=Deutsch\r\n", "No file loaded !"},
        FileCase{"KeyAndSectionIgnoringCase", "[LANG]\r\n  lang = Deutsch  \r\n", "Deutsch"},
        FileCase{"FirstOfDuplicateKeys", "[Lang]\r\nLang=First\r\nLang=Second\r\n", "First"},
        FileCase{"SecondSectionOfTheNameIgnored", "[Lang]\r\nFile=F\r\n[X]\r\n[Lang]\r\nLang=Late\r\n",
                 "No file loaded !"},
        FileCase{"EmptyValueIsAText", "[Lang]\r\nLang=\r\n", ""},
        FileCase{"LineEndsOfAnyKind", "[Lang]\nFile=F\rLang=Deutsch\n", "Deutsch"},
        FileCase{"Windows1251Kept", "[Lang]\r\nLang=" + kCyrillic + "\r\n", kCyrillic},
        FileCase{"Utf8Converted", "[Lang]\r\nLang=\xD0\xA0\xD1\x83\xD1\x81\xD1\x81\xD0\xBA\xD0\xB8\xD0\xB9\r\n",
                 kCyrillic},
        FileCase{"Utf8WithMarkConverted",
                 "\xEF\xBB\xBF[Lang]\r\nLang=\xD0\xA0\xD1\x83\xD1\x81\xD1\x81\xD0\xBA\xD0\xB8\xD0\xB9\r\n", kCyrillic},
        FileCase{"Utf8OutsideTheCodePageBecomesQuestionMarks", "[Lang]\r\nLang=\xE4\xB8\xAD\xE6\x96\x87\r\n", "??"},
        FileCase{"NulByteEndsTheText", "[Lang]\r\nLang=Deu\0tsch\r\n"s, "Deu"},
        FileCase{"NulBytesAroundTheSection", "\0\0\r\n[Lang]\r\n\0=x\r\nLang=Deutsch\r\n"s, "Deutsch"},
        FileCase{"BinaryBytes", "\x89PNG\r\n\x1a\n\0\0\0\rIHDR\xff\xfe"s, "No file loaded !"}),
    [](const ::testing::TestParamInfo<FileCase>& info) { return std::string(info.param.name); });

// Construction must finish for text() to be reached, so a missing file, an empty path and a folder
// all give a usable object that answers with the default.
TEST_F(LanguageFileTest, MissingFileOrFolderGivesDefaults) {
    EXPECT_EQ("Open", LanguageFile((folder_ / "Lang/English.lng").string()).text("Open", "Open"));
    EXPECT_EQ("Open", LanguageFile("").text("Open", "Open"));
    EXPECT_EQ("Open", LanguageFile(folder_.string()).text("Open", "Open")) << "a folder is no language file";
}

// The value of 3000 bytes is cut to its first 2047. The value of exactly 2047 bytes comes back
// whole. The second value is still found, so the cut does not swallow the following line.
TEST_F(LanguageFileTest, LongTextsAreCutAt2047) {
    const std::string value(3000, 'x');
    LanguageFile file(write("[Lang]\r\nLang=" + value + "\r\nFile=" + std::string(2047, 'y') + "\r\n"));
    EXPECT_EQ(std::string(2047, 'x'), file.text("Lang", ""));
    EXPECT_EQ(std::string(2047, 'y'), file.text("File", "")) << "a text of exactly the limit stays whole";
}

TEST_F(LanguageFileTest, TenMegabyteLineIsReadAndCut) {
    // 10 << 20 is 10,485,760 bytes of 'z' on a single line.
    std::string bytes = "[Lang]\r\nFile=" + std::string(10 << 20, 'z') + "\r\nLang=Deutsch\r\n";
    LanguageFile file(write(bytes));
    EXPECT_EQ(std::string(2047, 'z'), file.text("File", ""));
    EXPECT_EQ("Deutsch", file.text("Lang", "")) << "the keys after the long line are still read";
}

TEST_F(LanguageFileTest, AFileFarLargerThanAnyLanguageFileGivesDefaults) {
    const std::string path = write("[Lang]\r\nLang=Deutsch\r\n");
    // 65u << 20 is 68,157,440 bytes. The file still begins with a valid [Lang] section, so only
    // its size can explain why the default comes back.
    fs::resize_file(path, 65u << 20);  // sparse: nothing is written to the disk
    EXPECT_EQ("No file loaded !", LanguageFile(path).text("Lang", "No file loaded !"));
}

// LanguageTexts is built from the file. Rows whose key the file lacks are compared with their
// default converted to Windows-1251, because the texts are kept in the code page.
TEST_F(LanguageFileTest, EveryRowOfTheTableGetsItsKeysText) {
    const LanguageTexts texts{LanguageFile(write("[Lang]\r\nOpen=Open file\r\nLang=Deutsch\r\n"))};
    const auto table = mainWindowLanguageTable();
    for (std::size_t i = 0; i < table.size(); ++i) {
        const std::string expected = table[i].key == "Open"   ? "Open file"
                                     : table[i].key == "Lang" ? "Deutsch"
                                                              : utf8ToCp1251(table[i].defaultText);
        EXPECT_EQ(expected, texts.text(table[i].key)) << "row " << i << " (" << table[i].key << ")";
    }
    // Six rows share the key Open, so the file's single Open entry changes all six of them at
    // once.
    EXPECT_EQ(6, std::count_if(table.begin(), table.end(), [](const auto& row) { return row.key == "Open"; }))
        << "the six open items each read Open";
}

// Every key keeps a text for the commands, its default without a file and the file's where it
// has one; a key that stands in several rows has one default, or a window would show two texts.
TEST_F(LanguageFileTest, EveryKeyKeepsItsTextForTheCommands) {
    // A default-constructed LanguageTexts holds only the tables' defaults.
    const LanguageTexts defaults;
    // Records the first default seen for each key. emplace leaves an existing entry in place, so a
    // later row with a different default fails the check at 175.
    std::map<std::string_view, std::string_view> firstDefault;
    for (auto table : languageTables())
        for (const LanguageTableRow& row : table) {
            EXPECT_EQ(utf8ToCp1251(row.defaultText), defaults.text(row.key)) << row.key;
            EXPECT_EQ(std::string_view::npos, row.defaultText.find_first_of("\r\n"))
                << row.key << ": a language file's text ends at its line, so no text may hold a line break";
            // When the key is already present, emplace returns the existing element, with added
            // false.
            const auto [first, added] = firstDefault.emplace(row.key, row.defaultText);
            EXPECT_EQ(first->second, row.defaultText) << row.key << " has two defaults";
        }
    EXPECT_EQ("You really want to quit?", defaults.text("Exit_Confirm"));
    // An unknown key gives an empty text, not an error.
    EXPECT_EQ("", defaults.text("No_Such_Key"));

    const LanguageTexts read{LanguageFile(write("[Lang]\r\nExit_Confirm=Wirklich beenden?\r\n"))};
    EXPECT_EQ("Wirklich beenden?", read.text("Exit_Confirm"));
    EXPECT_EQ("Open", read.text("Open")) << "a key the file leaves out keeps its default";
}

struct PathCase {
    const char* name;
    std::string executableDir;
    std::string expected;
};

class DefaultLangFileTest : public ::testing::TestWithParam<PathCase> {};

TEST_P(DefaultLangFileTest, IsLangEnglishBesideTheExecutable) {
    // The Plain and EndingInSlash cases give the same result, so a trailing slash is not doubled.
    // Root gives "/Lang/English.lng".
    EXPECT_EQ(GetParam().expected, defaultLangFileName(GetParam().executableDir));
}

INSTANTIATE_TEST_SUITE_P(Folders, DefaultLangFileTest,
                         ::testing::Values(PathCase{"Plain", "/opt/tornel", "/opt/tornel/Lang/English.lng"},
                                           PathCase{"EndingInSlash", "/opt/tornel/", "/opt/tornel/Lang/English.lng"},
                                           PathCase{"Root", "/", "/Lang/English.lng"}),
                         [](const ::testing::TestParamInfo<PathCase>& info) { return std::string(info.param.name); });

// A relative guide name is first joined to the language file's folder, then to the shipped
// folder's Lang. In the second call both joins give /opt/tornel/Lang/help/English.html, so the
// result holds it once. An absolute name stands alone, and an empty name gives no paths.
TEST(HelpGuidePaths, BesideTheLanguageFileThenTheShippedFolder) {
    EXPECT_EQ((std::vector<std::string>{"/home/me/help/Deutsch.html", "/opt/tornel/Lang/help/Deutsch.html"}),
              helpGuidePaths("help/Deutsch.html", "/home/me/Deutsch.lng", "/opt/tornel"));
    EXPECT_EQ((std::vector<std::string>{"/opt/tornel/Lang/help/English.html"}),
              helpGuidePaths("help/English.html", "/opt/tornel/Lang/English.lng", "/opt/tornel/"))
        << "the shipped folder is tried once";
    EXPECT_EQ((std::vector<std::string>{"/usr/share/doc/guide.html"}),
              helpGuidePaths("/usr/share/doc/guide.html", "/home/me/Deutsch.lng", "/opt/tornel"));
    EXPECT_TRUE(helpGuidePaths("", "/home/me/Deutsch.lng", "/opt/tornel").empty());
}

// Where the shipped Lang folder is looked for: beside the executable first, as a build and an
// unpacked copy have it, then in the installed share folder.
struct ShippedFolderCase {
    const char* name;
    // Whether the test creates bin/Lang.
    bool langBesideExecutable;
    // Whether the test creates share/tornel/Lang.
    bool langInShare;
    bool shareIsBesideTheProgram;  // false: the installed share folder is the one chosen
};

class ShippedFilesFolderTest : public LanguageFileTest, public ::testing::WithParamInterface<ShippedFolderCase> {};

TEST_P(ShippedFilesFolderTest, PrefersTheExecutablesFolder) {
    const ShippedFolderCase& c = GetParam();
    // Both folders are always created, so the only thing that differs between cases is where a
    // Lang folder exists.
    const fs::path bin = folder_ / "bin";
    const fs::path share = folder_ / "share" / "tornel";
    fs::create_directories(bin);
    fs::create_directories(share);
    if (c.langBesideExecutable) fs::create_directories(bin / "Lang");
    if (c.langInShare) fs::create_directories(share / "Lang");
    // share is expected only in InstalledShare, where Lang exists in share alone. Having Lang
    // beside the executable, or having Lang nowhere, both give bin.
    EXPECT_EQ(c.shareIsBesideTheProgram ? bin.string() : share.string(),
              shippedFilesFolder(bin.string(), share.string()));
}

INSTANTIATE_TEST_SUITE_P(Installs, ShippedFilesFolderTest,
                         ::testing::Values(ShippedFolderCase{"BuildFolder", true, false, true},
                                           ShippedFolderCase{"BothBesideWins", true, true, true},
                                           ShippedFolderCase{"InstalledShare", false, true, false},
                                           ShippedFolderCase{"NeitherKeepsTheExecutablesFolder", false, false, true}),
                         [](const ::testing::TestParamInfo<ShippedFolderCase>& info) {
                             return std::string(info.param.name);
                         });

// The shipped files, as the build copies them beside the program.
class ShippedLanguageFileTest : public ::testing::TestWithParam<const char*> {
protected:
    // TORNEL_LANG_DIR must be a string literal, since it is joined to "/" by literal
    // concatenation.
    std::string path() const { return std::string(TORNEL_LANG_DIR "/") + GetParam() + ".lng"; }
    std::string bytes() const {
        std::ifstream file(path(), std::ios::binary);
        // Reads the whole file as raw bytes. A missing file gives an empty string, which the
        // ASSERT_FALSE in each test reports together with the path.
        return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    }
};

TEST_P(ShippedLanguageFileTest, HoldsEveryKeyOnceAndNoOther) {
    const std::string text = bytes();
    ASSERT_FALSE(text.empty()) << path();
    // The entries are counted per key below. A key missing from the file or written twice in it
    // both fail the count of one.
    const std::vector<std::pair<std::string, std::string>> entries = IniFile(path()).readSection("Lang");
    const std::vector<std::string_view> keys = languageFileKeys();
    for (std::string_view key : keys)
        EXPECT_EQ(1, std::count_if(entries.begin(), entries.end(), [&](const auto& e) { return e.first == key; }))
            << key << " must stand once";
    // A text with a line break in it would leave its second line behind as a line of no key.
    std::size_t start = 0;
    // Splits the file at each CRLF and moves start past the two bytes. Bytes after the last CRLF
    // are not checked here, but IsWindows1251WithCrLf requires the file to end with CRLF.
    for (std::size_t end = text.find("\r\n"); end != std::string::npos;
         start = end + 2, end = text.find("\r\n", start)) {
        const std::string_view line(text.data() + start, end - start);
        EXPECT_TRUE(line.starts_with(";") || line == "[Lang]" || line.find('=') != std::string_view::npos)
            << "a line of no key: " << line;
    }
    // Together with the count above, this check makes the file's keys exactly languageFileKeys,
    // each with a non-empty value within the limit.
    for (const auto& [key, value] : entries) {
        EXPECT_NE(keys.end(), std::find(keys.begin(), keys.end(), key)) << key << " is no key of the program";
        EXPECT_FALSE(value.empty()) << key;
        EXPECT_LE(value.size(), kLanguageTextLimit) << key;
    }
}

TEST_P(ShippedLanguageFileTest, IsWindows1251WithCrLf) {
    const std::string text = bytes();
    ASSERT_FALSE(text.empty()) << path();
    EXPECT_FALSE(isUtf8Text(text)) << "the program's code page, not UTF-8";
    // Every byte must be printable or part of a CRLF pair. A tab, a NUL, 0x98, a lone LF or a lone
    // CR each stops the test at its offset.
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        ASSERT_NE(0x98, byte) << "unassigned in Windows-1251, at " << i;
        ASSERT_TRUE(byte >= 0x20 || byte == '\r' || byte == '\n') << "control byte at " << i;
        if (byte == '\n') {
            ASSERT_TRUE(i > 0 && text[i - 1] == '\r') << "bare LF at " << i;
        }
        if (byte == '\r') {
            ASSERT_TRUE(i + 1 < text.size() && text[i + 1] == '\n') << "bare CR at " << i;
        }
    }
    EXPECT_TRUE(text.ends_with("\r\n"));
}

TEST(ShippedLanguageFiles, NameTheirLanguage) {
    // The Russian file is compared with utf8ToCp1251 of the text, because LanguageFile returns
    // Windows-1251 bytes.
    EXPECT_EQ("English", LanguageFile(TORNEL_LANG_DIR "/English.lng").text("Lang", ""));
    EXPECT_EQ(utf8ToCp1251("Русский"), LanguageFile(TORNEL_LANG_DIR "/Russian.lng").text("Lang", ""));
    EXPECT_EQ(utf8ToCp1251("Открыть"), LanguageFile(TORNEL_LANG_DIR "/Russian.lng").text("Open", ""));
    // Each file's Help_file must name a regular file relative to the Lang folder. An empty
    // Help_file would point at the folder itself and fail.
    for (const char* language : {"English", "Russian"}) {
        const std::string guide =
            LanguageFile(std::string(TORNEL_LANG_DIR "/") + language + ".lng").text("Help_file", "");
        EXPECT_TRUE(fs::is_regular_file(std::string(TORNEL_LANG_DIR "/") + guide)) << language << ": " << guide;
    }
}

// Each parameter both names the test instance and, through path(), chooses the file that instance
// reads.
INSTANTIATE_TEST_SUITE_P(Shipped, ShippedLanguageFileTest, ::testing::Values("English", "Russian"),
                         [](const ::testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

}  // namespace
}  // namespace tornel::core

// The settings held in memory: one reading, no file touched before save(), one whole replace
// that keeps the file as the per-key writes kept it, and the reason of a refused save.
#include "settings/settings_store.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>
#include <vector>

#include "base/command_error.h"
#include "settings/settings.h"

namespace tornel::core {
namespace {

namespace fs = std::filesystem;

// A hand-edited prog.ini: a comment, a foreign section, a key with blanks, no line end at the end.
constexpr std::string_view kHandEdited =
    "; kept by hand\r\n[MainForm]\r\nFeed = 700\r\nTop=10\r\n\r\n[Mine]\r\nmine=1\r\n[LangFile]\r\nLang=/x.lng";

// Tests SettingsStore, an IniFile that reads its file once when made, answers reads and writes
// from memory, and writes the file only in save(). The fixture gives each test an empty folder
// named after the test. It also provides raw-byte file helpers, a sorted listing of the folder,
// and one set of main window parameters to write. The main check runs the same writes through a
// plain IniFile on a copy of the file and through the store, then compares the two files byte for
// byte. Other cases cover links, permissions, and refused saves, which must leave the folder as it
// was.
class SettingsStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        // Parameterized test names contain '/', which would otherwise make a nested path instead
        // of one folder name.
        std::replace(name.begin(), name.end(), '/', '_');
        folder_ = fs::path(::testing::TempDir()) / ("settings_store_test_" + name);
        fs::remove_all(folder_);
        fs::create_directories(folder_);
    }
    void TearDown() override {
        std::error_code ignored;
        // The error_code overload keeps a failing removal from throwing out of TearDown.
        fs::remove_all(folder_, ignored);
    }

    std::string pathOf(const std::string& name) const { return (folder_ / name).string(); }
    static void putText(const std::string& path, std::string_view text) {
        std::ofstream(path, std::ios::binary) << text;
    }
    static std::string textOf(const std::string& path) {
        std::ifstream file(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    }
    std::vector<std::string> namesInFolder() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder_)) names.push_back(entry.path().filename().string());
        // Sorted so that two listings compare equal whatever order the directory yields its
        // entries in.
        std::sort(names.begin(), names.end());
        return names;
    }

    static MainFormParams someParams() {
        MainFormParams params;
        // Top is -40, a negative value that the saved text checks as Top=-40 and the read-back
        // checks as place.top.
        params.place = {-40, 1900};
        params.fields.feed = "1500";
        params.fields.machine = MachineKind::Grbl;
        params.fields.drawingUnit = DrawingUnitChoice::Inches;
        return params;
    }

    fs::path folder_;
};

TEST_F(SettingsStoreTest, ReadsTheFileOnceAndWritesNothingBeforeSave) {
    const std::string path = pathOf("prog.ini");
    putText(path, kHandEdited);
    SettingsStore store(path);
    // The file is overwritten after the store was made. The reads below still give the first
    // contents, which shows the store read the file only once.
    putText(path, "[MainForm]\r\nFeed=changed on the disk\r\n");
    EXPECT_EQ("700", store.readString("MainForm", "Feed", "")) << "the keys come from the one reading at the start";
    EXPECT_EQ("/x.lng", readLangFileName(store));

    writeMainParams(store, someParams(), {1, 2}, {3, 4}, {5, 6});
    EXPECT_EQ("[MainForm]\r\nFeed=changed on the disk\r\n", textOf(path)) << "writes stay in memory until save()";
    EXPECT_EQ("1500", store.readString("MainForm", "Feed", "")) << "a key written is read back from memory";
    // Mach3 is what the read gives without the key, so getting Grbl shows the written machine kind
    // is read back from memory.
    EXPECT_EQ(MachineKind::Grbl, readMachineKind(store, MachineKind::Mach3));
}

// The file an older copy of the program wrote key by key is the file the store writes at once:
// same key order, same lines kept, CR LF.
TEST_F(SettingsStoreTest, SaveWritesTheFileThePerKeyWritesWrote) {
    const std::string perKeyPath = pathOf("per_key.ini");
    const std::string storePath = pathOf("prog.ini");
    putText(perKeyPath, kHandEdited);
    putText(storePath, kHandEdited);

    // Per-key writes through a plain IniFile go straight to the file. This gives the reference
    // text that the store's single save must match.
    IniFile perKey(perKeyPath);
    writeLangFileName(perKey, "/opt/tornel/Lang/Russian.lng");
    writeMainParams(perKey, someParams(), {1, 2}, {3, 4}, {5, 6});

    SettingsStore store(storePath);
    writeLangFileName(store, "/opt/tornel/Lang/Russian.lng");
    writeMainParams(store, someParams(), {1, 2}, {3, 4}, {5, 6});
    store.save();

    const std::string saved = textOf(storePath);
    EXPECT_EQ(textOf(perKeyPath), saved);
    // "Feed = 700" with blanks is rewritten in place as Feed=1500, still before Top, so both the
    // key order and the comment line survive.
    EXPECT_TRUE(saved.starts_with("; kept by hand\r\n[MainForm]\r\nFeed=1500\r\nTop=-40\r\n")) << saved;
    EXPECT_NE(std::string::npos, saved.find("[Mine]\r\nmine=1\r\n")) << "a section the program never writes stays";

    MainFormParams read;
    std::string langFileName;
    // A fresh store on the saved file reads every value back, including the language file name
    // from its own section.
    readMainFormParams(SettingsStore(storePath), read, langFileName);
    EXPECT_EQ(-40, read.place.top);
    EXPECT_EQ("1500", read.fields.feed);
    EXPECT_EQ(DrawingUnitChoice::Inches, read.fields.drawingUnit);
    EXPECT_EQ("/opt/tornel/Lang/Russian.lng", langFileName);
    EXPECT_EQ((std::vector<std::string>{"per_key.ini", "prog.ini"}), namesInFolder())
        << "no temporary file is left beside the settings";
}

// Files of every shape the store cuts into sections: read and written, it gives what the
// per-key reads and writes of the file itself give.
struct FileShape {
    const char* name;
    std::string_view text;
};

class SettingsStoreShapeTest : public SettingsStoreTest, public ::testing::WithParamInterface<FileShape> {};

TEST_P(SettingsStoreShapeTest, ReadsAndWritesAsTheFileDoes) {
    const std::string perKeyPath = pathOf("per_key.ini");
    const std::string storePath = pathOf("prog.ini");
    putText(perKeyPath, GetParam().text);
    putText(storePath, GetParam().text);
    IniFile perKey(perKeyPath);
    SettingsStore store(storePath);
    // The empty section name and both cases of MainForm are included, so the two readers must
    // agree on how names match.
    for (const char* section : {"MainForm", "mainform", "Mine", "", "LangFile", "Drill"}) {
        for (const char* key : {"Feed", "Top", "mine", "Lang", "x"})
            EXPECT_EQ(perKey.readString(section, key, "<none>"), store.readString(section, key, "<none>"))
                << "[" << section << "] " << key;
        EXPECT_EQ(perKey.readSection(section), store.readSection(section)) << "[" << section << "]";
    }

    // The same writes go through both objects by IniFile pointers, so the store must reproduce the
    // per-key file whatever shape it started from.
    for (IniFile* ini : {static_cast<IniFile*>(&perKey), static_cast<IniFile*>(&store)}) {
        ini->writeString("Mine", "mine", "2");
        writeMainParams(*ini, someParams(), {1, 2}, {3, 4}, {5, 6});
        ini->writeString("", "x", "empty name");
    }
    store.save();
    EXPECT_EQ(textOf(perKeyPath), textOf(storePath));
}

// The shapes are: an empty file, a UTF-8 byte order mark before the first section, a section
// repeated in another case, bare CR line ends with indented headers and an unclosed bracket, an
// empty section name, and a lone comment without a line end.
INSTANTIATE_TEST_SUITE_P(Shapes, SettingsStoreShapeTest,
                         ::testing::Values(FileShape{"Empty", ""}, FileShape{"HandEdited", kHandEdited},
                                           FileShape{"Utf8MarkThenSection", "\xEF\xBB\xBF[MainForm]\r\nFeed=700\r\n"},
                                           FileShape{"SectionTwiceFirstCounts",
                                                     "[MainForm]\nFeed=1\n[Mine]\nmine=1\n[mainform]\nFeed=2\nTop=9\n"},
                                           FileShape{"IndentedSectionLinesAndBareCr",
                                                     "x=1\r  [Mine] \r\tmine = 3\r[LangFile\rLang=a"},
                                           FileShape{"EmptySectionName", "[]\r\nx=0\r\n[Mine]\r\n\r\n"},
                                           FileShape{"CommentWithoutLineEnd", "; only a comment"}),
                         [](const ::testing::TestParamInfo<FileShape>& info) { return std::string(info.param.name); });

TEST_F(SettingsStoreTest, SaveFollowsALinkAndKeepsThePermissions) {
    const std::string target = pathOf("real.ini");
    putText(target, kHandEdited);
    // Owner read and write only, so the check at the end can see whether the save changed the
    // mode.
    fs::permissions(target, fs::perms::owner_read | fs::perms::owner_write);
    // A relative link target is resolved from the link's own folder, so prog.ini names real.ini
    // beside it.
    fs::create_symlink("real.ini", pathOf("prog.ini"));

    SettingsStore store(pathOf("prog.ini"));
    EXPECT_EQ("700", store.readString("MainForm", "Feed", ""));
    store.writeString("MainForm", "Feed", "800");
    store.save();

    EXPECT_TRUE(fs::is_symlink(pathOf("prog.ini"))) << "the link stays; the file it names is replaced";
    EXPECT_EQ("800", IniFile(target).readString("MainForm", "Feed", ""));
    // Masking with perms::all keeps only the permission bits for the comparison.
    EXPECT_EQ(fs::perms::owner_read | fs::perms::owner_write, fs::status(target).permissions() & fs::perms::all);
}

// A refused save names the file and why, and leaves the folder as it was.
struct RefusedSave {
    const char* name;
    const char* iniName;  // inside the test's folder
    void (*prepare)(const std::string& path);
    const char* reason;
    bool refusedForRoot;  // false: root may write there, so the case says nothing under root
};

class SettingsStoreRefusalTest : public SettingsStoreTest, public ::testing::WithParamInterface<RefusedSave> {};

TEST_P(SettingsStoreRefusalTest, SaysWhyAndKeepsTheFile) {
    const RefusedSave& refusal = GetParam();
    // The permission cases only hold for a user the permissions bind. The other cases run under
    // any user.
    if (!refusal.refusedForRoot && ::geteuid() == 0) GTEST_SKIP() << "root writes past file permissions";
    const std::string path = pathOf(refusal.iniName);
    refusal.prepare(path);
    // Taken after prepare, so a folder made under the INI name, or a prepared file, counts as part
    // of the state the refusal must keep.
    const std::vector<std::string> before = namesInFolder();
    // A folder or a missing file has no text to keep, so only a regular file gets its text
    // recorded.
    const std::string textBefore = fs::is_regular_file(path) ? textOf(path) : "";

    SettingsStore store(path);
    // Gives the store changes to save, so save() must really try to write.
    writeMainParams(store, someParams(), {1, 2}, {3, 4}, {5, 6});
    try {
        store.save();
        FAIL() << "the save must be refused";
    } catch (const CommandError& error) {
        EXPECT_EQ("Unable to write to " + path + ": " + refusal.reason, error.message());
    }
    EXPECT_EQ(before, namesInFolder()) << "nothing is left beside it";
    // Only a regular file has contents to compare. In the folder and missing-folder cases, the
    // listing check above is the whole test.
    if (fs::is_regular_file(path)) {
        EXPECT_EQ(textBefore, textOf(path));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Refusals, SettingsStoreRefusalTest,
    ::testing::Values(RefusedSave{"MissingFolder", "no such folder/prog.ini", [](const std::string&) {},
                                  "No such file or directory", true},
                      RefusedSave{"FolderUnderTheName", "prog.ini",
                                  [](const std::string& path) { fs::create_directory(path); }, "Is a directory", true},
                      RefusedSave{"ReadOnlyFile", "prog.ini",
                                  [](const std::string& path) {
                                      // Readable but not writable. The store reads it when made,
                                      // and the save must still be refused.
                                      std::ofstream(path, std::ios::binary) << kHandEdited;
                                      fs::permissions(path, fs::perms::owner_read);
                                  },
                                  "Permission denied", false},
                      RefusedSave{"UnreadableFile", "prog.ini",
                                  [](const std::string& path) {
                                      // Writable but not readable, so the store cannot read the
                                      // contents it would have to keep, and the save is expected
                                      // to be refused.
                                      std::ofstream(path, std::ios::binary) << kHandEdited;
                                      fs::permissions(path, fs::perms::owner_write);
                                  },
                                  "Permission denied", false}),
    [](const ::testing::TestParamInfo<RefusedSave>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tornel::core

// File > Open recent: the newest file first, no file twice, at most eight, kept in prog.ini.
#include "settings/recent_files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace tornel::core {
namespace {

using List = std::vector<std::string>;

// Tests the recent-files list in two layers. withRecentFile builds the new list in memory.
// readRecentFiles and writeRecentFiles keep it in a RecentFiles section of an IniFile as numbered
// File keys. The INI fixture gives each test its own file path in the temporary folder and removes
// that file before and after, so every test starts with no file. The file is compared as raw
// bytes, which pins down CR LF and UTF-8 names.
TEST(WithRecentFileTest, NewestFirstEachFileOnceAtMostEight) {
    EXPECT_EQ((List{"/b.drl", "/a.plt"}), withRecentFile({"/a.plt"}, "/b.drl"));
    EXPECT_EQ((List{"/a.plt", "/c.dxf", "/b.drl"}), withRecentFile({"/c.dxf", "/a.plt", "/b.drl"}, "/a.plt"))
        << "opening a listed file again moves it to the front instead of listing it twice";
    List full;
    // Fills the list to its limit with /1 to /8, so adding one more must drop /8, the oldest entry
    // at the back.
    for (char name = '1'; name <= '8'; ++name) full.push_back(std::string("/") + name);
    const List grown = withRecentFile(full, "/new");
    ASSERT_EQ(kRecentFileCount, grown.size());
    EXPECT_EQ("/new", grown.front());
    EXPECT_EQ("/7", grown.back()) << "the oldest file falls off";
}

class RecentFilesIniTest : public ::testing::Test {
protected:
    void SetUp() override {
        path_ = (std::filesystem::path(::testing::TempDir()) /
                 ("recent_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + ".ini"))
                    .string();
        std::filesystem::remove(path_);
    }
    void TearDown() override { std::filesystem::remove(path_); }
    std::string text() const {
        std::ifstream file(path_, std::ios::binary);
        return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    }

    std::string path_;
};

TEST_F(RecentFilesIniTest, ListComesBackAtTheNextStart) {
    IniFile ini(path_);
    EXPECT_TRUE(readRecentFiles(ini).empty()) << "a first start lists nothing";
    writeRecentFiles(ini, {"/boards/main.drl", "/home/me/Платы/plot.plt"});
    EXPECT_EQ("[RecentFiles]\r\nFile1=/boards/main.drl\r\nFile2=/home/me/Платы/plot.plt\r\n", text());
    // The list is read through a new IniFile on the same path, which shows it comes from the file
    // itself.
    EXPECT_EQ((List{"/boards/main.drl", "/home/me/Платы/plot.plt"}), readRecentFiles(IniFile(path_)));
}

TEST_F(RecentFilesIniTest, ShorterListEndsWhereItEnds) {
    IniFile ini(path_);
    writeRecentFiles(ini, {"/a", "/b", "/c"});
    // Writing a shorter list must clear the File2 and File3 left by the first write, or the read
    // would still find them.
    writeRecentFiles(ini, {"/d"});
    EXPECT_EQ((List{"/d"}), readRecentFiles(ini)) << "files the list dropped must not come back";
    // Writes the file directly, bypassing ini, and the next read through the same ini sees the new
    // text, so readRecentFiles reads the file each time.
    std::ofstream(path_, std::ios::binary) << "[RecentFiles]\r\nFile1=/x\r\nFile3=/z\r\n";
    EXPECT_EQ((List{"/x"}), readRecentFiles(ini)) << "a gap written by hand ends the list";
}

}  // namespace
}  // namespace tornel::core

// Reading source files and writing program files: what the user finds on disk afterwards.
#include "files/text_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "gcode/command_error.h"

namespace tornel::core {
namespace {

namespace fs = std::filesystem;

class TextFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = fs::temp_directory_path() / ("tornel-text-file-" + std::to_string(::getpid()));
        fs::remove_all(folder_);
        fs::create_directories(folder_);
    }
    void TearDown() override { fs::remove_all(folder_); }

    std::string path(const char* name) const { return (folder_ / name).string(); }
    static std::string contents(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    std::size_t entries() const {
        return static_cast<std::size_t>(std::distance(fs::directory_iterator(folder_), fs::directory_iterator()));
    }

    fs::path folder_;
};

TEST_F(TextFileTest, ReplacesAFileWholeAndKeepsItsMode) {
    const std::string program = path("job.tap");
    std::ofstream(program) << "old program";
    ::chmod(program.c_str(), 0600);
    writeFileAtomically(program, "G90\r\nM30\r\n");
    EXPECT_EQ("G90\r\nM30\r\n", contents(program));
    struct stat info {};
    ::stat(program.c_str(), &info);
    EXPECT_EQ(0600u, info.st_mode & 07777) << "the replaced file keeps who may read it";
    EXPECT_EQ(1u, entries()) << "no temporary file is left beside it";
}

TEST_F(TextFileTest, AnAbandonedWriteLeavesTheOldFile) {
    const std::string program = path("job.tap");
    std::ofstream(program) << "old program";
    {
        AtomicFile file(program);
        file.write("half a prog");
    }  // never committed, as when a command fails half way
    EXPECT_EQ("old program", contents(program));
    EXPECT_EQ(1u, entries());
}

TEST_F(TextFileTest, ALinkIsFollowedAndStays) {
    const std::string program = path("real.tap");
    const std::string link = path("link.tap");
    std::ofstream(program) << "old";
    fs::create_symlink(program, link);
    writeFileAtomically(link, "new");
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ("new", contents(program));
}

TEST_F(TextFileTest, ADeviceIsWrittenToNotReplaced) {
    writeFileAtomically("/dev/null", "M30\r\n");
    struct stat info {};
    ASSERT_EQ(0, ::stat("/dev/null", &info));
    EXPECT_TRUE(S_ISCHR(info.st_mode)) << "/dev/null must still be the device";
}

TEST_F(TextFileTest, FailuresNameTheFile) {
    try {
        writeFileAtomically(folder_.string(), "x");
        FAIL() << "a folder cannot be written as a program";
    } catch (const CommandError& error) {
        EXPECT_EQ(0u, error.message().find("Cannot create file \"" + folder_.string() + "\". ")) << error.message();
    }
    try {
        readFileBytes(path("missing.drl"));
        FAIL() << "a missing file cannot be read";
    } catch (const CommandError& error) {
        EXPECT_EQ("Cannot open file \"" + path("missing.drl") + "\". No such file or directory", error.message());
    }
}

TEST_F(TextFileTest, ReadsEveryByte) {
    const std::string source = path("board.drl");
    const std::string bytes("M48\r\n\0\xff\r\n", 9);
    std::ofstream(source, std::ios::binary) << bytes;
    EXPECT_EQ(bytes, readFileBytes(source));
}

}  // namespace
}  // namespace tornel::core

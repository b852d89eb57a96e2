// Reading source files and writing program files: what the user finds on disk afterwards.
#include "files/text_file.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <thread>

#include "base/command_error.h"
#include "files/source_list.h"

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

// A link whose file does not exist yet is written through, as a shell redirection writes through
// it: the file it names is made, relative to the link's own folder, and the link stays.
TEST_F(TextFileTest, ALinkToAFileNotMadeYetCreatesThatFile) {
    fs::create_directories(folder_ / "links");
    fs::create_directories(folder_ / "made");
    const std::string link = path("links/job.tap");
    fs::create_symlink("../made/job.tap", link);
    writeFileAtomically(link, "new");
    EXPECT_TRUE(fs::is_symlink(link)) << "the link stays a link";
    EXPECT_EQ("new", contents(path("made/job.tap")));
    EXPECT_EQ(1u, static_cast<std::size_t>(std::distance(fs::directory_iterator(folder_ / "made"), {})))
        << "no temporary file is left beside the file made";
}

TEST_F(TextFileTest, ALoopOfLinksIsRefused) {
    const std::string link = path("a.tap");
    fs::create_symlink("b.tap", link);
    fs::create_symlink("a.tap", path("b.tap"));
    try {
        writeFileAtomically(link, "new");
        FAIL() << "a loop of links names no file";
    } catch (const OutputError& error) {
        EXPECT_EQ("Cannot create file \"" + link + "\". Too many levels of symbolic links", error.message());
    }
}

// The program replaces the file under the name it was written to; another hard link of the old
// file keeps the old program (the file is never half-written in place).
TEST_F(TextFileTest, AnotherHardLinkKeepsTheOldContent) {
    const std::string program = path("job.tap");
    const std::string other = path("copy.tap");
    std::ofstream(program) << "old";
    fs::create_hard_link(program, other);
    writeFileAtomically(program, "new");
    EXPECT_EQ("new", contents(program));
    EXPECT_EQ("old", contents(other));
}

// Root may write any file, as the shell lets it; the command line's fault tests refuse one as
// another user.
TEST_F(TextFileTest, AFileTheUserMayNotWriteIsRefusedAndKept) {
    if (::geteuid() == 0) GTEST_SKIP() << "root may write a read-only file";
    const std::string program = path("job.tap");
    std::ofstream(program) << "old";
    ::chmod(program.c_str(), 0444);
    try {
        writeFileAtomically(program, "new");
        FAIL() << "a read-only file is not replaced";
    } catch (const OutputError& error) {
        EXPECT_EQ("Cannot create file \"" + program + "\". Permission denied", error.message());
    }
    EXPECT_EQ("old", contents(program));
    EXPECT_EQ(1u, entries());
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

TEST_F(TextFileTest, ReadsEveryByteOfAText) {
    const std::string source = path("board.drl");
    const std::string bytes = "M48\r\n\x1b[31m\xff\x01\r\n\x7f";
    std::ofstream(source, std::ios::binary) << bytes;
    EXPECT_EQ(bytes, readFileBytes(source)) << "only a NUL byte makes a file no text: other control bytes are read";
}

// A file with a NUL byte anywhere: the first block, a later block, the very last byte.
struct NotTextCase {
    const char* name;
    std::string bytes;
};

void PrintTo(const NotTextCase& c, std::ostream* os) { *os << c.name; }

class NotATextFile : public TextFileTest, public ::testing::WithParamInterface<NotTextCase> {};

TEST_P(NotATextFile, IsRefusedByName) {
    const std::string source = path("board.drl");
    std::ofstream(source, std::ios::binary) << GetParam().bytes;
    try {
        readFileBytes(source);
        FAIL() << "a file with a NUL byte is no source file";
    } catch (const CommandError& error) {
        EXPECT_EQ("board.drl is not a text file", error.message()) << "the name without its folders";
    }
}

std::string textWithNulAt(std::size_t place) {
    std::string bytes(place + 1, 'X');
    for (std::size_t i = 15; i < bytes.size(); i += 16) bytes[i] = '\n';
    bytes[place] = '\0';
    return bytes;
}

INSTANTIATE_TEST_SUITE_P(
    Loader, NotATextFile,
    ::testing::Values(NotTextCase{"Picture", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\0\x01\0", 20)},
                      NotTextCase{"NulInALaterBlock", textWithNulAt(200000)},
                      NotTextCase{"NulAsTheLastByte", textWithNulAt(70)}),
    [](const ::testing::TestParamInfo<NotTextCase>& info) { return std::string(info.param.name); });

TEST_F(TextFileTest, AnEndlessDeviceOfNulBytesIsRefusedAtOnce) {
    try {
        readFileBytes("/dev/zero");
        FAIL() << "/dev/zero is no text";
    } catch (const CommandError& error) {
        EXPECT_EQ("zero is not a text file", error.message());
    }
}

TEST_F(TextFileTest, AFileOfTheSizeLimitIsRefusedBeforeItIsRead) {
    const std::string source = path("huge.plt");
    std::ofstream(source) << "PU;";
    // Sparse: costs no disk, and only the size is looked at.
    fs::resize_file(source, SourceList::kTooLarge);
    try {
        readFileBytes(source);
        FAIL() << "4 GB is past the limit";
    } catch (const CommandError& error) {
        EXPECT_EQ("The file is too large to be a source file (4 GB or more)", error.message());
    }
}

// A sparse file of a gigabyte is no text: its first block says so before any memory is reserved
// for the whole of it.
TEST_F(TextFileTest, AHugeFileThatIsNoTextCostsNoMemoryOfItsSize) {
    const std::string source = path("sparse.drl");
    std::ofstream(source) << "";
    fs::resize_file(source, std::size_t{1} << 30);
    struct rusage before {};
    ::getrusage(RUSAGE_SELF, &before);
    try {
        readFileBytes(source);
        FAIL() << "a file of NUL bytes is no text";
    } catch (const CommandError& error) {
        EXPECT_EQ("sparse.drl is not a text file", error.message());
    }
    struct rusage after {};
    ::getrusage(RUSAGE_SELF, &after);
    const long grownKilobytes = after.ru_maxrss - before.ru_maxrss;
    EXPECT_LT(grownKilobytes, 256L * 1024) << "the reading took memory for the file's size";
}

// A pipe's length is not known before it ends: the reader gathers it in parts and joins them.
TEST_F(TextFileTest, APipeIsReadWholeAcrossItsParts) {
    std::string bytes;
    for (int i = 0; bytes.size() < (std::size_t{40} << 20); ++i) bytes += "X" + std::to_string(i) + "Y1\r\n";
    int ends[2];
    ASSERT_EQ(0, ::pipe(ends));
    std::thread writer([&] {
        std::size_t put = 0;
        while (put < bytes.size()) {
            const ssize_t n = ::write(ends[1], bytes.data() + put, bytes.size() - put);
            if (n <= 0) break;
            put += static_cast<std::size_t>(n);
        }
        ::close(ends[1]);
    });
    std::string read;
    try {
        read = readFileBytes("/dev/fd/" + std::to_string(ends[0]));
    } catch (...) {
        writer.join();
        ::close(ends[0]);
        throw;
    }
    writer.join();
    ::close(ends[0]);
    EXPECT_TRUE(read == bytes) << "read " << read.size() << " bytes of " << bytes.size();
}

}  // namespace
}  // namespace tornel::core

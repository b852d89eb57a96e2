#include "files/text_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <vector>

#include "base/command_error.h"
#include "base/huge_pages.h"
#include "files/source_list.h"

namespace tornel::core {
namespace {

[[noreturn]] void failOpen(const std::string& path, int error) {
    throw CommandError("Cannot open file \"" + path + "\". " + std::strerror(error));
}

[[noreturn]] void failCreate(const std::string& path, int error) {
    throw OutputError("Cannot create file \"" + path + "\". " + std::strerror(error));
}

// What a file must be to be read whole: text only or any bytes, and the size it is refused at.
struct ReadRules {
    bool textOnly;
    std::size_t refusedSize;
    void (*refuseTooLarge)();  // throws
    const std::function<void()>* firstReadReturned = nullptr;
};

// Reads a file block by block and refuses it at the first block that shows it breaks the rules:
// a NUL byte in a source file (a picture or an archive chosen by mistake has one in its first
// block already), or a file that reaches the refused size. Refusing while reading, not after,
// lets an endless device or pipe end at the limit instead of taking all memory.
class FileReader {
public:
    FileReader(int fd, const std::string& path, ReadRules rules) : fd_(fd), path_(path), rules_(rules) {}
    ~FileReader() { ::close(fd_); }
    FileReader(const FileReader&) = delete;
    FileReader& operator=(const FileReader&) = delete;

    // A file whose size is known: one buffer of that size, refused before reading when too large.
    // The first block is read and checked before the buffer is reserved: a picture or a sparse
    // file of gigabytes chosen by mistake is refused as no text without costing its size in memory.
    std::string readFile(std::size_t size) {
        if (size >= rules_.refusedSize) refuseTooLarge();
        std::string bytes;
        std::size_t got = readBlock();
        if (got == 0) return bytes;
        if (size > got) {
            bytes.reserve(size);
            adviseHugePages(bytes.data(), bytes.capacity());
        }
        // The file may still grow while it is read; the limit holds all the same.
        do {
            bytes.append(block_, got);
        } while ((got = readBlock()) != 0);
        return bytes;
    }

    // A device or a pipe, of unknown length: read in parts of a fixed size and joined at the end,
    // so that memory never holds more than the limit plus one part, even for an endless input.
    std::string readStream() {
        constexpr std::size_t kPart = std::size_t{16} << 20;
        std::vector<std::string> parts(1);
        while (std::size_t got = readBlock()) {
            if (parts.back().size() + got > kPart) {
                parts.emplace_back();
                parts.back().reserve(kPart);
            }
            parts.back().append(block_, got);
        }
        if (parts.size() == 1) return std::move(parts.front());
        std::string bytes;
        bytes.reserve(total_);
        for (std::string& part : parts) {
            bytes.append(part);
            std::string().swap(part);
        }
        return bytes;
    }

private:
    // The next block, checked; 0 at the end of the file.
    std::size_t readBlock() {
        for (;;) {
            const ssize_t got = ::read(fd_, block_, sizeof block_);
            if (got < 0 && errno == EINTR) continue;
            tellFirstReadReturned();
            if (got < 0) failOpen(path_, errno);
            const auto size = static_cast<std::size_t>(got);
            if (rules_.textOnly && std::memchr(block_, '\0', size) != nullptr) refuseNotText();
            total_ += size;
            if (total_ >= rules_.refusedSize) refuseTooLarge();
            return size;
        }
    }

    void tellFirstReadReturned() {
        if (rules_.firstReadReturned == nullptr) return;
        const std::function<void()>* tell = rules_.firstReadReturned;
        rules_.firstReadReturned = nullptr;
        if (*tell) (*tell)();
    }

    [[noreturn]] void refuseTooLarge() const {
        rules_.refuseTooLarge();
        std::abort();  // the rule's refusal throws
    }

    [[noreturn]] void refuseNotText() const {
        const std::size_t slash = path_.find_last_of('/');
        throw CommandError((slash == std::string::npos ? path_ : path_.substr(slash + 1)) + " is not a text file");
    }

    int fd_;
    const std::string& path_;
    ReadRules rules_;
    std::size_t total_ = 0;
    char block_[1 << 16];
};

std::string readWholeFile(const std::string& path, ReadRules rules) {
    int fd = -1;
    do {
        fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    } while (fd < 0 && errno == EINTR);  // a FIFO waits in open() for its writer
    if (fd < 0) failOpen(path, errno);
    FileReader reader(fd, path, rules);
    struct stat info {};
    if (::fstat(fd, &info) != 0) failOpen(path, errno);
    if (S_ISDIR(info.st_mode)) failOpen(path, EISDIR);
    if (S_ISREG(info.st_mode)) return reader.readFile(static_cast<std::size_t>(info.st_size));
    return reader.readStream();
}

}  // namespace

std::string readFileBytes(const std::string& path, const std::function<void()>& firstReadReturned) {
    return readWholeFile(
        path, ReadRules{true, SourceList::kTooLarge, [] { SourceList::refuseTooLarge(); }, &firstReadReturned});
}

std::string readBinaryFile(const std::string& path, std::size_t largest, void (*refuseTooLarge)()) {
    return readWholeFile(path, ReadRules{false, largest + 1, refuseTooLarge});
}

namespace {

// The file a path names once its links are followed, each link relative to the folder that holds
// it, as a shell redirection follows them: a link whose file does not exist yet names the file to
// create. Throws OutputError for a chain of links that never ends.
std::string followLinks(const std::string& path) {
    std::string named = path;
    for (int hops = 0;; ++hops) {
        struct stat link {};
        if (::lstat(named.c_str(), &link) != 0 || !S_ISLNK(link.st_mode)) return named;
        if (hops == 40) failCreate(path, ELOOP);
        std::string points(PATH_MAX, '\0');
        const ssize_t length = ::readlink(named.c_str(), points.data(), points.size());
        if (length < 0) failCreate(path, errno);
        points.resize(static_cast<std::size_t>(length));
        if (points.empty() || points.front() != '/') {
            const std::size_t slash = named.find_last_of('/');
            if (slash != std::string::npos) points = named.substr(0, slash + 1) + points;
        }
        named = std::move(points);
    }
}

}  // namespace

AtomicFile::AtomicFile(std::string path) : path_(std::move(path)) {
    const std::string target = followLinks(path_);

    struct stat existing {};
    const bool exists = ::stat(target.c_str(), &existing) == 0;
    if (exists && !S_ISREG(existing.st_mode)) {
        // A device or a pipe (/dev/stdout, a FIFO) is written to as it is, never replaced.
        fd_ = ::open(target.c_str(), O_WRONLY | O_CLOEXEC);
        if (fd_ < 0) failCreate(path_, errno);
        return;
    }
    // A file the user may not write (read-only, or another's) is refused as the shell refuses it,
    // although the folder would let a new file take its name.
    if (exists && ::faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0) failCreate(path_, errno);

    target_ = target;
    temporary_ = target + ".tornel-XXXXXX";
    fd_ = ::mkstemp(temporary_.data());
    if (fd_ < 0) failCreate(path_, errno);
    // mkstemp makes the file private; the program file keeps the mode of the file it replaces,
    // or gets that of any new file.
    mode_t mode = existing.st_mode & 07777;
    if (!exists) {
        mode_t mask = ::umask(0);
        ::umask(mask);
        mode = 0666 & ~mask;
    }
    ::fchmod(fd_, mode);
}

AtomicFile::~AtomicFile() {
    if (fd_ >= 0) {
        ::close(fd_);
        removeTemporary();
    }
}

void AtomicFile::removeTemporary() {
    if (!temporary_.empty()) ::unlink(temporary_.c_str());
}

void AtomicFile::fail(int error) {
    ::close(fd_);
    fd_ = -1;
    removeTemporary();
    failCreate(path_, error);
}

void AtomicFile::write(std::string_view bytes) {
    const char* data = bytes.data();
    std::size_t left = bytes.size();
    while (left > 0) {
        ssize_t put = ::write(fd_, data, left);
        if (put < 0) {
            if (errno == EINTR) continue;
            fail(errno);
        }
        data += put;
        left -= static_cast<std::size_t>(put);
    }
}

void AtomicFile::commit() {
    // The data reaches the disk before the new name replaces the old file, so a crash leaves
    // either the old file or the whole new one.
    if (::fsync(fd_) != 0 && errno != EINVAL && errno != EROFS) fail(errno);
    if (!temporary_.empty() && ::rename(temporary_.c_str(), target_.c_str()) != 0) {
        const int error = errno;
        // In a sticky folder (/tmp) another user's file may not be replaced even where it may be
        // written: the whole program, ready in the temporary file, is copied into it instead.
        if (error != EPERM && error != EACCES) fail(error);
        copyIntoTarget();
    }
    const int closed = ::close(fd_);
    const int closeError = errno;
    fd_ = -1;
    removeTemporary();
    if (closed != 0) failCreate(path_, closeError);
}

void AtomicFile::copyIntoTarget() {
    int out = -1;
    do {
        out = ::open(target_.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
    } while (out < 0 && errno == EINTR);
    if (out < 0) fail(errno);
    char block[1 << 16];
    int error = 0;
    if (::lseek(fd_, 0, SEEK_SET) != 0) error = errno;
    while (error == 0) {
        const ssize_t got = ::read(fd_, block, sizeof block);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) {
            if (got < 0) error = errno;
            break;
        }
        for (ssize_t put = 0; put < got && error == 0;) {
            const ssize_t n = ::write(out, block + put, static_cast<std::size_t>(got - put));
            if (n < 0 && errno != EINTR) error = errno;
            if (n > 0) put += n;
        }
    }
    if (error == 0 && ::fsync(out) != 0 && errno != EINVAL && errno != EROFS) error = errno;
    if (::close(out) != 0 && error == 0) error = errno;
    if (error != 0) fail(error);
}

void writeFileAtomically(const std::string& path, std::string_view bytes) {
    AtomicFile file(path);
    file.write(bytes);
    file.commit();
}

}  // namespace tornel::core

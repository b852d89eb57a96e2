#include "files/text_file.h"

#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <cstring>

#include "files/huge_pages.h"
#include "gcode/command_error.h"

namespace tornel::core {
namespace {

[[noreturn]] void failOpen(const std::string& path, int error) {
    throw CommandError("Cannot open file \"" + path + "\". " + std::strerror(error));
}

[[noreturn]] void failCreate(const std::string& path, int error) {
    throw CommandError("Cannot create file \"" + path + "\". " + std::strerror(error));
}

}  // namespace

std::string readFileBytes(const std::string& path) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) failOpen(path, errno);
    struct stat info {};
    if (::fstat(fd, &info) == 0 && S_ISDIR(info.st_mode)) {
        ::close(fd);
        failOpen(path, EISDIR);
    }
    std::string bytes;
    if (info.st_size > 0) {
        bytes.reserve(static_cast<std::size_t>(info.st_size));
        adviseHugePages(bytes.data(), bytes.capacity());
    }
    char buffer[1 << 16];
    for (;;) {
        ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got == 0) break;
        if (got < 0) {
            if (errno == EINTR) continue;
            int error = errno;
            ::close(fd);
            failOpen(path, error);
        }
        bytes.append(buffer, static_cast<std::size_t>(got));
    }
    ::close(fd);
    return bytes;
}

AtomicFile::AtomicFile(std::string path) : path_(std::move(path)) {
    // A link is followed: the file it names is replaced and the link stays.
    std::string target = path_;
    std::error_code error;
    if (std::filesystem::is_symlink(target, error)) {
        std::filesystem::path named = std::filesystem::weakly_canonical(target, error);
        if (!error) target = named.string();
    }

    struct stat existing {};
    const bool exists = ::stat(target.c_str(), &existing) == 0;
    if (exists && !S_ISREG(existing.st_mode)) {
        // A device or a pipe (/dev/stdout, a FIFO) is written to as it is, never replaced.
        fd_ = ::open(target.c_str(), O_WRONLY | O_CLOEXEC);
        if (fd_ < 0) failCreate(path_, errno);
        return;
    }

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
    const int closed = ::close(fd_);
    const int closeError = errno;
    fd_ = -1;
    if (closed != 0) {
        removeTemporary();
        failCreate(path_, closeError);
    }
    if (temporary_.empty()) return;  // written in place
    if (::rename(temporary_.c_str(), target_.c_str()) != 0) {
        int error = errno;
        removeTemporary();
        failCreate(path_, error);
    }
}

void writeFileAtomically(const std::string& path, std::string_view bytes) {
    AtomicFile file(path);
    file.write(bytes);
    file.commit();
}

}  // namespace tornel::core

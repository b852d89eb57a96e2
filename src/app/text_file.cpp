/*
 * Reads whole files through a 64 KB buffer and writes files atomically: AtomicFile creates a
 * uniquely named temporary beside the target, write pushes every byte, and commit syncs, closes
 * and renames it over the target. Each failure throws CommandError carrying strerror's text. The
 * temporary is removed on any failure and when an AtomicFile is destroyed uncommitted; fd_ set to
 * -1 marks that it needs no further cleanup.
 */
#include "app/text_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <cstring>

#include "app/huge_pages.h"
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
    // A directory can be opened read-only, so it is turned away here with EISDIR rather than at
    // the first read.
    if (::fstat(fd, &info) == 0 && S_ISDIR(info.st_mode)) {
        ::close(fd);
        failOpen(path, EISDIR);
    }
    std::string bytes;
    // st_size sizes the string once; a size of 0, as some special files report, leaves the reads
    // to grow it.
    if (info.st_size > 0) {
        bytes.reserve(static_cast<std::size_t>(info.st_size));
        adviseHugePages(bytes.data(), bytes.capacity());
    }
    char buffer[1 << 16];
    for (;;) {
        ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got == 0) break;
        if (got < 0) {
            // A read interrupted by a signal is retried rather than reported.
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

// mkstemp replaces the six X characters in temporary_ with a unique suffix, in place.
AtomicFile::AtomicFile(std::string path) : path_(std::move(path)), temporary_(path_ + ".tornel-XXXXXX") {
    fd_ = ::mkstemp(temporary_.data());
    if (fd_ < 0) failCreate(path_, errno);
    // mkstemp makes the file private; a program file is an ordinary user file.
    mode_t mask = ::umask(0);
    ::umask(mask);
    ::fchmod(fd_, 0666 & ~mask);
}

AtomicFile::~AtomicFile() {
    if (fd_ >= 0) {
        ::close(fd_);
        ::unlink(temporary_.c_str());
    }
}

void AtomicFile::fail(int error) {
    ::close(fd_);
    fd_ = -1;
    ::unlink(temporary_.c_str());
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
    if (::fsync(fd_) != 0 && errno != EINVAL) fail(errno);
    if (::close(fd_) != 0) {
        int error = errno;
        // fd_ is cleared before reporting so the destructor does not close the descriptor a second
        // time.
        fd_ = -1;
        ::unlink(temporary_.c_str());
        failCreate(path_, error);
    }
    fd_ = -1;
    if (::rename(temporary_.c_str(), path_.c_str()) != 0) {
        int error = errno;
        ::unlink(temporary_.c_str());
        failCreate(path_, error);
    }
}

void writeFileAtomically(const std::string& path, std::string_view bytes) {
    AtomicFile file(path);
    file.write(bytes);
    file.commit();
}

}  // namespace tornel::core

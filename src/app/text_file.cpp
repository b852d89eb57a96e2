#include "app/text_file.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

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
    if (info.st_size > 0) bytes.reserve(static_cast<std::size_t>(info.st_size));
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

void writeFileAtomically(const std::string& path, std::string_view bytes) {
    std::string temporary = path + ".tornel-XXXXXX";
    int fd = ::mkstemp(temporary.data());
    if (fd < 0) failCreate(path, errno);
    auto abandon = [&](int error) {
        ::close(fd);
        ::unlink(temporary.c_str());
        failCreate(path, error);
    };
    const char* data = bytes.data();
    std::size_t left = bytes.size();
    while (left > 0) {
        ssize_t put = ::write(fd, data, left);
        if (put < 0) {
            if (errno == EINTR) continue;
            abandon(errno);
        }
        data += put;
        left -= static_cast<std::size_t>(put);
    }
    // mkstemp makes the file private; a program file is an ordinary user file.
    mode_t mask = ::umask(0);
    ::umask(mask);
    ::fchmod(fd, 0666 & ~mask);
    if (::fsync(fd) != 0 && errno != EINVAL) abandon(errno);
    if (::close(fd) != 0) {
        int error = errno;
        ::unlink(temporary.c_str());
        failCreate(path, error);
    }
    if (::rename(temporary.c_str(), path.c_str()) != 0) {
        int error = errno;
        ::unlink(temporary.c_str());
        failCreate(path, error);
    }
}

}  // namespace tornel::core

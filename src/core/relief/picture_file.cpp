#include "relief/picture_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "gcode/command_error.h"

namespace tornel::core {

std::string readPictureFile(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) throw CommandError("Cannot open file \"" + path + "\". " + std::strerror(errno));
    std::string bytes;
    char block[1 << 16];
    while (true) {
        const ssize_t got = ::read(fd, block, sizeof block);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            const int error = errno;
            ::close(fd);
            throw CommandError("Cannot open file \"" + path + "\". " + std::strerror(error));
        }
        if (got == 0) break;
        if (bytes.size() + static_cast<std::size_t>(got) > kMaxPictureFileBytes) {
            ::close(fd);
            throw CommandError("Bitmap image is too large: the file holds more than " +
                               std::to_string(kMaxPictureFileBytes >> 20) + " MB");
        }
        bytes.append(block, static_cast<std::size_t>(got));
    }
    ::close(fd);
    return bytes;
}

}  // namespace tornel::core

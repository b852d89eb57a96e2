// The settings file written through an unnamed temporary file (O_TMPFILE) that is linked under a
// temporary name and renamed over the file only once it is complete and on the disk.
#include "settings/settings_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <random>
#include <system_error>

#include "files/text_file.h"

namespace tornel::core {
namespace {

namespace fs = std::filesystem;

std::string fullPath(const std::string& path) {
    std::error_code error;
    fs::path full = fs::absolute(path, error);
    return error ? path : full.string();
}

// The file a link names, so that the link stays; the path itself when it is no link or its
// target cannot be found.
std::string fileBehindLinks(const std::string& path) {
    std::error_code error;
    if (!fs::is_symlink(path, error)) return path;
    fs::path target = fs::canonical(path, error);
    return error ? path : target.string();
}

// Closes the descriptor it holds when it goes out of scope.
class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }
    // Closes now, giving the error a late write reports at close; 0 when none.
    int close() {
        int result = ::close(fd_);
        fd_ = -1;
        return result == 0 ? 0 : errno;
    }

private:
    int fd_;
};

// 0 when every byte was written, else the errno.
int writeAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return 0;
}

std::string temporaryNameBeside(const std::string& target) {
    static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    std::random_device seed;
    std::mt19937 random(seed());
    std::uniform_int_distribution<std::size_t> letter(0, sizeof(kLetters) - 2);
    std::string name = target + ".tornel-";
    for (int i = 0; i < 6; ++i) name += kLetters[letter(random)];
    return name;
}

// The unnamed file, complete and on the disk, is given a temporary name and renamed over the
// target: the name exists only between those two calls. 0 when done, else the errno.
int linkOver(int fd, const std::string& target) {
    const std::string procName = "/proc/self/fd/" + std::to_string(fd);
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::string temporary = temporaryNameBeside(target);
        if (::linkat(AT_FDCWD, procName.c_str(), AT_FDCWD, temporary.c_str(), AT_SYMLINK_FOLLOW) != 0) {
            if (errno == EEXIST) continue;
            return errno;
        }
        if (::rename(temporary.c_str(), target.c_str()) != 0) {
            int error = errno;
            ::unlink(temporary.c_str());
            return error;
        }
        return 0;
    }
    return EEXIST;
}

// A file system without unnamed files, or a system without /proc: the named temporary file of
// the program files, which a kill during the write can leave behind.
void replaceThroughNamedFile(const std::string& path, const std::string& target, std::string_view text) {
    try {
        writeFileAtomically(target, text);
    } catch (const CommandError& error) {
        throw CommandError("Unable to write to " + fullPath(path) + ": " + error.message());
    }
}

bool unnamedFilesUnsupported(int error) { return error == EOPNOTSUPP || error == EISDIR || error == EINVAL; }

}  // namespace

CommandError settingsWriteError(const std::string& path, int error) {
    return CommandError("Unable to write to " + fullPath(path) + ": " + std::strerror(error));
}

SettingsFileText readSettingsFile(const std::string& path) {
    SettingsFileText file;
    Descriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (fd.get() < 0) {
        if (errno != ENOENT) file.readError = errno;
        return file;
    }
    struct stat info {};
    if (::fstat(fd.get(), &info) != 0) {
        file.readError = errno;
        return file;
    }
    // A folder or a pipe under that name is no settings file.
    if (!S_ISREG(info.st_mode)) {
        file.readError = S_ISDIR(info.st_mode) ? EISDIR : EINVAL;
        return file;
    }
    file.text.reserve(static_cast<std::size_t>(info.st_size));
    char block[65536];
    for (;;) {
        ssize_t got = ::read(fd.get(), block, sizeof block);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            file.readError = errno;
            file.text.clear();
            return file;
        }
        if (got == 0) break;
        file.text.append(block, static_cast<std::size_t>(got));
    }
    return file;
}

void replaceSettingsFile(const std::string& path, std::string_view text) {
    const std::string target = fileBehindLinks(path);
    struct stat existing {};
    const bool exists = ::stat(target.c_str(), &existing) == 0;
    if (exists && ::access(target.c_str(), W_OK) != 0) throw settingsWriteError(path, errno);

    fs::path folder = fs::path(target).parent_path();
    if (folder.empty()) folder = ".";
    Descriptor fd(::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666));
    if (fd.get() < 0) {
        if (!unnamedFilesUnsupported(errno)) throw settingsWriteError(path, errno);
        replaceThroughNamedFile(path, target, text);
        return;
    }
    if (exists && ::fchmod(fd.get(), existing.st_mode & 07777) != 0) throw settingsWriteError(path, errno);
    if (int error = writeAll(fd.get(), text)) throw settingsWriteError(path, error);
    if (::fsync(fd.get()) != 0 && errno != EINVAL) throw settingsWriteError(path, errno);
    int error = linkOver(fd.get(), target);
    if (error == ENOENT && !fs::exists("/proc/self/fd")) {
        replaceThroughNamedFile(path, target, text);
        return;
    }
    if (error) throw settingsWriteError(path, error);
    if (int closeError = fd.close()) throw settingsWriteError(path, closeError);
}

}  // namespace tornel::core

// Reading a source file and writing a program file, with the error texts the user sees.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace tornel::core {

// The whole of a source file as bytes. Throws CommandError "Cannot open file "<path>". <reason>";
// "<name> is not a text file" (the name without its folders) for a file that holds a NUL byte,
// which no drill file, plot or drawing does; and the source list's error for a file too large to
// be one. Either refusal comes at the first block read that shows it, so an endless device or
// pipe is not read to its end.
// firstReadReturned, where given, is called once the first read of the file has returned: a FIFO
// may make both its opening and that read wait for a writer.
std::string readFileBytes(const std::string& path, const std::function<void()>& firstReadReturned = {});

// The whole of a file of any bytes (a picture), up to largest bytes: the same "Cannot open file"
// errors, and past that size refuseTooLarge, which throws, called at the first block that shows
// it, so an endless device is not read to its end either.
std::string readBinaryFile(const std::string& path, std::size_t largest, void (*refuseTooLarge)());

// A file written under a temporary name beside its path and renamed over it only by commit(), so a
// failed or abandoned write never leaves a half-written program. Links are followed to the file
// they name, which is created where it does not exist yet, and stay links; another hard link of
// the file keeps the old content, since the new file takes the name. A device or a pipe is written
// to directly. A file the user may not write is refused; one that may be written but not replaced
// (another user's in a sticky folder) is written in place once the whole new content is ready.
// Every failure throws OutputError "Cannot create file "<path>". <reason>".
class AtomicFile {
public:
    explicit AtomicFile(std::string path);
    ~AtomicFile();  // removes the temporary file unless committed
    AtomicFile(const AtomicFile&) = delete;
    AtomicFile& operator=(const AtomicFile&) = delete;

    void write(std::string_view bytes);
    void commit();

    // The temporary file that commit() renames, for a front end that must remove it when the
    // process is stopped by a signal; empty when writing straight into a device or pipe.
    const std::string& temporaryPath() const { return temporary_; }

private:
    [[noreturn]] void fail(int error);
    // Copies the whole temporary file into the target, for a target that may not be replaced.
    void copyIntoTarget();
    void removeTemporary();

    std::string path_;
    std::string target_;     // the file that commit() replaces
    std::string temporary_;  // empty when writing straight into a device or pipe
    int fd_ = -1;
};

// Writes the whole file at once through an AtomicFile.
void writeFileAtomically(const std::string& path, std::string_view bytes);

}  // namespace tornel::core

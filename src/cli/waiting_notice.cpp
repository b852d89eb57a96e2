#include "cli/waiting_notice.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "cli/terminal_text.h"

namespace tornel::cli {
namespace {

// The handler may only call what is safe inside a signal handler: the message is made before the
// alarm is set, its name escaped for the terminal, and written with one write().
char notice[4096];
std::size_t noticeLength = 0;
struct sigaction previousAlarm {};

extern "C" void tellWaiting(int) {
    const int savedErrno = errno;
    [[maybe_unused]] const ssize_t written = ::write(STDERR_FILENO, notice, noticeLength);
    errno = savedErrno;
}

// The message as the terminal shows it; false when it does not fit the buffer.
bool prepareNotice(const std::string& path) {
    char* text = nullptr;
    std::size_t size = 0;
    std::FILE* memory = ::open_memstream(&text, &size);
    if (memory == nullptr) return false;
    std::fputs("waiting for data on ", memory);
    writeForTerminal(memory, path);
    std::fputs("\xE2\x80\xA6\n", memory);  // "…"
    std::fclose(memory);
    const bool fits = size <= sizeof notice;
    if (fits) {
        std::memcpy(notice, text, size);
        noticeLength = size;
    }
    std::free(text);
    return fits;
}

}  // namespace

bool tellsWaiting(bool standardErrorIsTerminal, mode_t sourceMode) {
    return standardErrorIsTerminal && S_ISFIFO(sourceMode);
}

WaitingNotice::WaitingNotice(const std::string& path) {
    struct stat source {};
    if (::stat(path.c_str(), &source) != 0 || !tellsWaiting(::isatty(STDERR_FILENO) == 1, source.st_mode)) return;
    if (!prepareNotice(path)) return;
    struct sigaction action {};
    action.sa_handler = tellWaiting;
    sigemptyset(&action.sa_mask);
    // The open() and read() that wait for the writer go on waiting after the notice.
    action.sa_flags = SA_RESTART | SA_RESETHAND;
    if (::sigaction(SIGALRM, &action, &previousAlarm) != 0) return;
    armed_ = true;
    ::alarm(kPatienceSeconds);
}

void WaitingNotice::dataArrived() {
    if (!armed_) return;
    armed_ = false;
    ::alarm(0);
    ::sigaction(SIGALRM, &previousAlarm, nullptr);
}

}  // namespace tornel::cli

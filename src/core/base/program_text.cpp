/*
 * Makes source text fit to stand inside a program comment, raises ProgramText's too-large error,
 * and reserves the program buffer up front, advising huge pages for it.
 */
#include "base/program_text.h"

#include <algorithm>

#include "base/command_error.h"
#include "base/huge_pages.h"

namespace tornel::core {

std::string commentText(std::string_view text) {
    std::string safe(text);
    for (char& c : safe) {
        if (c == '(') c = '[';
        if (c == ')') c = ']';
    }
    return safe;
}

void ProgramText::throwTooLarge(std::string_view message) { throw CommandError(std::string(message)); }

void ProgramText::reserve(std::size_t bytes) {
    // While spilling, the buffer is emptied at the threshold, so it never needs more than that
    // plus 64 KiB.
    if (spill_) bytes = std::min(bytes, spillThreshold_ + (std::size_t{64} << 10));
    if (bytes <= text_.capacity()) return;
    text_.reserve(bytes);
    adviseHugePages(text_.data(), text_.capacity());
}

}  // namespace tornel::core

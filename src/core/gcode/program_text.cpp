/*
 * Helpers of the program text: commentText swaps parentheses for brackets, so "0.8(x)" becomes
 * "0.8[x]" inside a G-code comment, and requireRoomFor throws CommandError when room runs out.
 */
#include "gcode/program_text.h"

#include <algorithm>

#include "files/huge_pages.h"
#include "gcode/command_error.h"

namespace tornel::core {

std::string commentText(std::string_view text) {
    std::string safe(text);
    for (char& c : safe) {
        if (c == '(') c = '[';
        if (c == ')') c = ']';
    }
    return safe;
}

void ProgramText::requireRoomFor(std::string_view tooLarge, std::size_t count, std::size_t bytesPerLine) const {
    if (!hasRoomFor(count, bytesPerLine)) throw CommandError(std::string(tooLarge));
}

void ProgramText::reserve(std::size_t bytes) {
    // With spill_ set, a request is capped at 64 KiB past spillThreshold_.
    if (spill_) bytes = std::min(bytes, spillThreshold_ + (std::size_t{64} << 10));
    if (bytes <= text_.capacity()) return;
    text_.reserve(bytes);
    adviseHugePages(text_.data(), text_.capacity());
}

}  // namespace tornel::core

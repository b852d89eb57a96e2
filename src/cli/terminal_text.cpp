/*
 * Writes text to a stream with control bytes escaped, and builds standard-error lines and readable
 * program messages on top of it. Plain bytes go out in runs between escapes, so the function
 * allocates nothing. For example, "a\x1bb" is written as "a", then the four characters \x1b, then
 * "b".
 */
#include "cli/terminal_text.h"

#include "base/command_error.h"
#include "base/cp1251.h"

namespace tornel::cli {

void writeForTerminal(std::FILE* to, std::string_view text) {
    constexpr char kDigits[] = "0123456789abcdef";
    auto escape = [to, &kDigits](unsigned char byte) {
        const char escaped[4] = {'\\', 'x', kDigits[byte >> 4], kDigits[byte & 15]};
        std::fwrite(escaped, 1, sizeof escaped, to);
    };
    std::size_t plainFrom = 0;
    auto writePlain = [&](std::size_t upTo) {
        if (upTo > plainFrom) std::fwrite(text.data() + plainFrom, 1, upTo - plainFrom, to);
    };
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        // A C1 control is the UTF-8 pair 0xC2 followed by 0x80..0x9F. Any other byte of 0x80 or
        // more passes through, so ordinary UTF-8 letters stay readable.
        const bool c1 = byte == 0xC2 && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) >= 0x80 &&
                        static_cast<unsigned char>(text[i + 1]) <= 0x9F;
        if (!c1 && byte >= 0x20 && byte != 0x7F) continue;
        writePlain(i);
        escape(byte);
        // Both bytes of a C1 pair are escaped and i skips the second one. A lone 0xC2 is written
        // as it is.
        if (c1) escape(static_cast<unsigned char>(text[++i]));
        plainFrom = i + 1;
    }
    writePlain(text.size());
}

void reportLine(std::initializer_list<std::string_view> pieces) {
    for (std::string_view piece : pieces) writeForTerminal(stderr, piece);
    std::fputc('\n', stderr);
}

std::string programMessage(std::string_view cp1251) { return core::cp1251ToUtf8(core::shownMessage(cp1251)); }

}  // namespace tornel::cli

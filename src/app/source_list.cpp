/*
 * Holds a source as one byte string plus a (start, length) span per line, built either from
 * separate lines or from a whole file's bytes; 4 GB or more throws CommandError, since spans are
 * 32-bit.
 */
#include "app/source_list.h"

#include <algorithm>

#include "app/huge_pages.h"
#include "gcode/command_error.h"

namespace tornel::core {

namespace {

// Spans hold 32-bit places; a file this large could not be a source file anyway.
constexpr std::size_t kLargestSource = 0xFFFFFFFFu;

[[noreturn]] void failTooLarge() { throw CommandError("The file is too large to be a source file (4 GB or more)"); }

}  // namespace

SourceList::SourceList(const std::vector<std::string>& lines) {
    for (const std::string& line : lines) {
        if (bytes_.size() + line.size() >= kLargestSource) failTooLarge();
        spans_.push_back({static_cast<std::uint32_t>(bytes_.size()), static_cast<std::uint32_t>(line.size())});
        bytes_ += line;
    }
}

SourceList SourceList::fromBytes(std::string bytes) {
    if (bytes.size() >= kLargestSource) failTooLarge();
    SourceList list;
    list.bytes_ = std::move(bytes);
    const char* data = list.bytes_.data();
    const auto n = static_cast<std::uint32_t>(list.bytes_.size());
    // One span per LF plus one covers LF and CR LF files without regrowth, so the huge-page hint
    // applies to the final array.
    list.spans_.reserve(static_cast<std::size_t>(std::count(data, data + n, '\n')) + 1);
    adviseHugePages(list.spans_.data(), list.spans_.capacity() * sizeof(Span));
    std::uint32_t start = 0;
    for (std::uint32_t i = 0; i < n; ++i) {
        char c = data[i];
        if (c > '\r' || (c != '\r' && c != '\n')) continue;  // most bytes are printable
        list.spans_.push_back({start, i - start});
        // A CR followed by LF is one break, so "a\r\nb" gives two lines, not three.
        if (c == '\r' && i + 1 < n && data[i + 1] == '\n') ++i;
        start = i + 1;
    }
    // Text after the last break becomes the final line; a trailing break adds no empty one.
    if (start < n) list.spans_.push_back({start, n - start});
    return list;
}

}  // namespace tornel::core

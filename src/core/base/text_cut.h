// The two tools the source readers cut lines with: MidText and the character scan.
#pragma once

#include <cstddef>
#include <string_view>

namespace tornel::core {

// The part of s from the 1-based position start, at most count characters; a negative count
// takes the rest; a count of 0, or a start of 0 or past the end, gives an empty text.
inline std::string_view MidText(std::string_view s, long long start, long long count) {
    if (count == 0 || start < 1 || start > static_cast<long long>(s.size())) return {};
    std::size_t from = static_cast<std::size_t>(start - 1);
    if (count < 0) return s.substr(from);
    return s.substr(from, static_cast<std::size_t>(count));
}

// A character scan looks at positions 1 to L-1 of a line of length L: the last character is
// never examined. Returns the 1-based position of the last c found that way, or 0.
inline std::size_t lastScannedPosition(std::string_view line, char c) {
    if (line.size() < 2) return 0;
    std::size_t at = line.substr(0, line.size() - 1).rfind(c);
    return at == std::string_view::npos ? 0 : at + 1;
}

}  // namespace tornel::core

// Cutting the X and Y texts out of a plot line, shared by both HPGL line readers.
#pragma once

#include <cstddef>
#include <string_view>

#include "base/text_cut.h"

namespace tornel::core::plot_text {

// MidText from `start` with the count (until - marker - 1). `until` may be a position kept from
// an earlier line, so the count may be 0 (empty text) or negative (the whole rest of the line).
inline std::string_view cut(std::string_view line, std::size_t start, std::size_t marker, std::size_t until) {
    long long count = static_cast<long long>(until) - static_cast<long long>(marker) - 1;
    return MidText(line, static_cast<long long>(start), count);
}

// A Y text always gives up its last character: the ";" when the count ran to the line's end,
// a digit when it did not.
inline std::string_view withoutLastCharacter(std::string_view text) {
    return text.empty() ? text : text.substr(0, text.size() - 1);
}

// The Y text after a separator at `separator`, bounded by the semicolon position.
inline std::string_view yTextAfter(std::string_view line, std::size_t separator, std::size_t semicolon) {
    return withoutLastCharacter(cut(line, separator + 1, separator, semicolon));
}

}  // namespace tornel::core::plot_text

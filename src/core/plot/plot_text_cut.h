// Cutting the X and Y texts out of a plot line, shared by both HPGL line readers.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "base/text_cut.h"
#include "plot/plot_reader_state.h"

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

// The point of "P?<digits><separator><digits>;", the line a plot is mostly made of, read in one
// pass to what the scans find.
struct PlainPoint {
    std::size_t separatorPosition = 0;  // 1-based, as the state keeps places
    std::string_view xDigits;
    std::string_view yDigits;  // the Y text: the scans run it to the line's end and drop the ";"
    std::uint64_t x = 0;
    std::uint64_t y = 0;
};

inline bool isDigit(char c) { return static_cast<unsigned char>(c - '0') <= 9; }

// Reads the point of a line whose second letter is `letter` or `otherLetter`. False, with the
// point unfinished, for a line of any other form, and where a ";" kept from an earlier line past
// the separator would bound the Y text: the scans decide those.
inline bool readPlainPoint(std::string_view line, char letter, char otherLetter, char separator,
                           std::size_t keptSemicolonPosition, PlainPoint& point) {
    const std::size_t n = line.size();
    if (n < 6 || line[0] != 'P' || (line[1] != letter && line[1] != otherLetter) || line[n - 1] != ';') return false;
    // The closing ";" stops both digit runs, read as numbers on the way.
    std::size_t at = 2;
    for (; isDigit(line[at]); ++at) point.x = point.x * 10 + static_cast<unsigned>(line[at] - '0');
    if (at == 2 || line[at] != separator) return false;
    const std::size_t yStart = at + 1;
    for (at = yStart; isDigit(line[at]); ++at) point.y = point.y * 10 + static_cast<unsigned>(line[at] - '0');
    if (at == yStart || at != n - 1) return false;
    point.separatorPosition = yStart;
    if (keptSemicolonPosition > point.separatorPosition) return false;
    point.xDigits = line.substr(2, yStart - 3);
    point.yDigits = line.substr(yStart, n - yStart - 1);
    return true;
}

// What the scans leave in the state for a plain point: its separator, the instruction's place,
// the texts, and the numbers where both have at most nine digits (which cannot overflow).
inline void takePlainPoint(PlotReaderState& state, const PlainPoint& point, std::size_t commandPosition,
                           std::string_view xText) {
    state.separatorPosition = point.separatorPosition;
    state.commandPosition = commandPosition;
    state.xText = xText;
    state.yText = point.yDigits;
    state.wholeUnits = point.xDigits.size() <= 9 && point.yDigits.size() <= 9;
    state.xUnits = static_cast<std::int32_t>(point.x);
    state.yUnits = static_cast<std::int32_t>(point.y);
}

}  // namespace tornel::core::plot_text

// Where a plot line puts the pen down or lifts it: only its pen instructions do ("PD", "PU", and
// a lone "D" or "U" instruction). The same letters inside other instructions (DI, DF, DT, DR, DV,
// DL, UL) or in the text of a label (LB) move nothing.
#pragma once

#include <cstddef>
#include <string_view>

namespace tornel::core {

// 1-based places of pen letters (the "D" of "PD"), 0 = none.
struct PenPlaces {
    std::size_t lastDown = 0;
    std::size_t lastUp = 0;
    // The last ones before a given place (the move's "A"), for a line that moves between them.
    std::size_t downBefore = 0;
    std::size_t upBefore = 0;
};

namespace plot_pen_detail {

inline bool isCapital(char c) { return static_cast<unsigned char>(c - 'A') < 26; }

}  // namespace plot_pen_detail

// How a reader takes its pen letters. SprintLayout's reader never examines a line's last
// character, and a lone "D" or "U" is a pen instruction to it; CorelDraw's reader looks at the
// pairs "PD" and "PU" only, the last two characters of a line included.
enum class PenLetterRule { sprintLayout, corelDraw };

// Walks the instructions of a line: an instruction starts with one or two capitals; its
// parameters run to ";" or the next capital, a label's text to its terminator (ETX).
inline PenPlaces penPlaces(std::string_view line, std::size_t before = 0,
                           PenLetterRule rule = PenLetterRule::sprintLayout) {
    using plot_pen_detail::isCapital;
    PenPlaces places;
    const std::size_t n = line.size();
    const bool sprint = rule == PenLetterRule::sprintLayout;
    auto take = [&](char letter, std::size_t index) {
        if (sprint && index + 1 >= n) return;  // the last character is never examined
        const std::size_t place = index + 1;
        if (letter == 'D') {
            places.lastDown = place;
            if (place < before) places.downBefore = place;
        } else if (letter == 'U') {
            places.lastUp = place;
            if (place < before) places.upBefore = place;
        }
    };
    std::size_t i = 0;
    while (i < n) {
        if (!isCapital(line[i])) {
            ++i;
            continue;
        }
        if (i + 1 < n && isCapital(line[i + 1])) {
            const char first = line[i], second = line[i + 1];
            i += 2;
            if (first == 'P' && (second == 'D' || second == 'U')) take(second, i - 1);
            if (first == 'L' && second == 'B') {
                const std::size_t end = line.find('\x03', i);
                i = end == std::string_view::npos ? n : end + 1;
                continue;
            }
            // Encoded polyline points are letters and signs up to the ";".
            const bool encoded = first == 'P' && second == 'E';
            while (i < n && line[i] != ';' && (encoded || !isCapital(line[i]))) ++i;
            continue;
        }
        if (sprint) take(line[i], i);  // a one-letter instruction
        ++i;
        while (i < n && line[i] != ';' && !isCapital(line[i])) ++i;
    }
    return places;
}

}  // namespace tornel::core

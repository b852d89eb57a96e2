#include "plot/corel_plot_reader.h"

#include <cstdint>

#include "base/text_cut.h"
#include "plot/plot_pen_instructions.h"
#include "plot/plot_text_cut.h"

namespace tornel::core {
namespace {

bool isDigit(char c) { return static_cast<unsigned char>(c - '0') <= 9; }

}  // namespace

bool CorelPlotReader::readPlainPair(std::string_view line, PlotLineMarks& marks) {
    const std::size_t n = line.size();
    if (n < 6 || line[0] != 'P' || (line[1] != 'D' && line[1] != 'U') || line[n - 1] != ';') return false;
    // The closing ";" stops both digit runs, read as numbers on the way.
    std::size_t blank = 2;
    std::uint64_t x = 0;
    for (; isDigit(line[blank]); ++blank) x = x * 10 + static_cast<unsigned>(line[blank] - '0');
    if (blank == 2 || line[blank] != ' ') return false;
    std::size_t end = blank + 1;
    std::uint64_t y = 0;
    for (; isDigit(line[end]); ++end) y = y * 10 + static_cast<unsigned>(line[end] - '0');
    if (end == blank + 1 || end != n - 1) return false;
    // A ";" kept from an earlier line past the blank would bound the Y text: the scans decide.
    const std::size_t separator = blank + 1;  // 1-based, as the state keeps places
    if (state_.semicolonPosition > separator) return false;

    // What the scans find: no ";" examined, the one pair at place 1, the blank; the X text runs
    // up to and including the blank, the Y text to the line's end less the ";".
    const bool down = line[1] == 'D';
    state_.separatorPosition = separator;
    state_.yText = line.substr(separator, n - separator - 1);
    state_.penState = down ? 1 : 0;
    state_.commandPosition = 1;
    state_.xText = line.substr(2, blank - 1);
    // Nine digits cannot overflow.
    state_.wholeUnits = blank - 2 <= 9 && end - separator <= 9;
    state_.xUnits = static_cast<std::int32_t>(x);
    state_.yUnits = static_cast<std::int32_t>(y);
    marks.movePenState = state_.penState;
    if (mode_ == PlotReaderMode::program) {
        marks.coordinatesPresent = true;
        marks.penDownSeen = down;
        marks.penUpSeen = !down;
        marks.beforeMove = PenLetters::of(down ? 1 : 0, down ? 0 : 1);
        marks.singleInstruction = true;
    }
    return true;
}

PlotLineMarks CorelPlotReader::readLine(std::string_view line) {
    PlotLineMarks marks;
    marks.movePenState = state_.penState;
    if (readPlainPair(line, marks)) return marks;
    const bool program = mode_ == PlotReaderMode::program;
    state_.wholeUnits = false;

    if (std::size_t semicolon = lastScannedPosition(line, ';')) state_.semicolonPosition = semicolon;

    // Pairs start at positions 1 to L-1, so the last pair holds the line's last character. Only
    // pen instructions count: "PD" inside a label's text moves nothing.
    const PenPlaces pen = penPlaces(line, 0, PenLetterRule::corelDraw);
    const bool hasDown = pen.lastDown != 0;
    const bool hasUp = pen.lastUp != 0;
    // 0-based places of the pairs' "P".
    const std::size_t down = hasDown ? pen.lastDown - 2 : 0;
    const std::size_t up = hasUp ? pen.lastUp - 2 : 0;
    if (program) {
        marks.penDownSeen = hasDown;
        marks.penUpSeen = hasUp;
        // The later pair carries the move, so every pair of the line stands before it.
        marks.beforeMove = PenLetters::of(hasDown ? down + 1 : 0, hasUp ? up + 1 : 0);
    }

    if (std::size_t blank = lastScannedPosition(line, ' ')) {
        state_.separatorPosition = blank;
        state_.yText = plot_text::yTextAfter(line, blank, state_.semicolonPosition);
    }

    if (hasDown || hasUp) {
        // The later pair in the line sets the pen and starts the X text.
        const bool downIsLater = hasDown && (!hasUp || down > up);
        state_.penState = downIsLater ? 1 : 0;
        marks.movePenState = state_.penState;
        const std::size_t command = (downIsLater ? down : up) + 1;
        state_.commandPosition = command;
        // Up to the blank included when the blank follows the number; the number conversion
        // skips trailing blanks.
        state_.xText = plot_text::cut(line, command + 2, command, state_.separatorPosition);
        marks.coordinatesPresent = program;
    }
    return marks;
}

}  // namespace tornel::core

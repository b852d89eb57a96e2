// The CorelDraw dialect of the plot line reader (plot_line_reader.h).
#include "plot/plot_line_reader.h"

#include <cstdint>

#include "base/text_cut.h"
#include "plot/plot_pen_instructions.h"
#include "plot/plot_text_cut.h"

namespace tornel::core {

template <>
bool CorelPlotReader::readPlainLine(std::string_view line, PlotLineMarks& marks) {
    plot_text::PlainPoint pair;
    if (!plot_text::readPlainPoint(line, 'D', 'U', ' ', state_.semicolonPosition, pair)) return false;
    // What the scans find: no ";" examined, the one pair at place 1, the blank; the X text runs
    // up to and including the blank.
    const bool down = line[1] == 'D';
    plot_text::takePlainPoint(state_, pair, 1, line.substr(2, pair.xDigits.size() + 1));
    state_.penState = down ? 1 : 0;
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

template <>
void CorelPlotReader::readScannedLine(std::string_view line, PlotLineMarks& marks) {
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
}

}  // namespace tornel::core

#include "vector/corel_plot_reader.h"

#include "gcode/text_cut.h"
#include "vector/plot_text_cut.h"

namespace tornel::core {

PlotLineMarks CorelPlotReader::readLine(std::string_view line) {
    PlotLineMarks marks;
    marks.movePenState = state_.penState;
    const bool program = mode_ == PlotReaderMode::program;

    if (std::size_t semicolon = lastScannedPosition(line, ';')) state_.semicolonPosition = semicolon;

    // Pairs start at positions 1 to L-1, so the last pair holds the line's last character.
    const std::size_t down = line.rfind("PD");
    const std::size_t up = line.rfind("PU");
    const bool hasDown = down != std::string_view::npos;
    const bool hasUp = up != std::string_view::npos;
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

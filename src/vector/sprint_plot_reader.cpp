#include "vector/sprint_plot_reader.h"

#include "gcode/text_cut.h"
#include "vector/plot_text_cut.h"

namespace tornel::core {

PlotLineMarks SprintPlotReader::readLine(std::string_view line) {
    PlotLineMarks marks;
    if (line.size() < 2) return marks;  // the scans examine positions 1 to L-1 only
    const std::string_view examined = line.substr(0, line.size() - 1);
    const bool program = mode_ == PlotReaderMode::program;

    // The conversion mode never looks for ";": its Y text always runs to the line's end.
    if (program) {
        if (std::size_t semicolon = lastScannedPosition(line, ';')) state_.semicolonPosition = semicolon;
    }
    if (std::size_t comma = lastScannedPosition(line, ',')) {
        state_.separatorPosition = comma;
        state_.yText.assign(plot_text::yTextAfter(line, comma, state_.semicolonPosition));
    }
    if (std::size_t command = lastScannedPosition(line, 'A')) {
        state_.commandPosition = command;
        state_.xText.assign(plot_text::cut(line, command + 1, command, state_.separatorPosition));
        marks.coordinatesPresent = program;
    }

    const bool down = examined.find('D') != std::string_view::npos;
    const bool up = examined.find('U') != std::string_view::npos;
    if (program) {
        // One pass over the line: the later letter decides.
        marks.penDownSeen = down;
        marks.penUpSeen = up;
        if (down || up) state_.penState = examined[examined.find_last_of("DU")] == 'D' ? 1 : 0;
    } else {
        // "U" first, then "D": a line with both leaves the pen down.
        if (up) state_.penState = 0;
        if (down) state_.penState = 1;
    }
    return marks;
}

}  // namespace tornel::core

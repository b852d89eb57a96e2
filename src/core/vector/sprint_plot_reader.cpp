#include "vector/sprint_plot_reader.h"

#include "gcode/text_cut.h"
#include "vector/plot_text_cut.h"

namespace tornel::core {

PlotLineMarks SprintPlotReader::readLine(std::string_view line) {
    PlotLineMarks marks;
    if (line.size() < 2) return marks;  // the scans examine positions 1 to L-1 only
    const bool program = mode_ == PlotReaderMode::program;

    // One pass finds what the separate scans would: the last of each marker (1-based, 0 = none).
    std::size_t semicolon = 0, comma = 0, command = 0, down = 0, up = 0;
    for (std::size_t i = 0; i + 1 < line.size(); ++i) {
        switch (line[i]) {
        case ';':
            semicolon = i + 1;
            break;
        case ',':
            comma = i + 1;
            break;
        case 'A':
            command = i + 1;
            break;
        case 'D':
            down = i + 1;
            break;
        case 'U':
            up = i + 1;
            break;
        default:
            break;
        }
    }

    // The conversion mode never looks for ";": its Y text always runs to the line's end.
    if (program && semicolon) state_.semicolonPosition = semicolon;
    if (comma) {
        state_.separatorPosition = comma;
        state_.yText.assign(plot_text::yTextAfter(line, comma, state_.semicolonPosition));
    }
    if (command) {
        state_.commandPosition = command;
        state_.xText.assign(plot_text::cut(line, command + 1, command, state_.separatorPosition));
        marks.coordinatesPresent = program;
    }

    if (program) {
        // One pass over the line: the later letter decides.
        marks.penDownSeen = down != 0;
        marks.penUpSeen = up != 0;
        if (down || up) state_.penState = down > up ? 1 : 0;
    } else {
        // "U" first, then "D": a line with both leaves the pen down.
        if (up) state_.penState = 0;
        if (down) state_.penState = 1;
    }
    return marks;
}

}  // namespace tornel::core

// The SprintLayout dialect of the plot line reader (plot_line_reader.h).
#include "plot/plot_line_reader.h"

#include <array>
#include <cstdint>

#include "base/text_cut.h"
#include "plot/plot_pen_instructions.h"
#include "plot/plot_text_cut.h"

namespace tornel::core {
namespace {

// The markers the reader looks for, and the other capitals, which tell whether a line holds
// more than one instruction; every other byte is `other` and passes unmarked.
enum Marker : unsigned char { other, semicolon, comma, command, down, up, capital, markerCount };

constexpr std::array<unsigned char, 256> kMarkerOf = [] {
    std::array<unsigned char, 256> table{};
    for (int c = 'A'; c <= 'Z'; ++c) table[static_cast<unsigned char>(c)] = capital;
    table[';'] = semicolon;
    table[','] = comma;
    table['A'] = command;
    table['D'] = down;
    table['U'] = up;
    return table;
}();

}  // namespace

template <>
bool SprintPlotReader::readPlainLine(std::string_view line, PlotLineMarks& marks) {
    plot_text::PlainPoint point;
    if (!plot_text::readPlainPoint(line, 'A', 'A', ',', state_.semicolonPosition, point)) return false;
    // What the scans find: no ";" examined, the comma, the "A" at place 2, no pen letter.
    plot_text::takePlainPoint(state_, point, 2, point.xDigits);
    if (mode_ == PlotReaderMode::program) {
        marks.coordinatesPresent = true;
        marks.singleInstruction = true;
    }
    return true;
}

template <>
void SprintPlotReader::readScannedLine(std::string_view line, PlotLineMarks& marks) {
    if (line.size() < 2) return;  // the scans examine positions 1 to L-1 only
    const bool program = mode_ == PlotReaderMode::program;
    state_.wholeUnits = false;

    // One pass finds what the separate scans would: the last place of each marker (1-based,
    // 0 = none). Most bytes are digits, and only markers take the branch.
    std::size_t last[markerCount] = {};
    const auto* bytes = reinterpret_cast<const unsigned char*>(line.data());
    for (std::size_t i = 0; i + 1 < line.size(); ++i) {
        const unsigned marker = kMarkerOf[bytes[i]];
        if (marker != other) last[marker] = i + 1;
    }

    // The conversion mode never looks for ";": its Y text always runs to the line's end.
    if (program && last[semicolon]) state_.semicolonPosition = last[semicolon];
    if (std::size_t separator = last[comma]) {
        state_.separatorPosition = separator;
        state_.yText = plot_text::yTextAfter(line, separator, state_.semicolonPosition);
    }
    const std::size_t move = last[command];
    if (move) {
        state_.commandPosition = move;
        state_.xText = plot_text::cut(line, move + 1, move, state_.separatorPosition);
        marks.coordinatesPresent = program;
    }

    // Pen letters are looked for instruction by instruction only in the lines that hold one.
    const PenPlaces pen = last[down] || last[up] ? penPlaces(line, move) : PenPlaces{};
    const std::size_t lastDown = pen.lastDown, lastUp = pen.lastUp;
    if (program) {
        // Capitals after the second place, or a ";" inside, mean another instruction follows.
        marks.singleInstruction =
            last[semicolon] == 0 && last[capital] <= 2 && move <= 2 && last[down] <= 2 && last[up] <= 2;
        marks.penDownSeen = lastDown != 0;
        marks.penUpSeen = lastUp != 0;
        if (move && (lastDown > move || lastUp > move)) {
            // Pen instructions on both sides of the move: the heights of those before it come
            // before it, the others after it.
            marks.beforeMove = PenLetters::of(pen.downBefore, pen.upBefore);
            marks.afterMove = PenLetters::of(lastDown > move ? lastDown : 0, lastUp > move ? lastUp : 0);
        } else {
            marks.beforeMove = PenLetters::of(lastDown, lastUp);
        }
        if (marks.beforeMove.endState >= 0) marks.movePenState = marks.beforeMove.endState;
        // One pass over the line: the later instruction decides.
        if (lastDown || lastUp) state_.penState = lastDown > lastUp ? 1 : 0;
    } else {
        // "U" first, then "D": a line with both leaves the pen down.
        if (lastUp) state_.penState = 0;
        if (lastDown) state_.penState = 1;
    }
}

}  // namespace tornel::core

// What the HPGL line readers carry from one plot line to the next, and what they report per line.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace tornel::core {

// SprintLayout plots carry their points in "PA x,y;" and the pen in "PU;" and "PD;";
// CorelDraw plots carry both in "PU x y;" and "PD x y;".
enum class PlotDialect { sprintLayout, corelDraw };

// The program mode feeds Make G-code and reports per-line marks; the conversion mode feeds the
// DXF conversions, starts its texts at "0" so that every line yields a point, and reports none.
enum class PlotReaderMode { program, conversion };

// Positions are 1-based places in the line where they were found (0 = none yet). They are kept
// as found and used unchanged on later lines, never re-based to the line being read.
//
// The texts are views into the lines they were cut from, and a text may come from any earlier
// line: every line handed to a reader must stay as it is while the reader is used, as the lines
// of a SourceList do. Copying each text out of its line cost more than finding it.
struct PlotReaderState {
    std::size_t semicolonPosition = 0;
    std::size_t separatorPosition = 0;
    std::size_t commandPosition = 0;
    std::string_view xText;
    std::string_view yText;
    // The two texts as whole plotter units, where the reader found both to be plain runs of at
    // most nine digits and read them on its way; false where the texts must be converted.
    bool wholeUnits = false;
    std::int32_t xUnits = 0;
    std::int32_t yUnits = 0;
    int penState = 0;  // 0 = up, 1 = down

    static PlotReaderState startingFor(PlotReaderMode mode) {
        PlotReaderState state;
        if (mode == PlotReaderMode::conversion) state.xText = state.yText = "0";
        return state;
    }
};

// The pen letters of one part of a line: at most one lift and one plunge, and the pen they
// leave.
struct PenLetters {
    bool downSeen = false;
    bool upSeen = false;
    int endState = -1;  // 1 down, 0 up: the later letter; -1 when there is none

    static PenLetters of(std::size_t lastDown, std::size_t lastUp) {
        PenLetters letters;
        letters.downSeen = lastDown != 0;
        letters.upSeen = lastUp != 0;
        if (lastDown || lastUp) letters.endState = lastDown > lastUp ? 1 : 0;
        return letters;
    }
};

// What one line held, cleared for every line; always empty in the conversion mode.
struct PlotLineMarks {
    bool coordinatesPresent = false;
    bool penDownSeen = false;  // anywhere in the line
    bool penUpSeen = false;
    // A line such as "PU;PA10,20;PD;" lifts, moves, then plunges: the letters before the move's
    // command and those after it, split so that a program can keep that order. A line without
    // a move has all its letters before.
    PenLetters beforeMove;
    PenLetters afterMove;
    // The pen the move is made with: the last letter before its command, or the pen carried
    // from earlier lines.
    int movePenState = 0;
    // The line holds at most one instruction, standing at its start (false where the reader did
    // not find out): most plot lines do, and only the others need to be taken apart instruction
    // by instruction.
    bool singleInstruction = false;
};

}  // namespace tornel::core

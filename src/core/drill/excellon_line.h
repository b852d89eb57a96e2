// One line of an Excellon drill file as the readers see it: the drilling program and the drawing
// of holes read the same file the same way.
#pragma once

#include <string>
#include <string_view>

#include "base/numbers.h"

namespace tornel::core {

// What a line beginning with "G" does to the reading of the lines after it: G00 to G03 start a
// rout path (the coordinates that follow are moves of a router bit, not holes) and G05 or G81
// return to drilling.
enum class ModeChange { None, Rout, Drill };
ModeChange modeChange(std::string_view line);

// What one line of the drill file holds. The texts view the line.
struct DrillLine {
    bool hasX = false, hasY = false;
    bool hasDefinition = false;
    bool selectsTool = false;
    bool endsHeader = false;
    // Begins with "G" or "M": a machine code such as G93 (zero set), G00 (rout move) or M30,
    // never a hole, whatever coordinates it carries.
    bool isCode = false;
    // Holds G85: a slot routed from one point to another, not a hole at its end.
    bool isSlot = false;
    bool hasPoint = false;  // a "." somewhere in the line
    std::string_view xText, yText, cText;
    std::string_view toolDigits;  // after the T, leading zeros dropped; empty when no digit follows
    std::string_view tText;       // the tool number as the program names it

    bool hasCoordinates() const { return hasX || hasY; }
};

// The last X, Y and C before the line's last character, the tool of a line beginning with "T"
// (a definition only when it holds a C), the end of the header ("%").
DrillLine readDrillLine(std::string_view line);

// The number a tool's C text starts with: other CAM programs follow the diameter with the
// tool's feed, speed and the like ("0.028F200S100"), or a note ("0.8(PTH)"). The whole text where
// it starts with no number, so that its conversion quotes all of it.
std::string_view toolDiameterText(std::string_view cText);

// A coordinate text in thousandths as millimetres, unrounded. Whole numbers, nearly every
// coordinate of a drill file, are written from their digits. Throws NumberConversionError.
inline NumberText coordinateMillimetres(std::string_view text) {
    if (std::optional<NumberText> whole = NumberText::ofThousandths(text)) return *whole;
    return NumberText(static_cast<double>(textToNumber(text) / 1000.0L));
}

}  // namespace tornel::core

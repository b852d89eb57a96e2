// How a drill file's coordinates are read and what the drilling program does beyond the holes:
// the choices the main window, prog.ini and the command line offer, with the words each of them
// stores and accepts.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tornel::core {

// Board: every coordinate is thousandths of a millimetre, whatever the file declares, as the
// board program we started from writes its files. File: the units, zeros and digits the file
// declares, a checked guess where it says too little. Custom: as the user sets them.
enum class DrillFormatMode { Board, File, Custom };

enum class DrillUnits { Millimetre, Inch };

// Which zeros a coordinate without a decimal point leaves out. Excellon names what it keeps:
// "TZ" (trailing zeros kept) leaves out the leading ones, "LZ" (leading zeros kept) the
// trailing ones.
enum class OmittedZeros { Leading, Trailing, None };

// Digits before and after the implied decimal point: "2:4" for 0.0001 inch steps.
struct DrillDigits {
    int integer = 3;
    int decimal = 3;
    bool operator==(const DrillDigits&) const = default;
};

struct DrillFormat {
    DrillFormatMode mode = DrillFormatMode::Board;
    // The custom reading; the other modes ignore them.
    DrillUnits units = DrillUnits::Millimetre;
    OmittedZeros zeros = OmittedZeros::Leading;
    DrillDigits digits;
    bool operator==(const DrillFormat&) const = default;
};

// Slots (G85, and rout paths between M15 and M16/M17) are either left out with a warning or
// milled with the drill bit.
enum class SlotHandling { Skip, Mill };

// The words the command line takes and prog.ini stores: "board", "file", "custom"; "mm",
// "inch"; "leading", "trailing", "none"; "2:4"; "skip", "mill"; "file", "short". Each reader returns nothing for
// any other text (no blanks, case as written here).
std::string_view drillFormatModeWord(DrillFormatMode mode);
std::optional<DrillFormatMode> drillFormatModeOfWord(std::string_view word);
std::string_view drillUnitsWord(DrillUnits units);
std::optional<DrillUnits> drillUnitsOfWord(std::string_view word);
std::string_view omittedZerosWord(OmittedZeros zeros);
std::optional<OmittedZeros> omittedZerosOfWord(std::string_view word);
std::string drillDigitsWord(DrillDigits digits);
// Each count 0 to 9, at least one digit in all.
std::optional<DrillDigits> drillDigitsOfWord(std::string_view word);
std::string_view slotHandlingWord(SlotHandling slots);
std::optional<SlotHandling> slotHandlingOfWord(std::string_view word);
// "short" for each tool's holes in a short order, "file" for the file's order.
std::string_view holeOrderWord(bool shortOrder);
std::optional<bool> shortHoleOrderOfWord(std::string_view word);

}  // namespace tornel::core

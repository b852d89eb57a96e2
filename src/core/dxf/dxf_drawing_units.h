// The unit a DXF drawing's header names for its numbers, and what one of them is in millimetres,
// the only unit the milling program writes.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tornel::core {

// The units a user can name for a drawing whose header names none.
enum class DrawingUnitChoice { Millimetres, Inches, Centimetres };

// The words of the choice, as prog.ini keeps it and --drawing-units takes it: mm, inch, cm.
std::string_view drawingUnitWord(DrawingUnitChoice unit);
std::optional<DrawingUnitChoice> drawingUnitOfWord(std::string_view word);

// The distance curves flattened to arcs and lines may stray from the drawing, in millimetres.
inline constexpr double kDefaultChordTolerance = 0.01;

struct DxfDrawingUnits {
    long double millimetres = 1;  // one drawing unit
    // What the user must hear about the unit: the conversion made, or the guess.
    std::optional<std::string> warning;
};

// From the texts of $INSUNITS and $MEASUREMENT, each when the header holds it. A drawing in
// millimetres, without units, or without either variable is taken as it stands, silently; one
// in another unit is converted; one whose header says only "imperial" is taken as it stands
// with a warning, and so is one whose unit code is not known.
// A drawing that names no unit ($INSUNITS absent or 0) is read in unitWhenUnnamed when the user
// chose one, with a warning that says so.
DxfDrawingUnits dxfDrawingUnits(std::optional<std::string_view> insUnits, std::optional<std::string_view> measurement,
                                std::optional<DrawingUnitChoice> unitWhenUnnamed = std::nullopt);

// Whether the header leaves the unit to the user: no $INSUNITS, or code 0.
bool dxfUnitIsUnnamed(std::optional<std::string_view> insUnits);

}  // namespace tornel::core

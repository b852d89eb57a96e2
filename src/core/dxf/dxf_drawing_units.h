// The unit a DXF drawing's header names for its numbers, and what one of them is in millimetres,
// the only unit the milling program writes.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tornel::core {

struct DxfDrawingUnits {
    long double millimetres = 1;  // one drawing unit
    // What the user must hear about the unit: the conversion made, or the guess.
    std::optional<std::string> warning;
};

// From the texts of $INSUNITS and $MEASUREMENT, each when the header holds it. A drawing in
// millimetres, without units, or without either variable is taken as it stands, silently; one
// in another unit is converted; one whose header says only "imperial" is taken as it stands
// with a warning, and so is one whose unit code is not known.
DxfDrawingUnits dxfDrawingUnits(std::optional<std::string_view> insUnits, std::optional<std::string_view> measurement);

}  // namespace tornel::core

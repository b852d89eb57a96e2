// What one line of a drill file declares about the reading of its coordinates: units, which
// zeros are left out, digits, incremental input. Every board program has its own words for it.
#pragma once

#include <optional>
#include <string_view>

#include "drill/drill_format.h"

namespace tornel::core {

struct DrillDeclaration {
    std::optional<DrillUnits> units;
    std::optional<OmittedZeros> zeros;
    std::optional<DrillDigits> digits;
    // The coordinates carry decimal points (KiCad's "FORMAT={-:-/ ... / decimal}").
    bool decimal = false;
    std::optional<bool> incremental;  // ICI,ON / ICI,OFF; G90 / G91 where the line is a code

    bool any() const { return units || zeros || digits || decimal || incremental; }
};

// Reads METRIC and INCH (",LZ" or ",TZ" and a "000.000" template after them), M71 and M72, G70
// and G71, G90 and G91, ICI, and the comments ";FILE_FORMAT=2:4" (Altium, Protel) and
// ";FORMAT={3:3/ absolute / metric / suppress leading zeros}" (KiCad). Nothing for other lines.
DrillDeclaration readDrillDeclaration(std::string_view line);

}  // namespace tornel::core

/*
 * Walks the drawing's group pairs only as far as the header reaches and keeps the value that
 * follows $INSUNITS. The first record must be a SECTION named HEADER, or the walk stops there with
 * no unit found. The answer then comes from dxfUnitIsUnnamed.
 */
#include "dxf/dxf_header_unit.h"

#include <optional>
#include <string_view>

#include "dxf/dxf_drawing_units.h"
#include "dxf/dxf_group_pairs.h"

namespace tornel::core {

bool dxfDrawingLeavesUnitToUser(const SourceList& source) {
    std::optional<std::string_view> insUnits;
    bool inHeader = false;
    bool awaitingSectionName = false;
    bool awaitingUnitCode = false;
    visitDxfGroupPairs(source, [&](int code, std::string_view value) {
        const std::string_view text = withoutSurroundingBlanks(value);
        if (code == 0) {
            // The header is the first section when there is one: any other record ends the look.
            if (inHeader || text != "SECTION") return false;
            awaitingSectionName = true;
            return true;
        }
        if (awaitingSectionName) {
            awaitingSectionName = false;
            // A first section other than HEADER ends the walk at once.
            inHeader = code == 2 && text == "HEADER";
            return inHeader;
        }
        if (code == 9) {
            awaitingUnitCode = text == "$INSUNITS";
            return true;
        }
        // The value is kept unstripped and taken from whichever pair follows $INSUNITS, whatever
        // its group code.
        if (awaitingUnitCode) insUnits = value;
        awaitingUnitCode = false;
        return true;
    });
    return dxfUnitIsUnnamed(insUnits);
}

}  // namespace tornel::core

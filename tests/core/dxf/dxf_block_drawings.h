// Blocks and inserts for the small DXF drawings of the tests, written as AutoCAD 2000 lays out
// its group codes.
#pragma once

#include <initializer_list>
#include <string>

#include "dxf_drawing_builder.h"

namespace tornel::testing {

// An INSERT of the block name at (x, y) on layer, with the codes after its point (scales 41 and
// 42, rotation 50, columns 70, rows 71, spacings 44 and 45, extrusion 210 to 230).
inline Lines insertEntity(const char* name, const char* x, const char* y, const Lines& codes = {},
                          const char* layer = "0") {
    Lines lines = {"  0", "INSERT", "  8", layer, "  2", name, " 10", x, " 20", y};
    lines.insert(lines.end(), codes.begin(), codes.end());
    return lines;
}

// A BLOCK record named name with its base point, its entities and its ENDBLK.
inline Lines blockDefinition(const char* name, const char* baseX, const char* baseY, const Lines& entities) {
    Lines lines = {"  0", "BLOCK", "  8", "0", "  2", name, " 70", "     0", " 10", baseX, " 20", baseY, "  3", name};
    lines.insert(lines.end(), entities.begin(), entities.end());
    lines.insert(lines.end(), {"  0", "ENDBLK", "  8", "0"});
    return lines;
}

// The drawing with a blocks section holding blocks before its entity section.
inline Lines withBlocks(Lines drawing, std::initializer_list<Lines> blocks) {
    Lines section = {"  0", "SECTION", "  2", "BLOCKS"};
    for (const Lines& block : blocks) section.insert(section.end(), block.begin(), block.end());
    section.insert(section.end(), {"  0", "ENDSEC"});
    for (std::size_t i = 0; i + 3 < drawing.size(); ++i) {
        if (drawing[i + 1] == "SECTION" && drawing[i + 3] == "ENTITIES") {
            drawing.insert(drawing.begin() + static_cast<std::ptrdiff_t>(i), section.begin(), section.end());
            break;
        }
    }
    return drawing;
}

}  // namespace tornel::testing

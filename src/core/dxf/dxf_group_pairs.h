// Walking a DXF drawing's lines as group code and value pairs, for the quick looks the window
// takes at a drawing when it is opened.
#pragma once

#include <cstddef>
#include <string_view>

#include "files/source_list.h"

namespace tornel::core {

inline std::string_view withoutSurroundingBlanks(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    return text;
}

// Calls visit(code, value) for each pair in file order until it returns false. A line that holds
// no group code (at most four digits between blanks, after a byte order mark on the first line)
// is passed over, so that a line too many or too few costs one pair, not the rest of the drawing.
template <class Visit>
void visitDxfGroupPairs(const SourceList& source, Visit&& visit) {
    for (std::size_t k = 0; k + 1 < source.size(); ++k) {
        std::string_view line = source.at(k);
        if (k == 0 && line.substr(0, 3) == "\xEF\xBB\xBF") line.remove_prefix(3);
        line = withoutSurroundingBlanks(line);
        if (line.empty() || line.size() > 4) continue;
        int code = 0;
        bool digits = true;
        for (char c : line) {
            digits = digits && c >= '0' && c <= '9';
            code = code * 10 + (c - '0');
        }
        if (!digits) continue;
        ++k;
        if (!visit(code, source.at(k))) return;
    }
}

}  // namespace tornel::core

#include "gcode/program_text.h"

#include <algorithm>

#include "files/huge_pages.h"

namespace tornel::core {

void ProgramText::reserve(std::size_t bytes) {
    if (spill_) bytes = std::min(bytes, spillThreshold_ + (std::size_t{64} << 10));
    if (bytes <= text_.capacity()) return;
    text_.reserve(bytes);
    adviseHugePages(text_.data(), text_.capacity());
}

}  // namespace tornel::core

/*
 * Tracks the Z the program last set, and writes a safe-height move before travel from an unknown
 * height or before an end down in the work.
 */
#include "base/tool_height.h"

#include "base/numbers.h"

namespace tornel::core {

void ToolHeight::note(std::string_view zText) {
    long double z = 0;
    if (tryTextToNumber(zText, z))
        z_ = static_cast<double>(z);
    else
        z_.reset();
}

void ToolHeight::setBeforeTravel(ProgramText& program, std::string_view safeZ) {
    if (!known()) writeSafeHeight(program, safeZ);
}

void ToolHeight::liftBeforeEnd(ProgramText& program, std::string_view safeZ) {
    if (down()) writeSafeHeight(program, safeZ);
}

void ToolHeight::writeSafeHeight(ProgramText& program, std::string_view safeZ) {
    program.addLine({"G0 Z", safeZ});
    // Noting the typed text leaves the height unknown when safeZ is no number, so the next travel
    // writes the lift again.
    note(safeZ);
}

}  // namespace tornel::core

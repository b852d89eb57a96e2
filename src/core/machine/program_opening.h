// The opening lines shared by the programs made from plots and drawings.
#pragma once

#include <string_view>

#include "base/program_text.h"
#include "machine/machine_dialect.h"

namespace tornel::core {

// The spindle runs at a fixed speed; only the feed comes from the main window, as typed.
inline void writeVectorProgramOpening(ProgramText& program, MachineKind machine, std::string_view feed) {
    MachineDialect(machine).writeOpening(program);
    program.addLine("G90");
    program.addLine("M3 S30000");
    program.addLine({"G1 F", feed});
}

}  // namespace tornel::core

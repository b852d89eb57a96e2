// The program from a Taberu router file (.rou): tool and machine lines copied as they stand,
// coordinate lines turned into rapid moves.
#pragma once

#include <string_view>

#include "base/job.h"
#include "base/machine_kind.h"
#include "base/program_text.h"
#include "files/source_list.h"

namespace tornel::core {

// Empties program and writes the program for the router file in source. The file sets no height:
// "G0 Z" and safeZ (the main window's safe height, as typed) come before its first move, and
// again after a copied line that may have moved the tool. Throws NumberConversionError on an X or
// Y text that is no number, with the lines written so far left in program and no closing lines.
// The file's tool and machine lines go in as comments where the machine would not read them.
void makeTaberuProgram(const SourceList& source, std::string_view safeZ, ProgramText& program, Job& job,
                       MachineKind machine = MachineKind::Mach3);

}  // namespace tornel::core

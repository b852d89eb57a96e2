// The drilling program split into one whole program per tool, for a machine whose operator
// changes the bit between files instead of at a tool change inside one program.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "base/job.h"
#include "base/program_text.h"
#include "drill/excellon_drill.h"
#include "files/source_list.h"

namespace tornel::core {

struct ToolProgram {
    std::string tool;  // as the program names it: "1" for T01
    ProgramText program;
};

// For every tool that drills, in the order of its first hole, the program makeDrillProgram writes
// with onlyTool set to it: its own opening, the tool change with that tool's feed and speed
// prompts, its holes and the lifted end. Together they drill the holes of the whole program. How
// the file is read and each warning are told once, and a prompt one program asked is not asked
// again for the next (the spindle speed of the opening). Throws what makeDrillProgram throws, and
// CommandError "The drill file has no holes: there is no tool to write a program for".
std::vector<ToolProgram> makeDrillProgramsPerTool(const SourceList& source, const DrillParameters& parameters,
                                                  Job& job);

// Where one tool's program goes, beside the path the user named: "_T" and the tool before the
// extension ("board.nc" gives "board_T1.nc"; "board" gives "board_T1"). A dot in a folder's name
// is no extension.
std::string toolFileName(std::string_view path, std::string_view tool);

}  // namespace tornel::core

// The drilling program from an Excellon drill file: a tool change block with prompts for each
// tool selection, a rapid move, descent, feed move and retreat for each hole.
#pragma once

#include <string>

#include "base/job.h"
#include "base/path_parameters.h"
#include "base/program_text.h"
#include "drill/drill_format.h"
#include "drill/drill_texts.h"
#include "files/source_list.h"

namespace tornel::core {

// The main window's texts and check boxes the drilling program uses, copied into the program
// exactly as typed. Defaults are the main window's design values; the safe height and depth boxes
// are the plot and drawing programs' too, and keep their values there.
struct DrillParameters {
    std::string safeZ = PathParameters{}.safeZ;       // edt_Zup
    std::string drillDepth = PathParameters{}.depth;  // edt_Zdown
    std::string startZ = "0.05";                      // edt_Zzero: where the feed move begins
    std::string toolChangeZ = "30";                   // edt_ztc
    std::string spindleOnZ = "0.5";                   // edt_dzup
    std::string spindleOffZ = "0.1";                  // edt_m5zup
    bool toolChangeMove = true;                       // chk_m
    bool spindlePerHole = false;                      // chk_spind
    DrillFormat format;                               // how the coordinates are read
    // Not named "slots": Qt takes that word for a macro in every window that includes this.
    SlotHandling slotHandling = SlotHandling::Skip;
    bool shortHoleOrder = false;  // each tool's holes in a short order instead of the file's
    // Empty: every tool. Otherwise the one tool whose holes the program drills, as the program
    // names it ("1" for T01): the program a file holding that tool alone would give.
    std::string onlyTool;
    MachineKind machine = PathParameters{}.machine;  // the controller the program is for
    DrillPromptTexts prompts;                        // what the prompts for speeds and feeds say
};

// Empties program and writes the drilling program for the drill file in source. Asks for
// spindle speeds and feeds through job. After every tool change the safe height is set before
// anything else moves. Throws CommandError, with the lines written so far left in program:
// NumberConversionError on a bad coordinate, "Hole before any tool selection (line N)" for a hole
// that no tool change gave a feed, "Feed: 'abc' is not a valid floating point value" (or
// "Spindle speed: ...") for a prompt answered with no number.
void makeDrillProgram(const SourceList& source, const DrillParameters& parameters, ProgramText& program, Job& job);

}  // namespace tornel::core

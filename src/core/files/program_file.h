// What the save command writes: the bytes of a program file and the name it is written under.
#pragma once

#include <string>
#include <string_view>

namespace tornel::core {

// The program text with every line ending in CR LF, the last one included. Lines of text end
// at CR LF, a lone CR or a lone LF, so a text the user edited is written the same way.
std::string programFileBytes(std::string_view text);

// ".tap" appended to the chosen name, unless the name already ends in ".tap" in any case, or in
// ".stl": a relief surface keeps the extension mesh programs go by.
std::string tapFileName(std::string_view chosenName);

// Whether the program text holds an ASCII STL surface rather than a program.
bool holdsStl(std::string_view text);

// The save proposal after an open command: the opened file's name without its folders,
// followed by "_gcode" (main.drl gives main.drl_gcode; no name gives "_gcode").
std::string saveProposal(std::string_view openFileName);

}  // namespace tornel::core

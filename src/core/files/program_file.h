// What the save command writes: the bytes of a program file and the name it is written under.
#pragma once

#include <string>
#include <string_view>

namespace tornel::core {

// The program text with every line ending in CR LF, the last one included. Lines of text end
// at CR LF, a lone CR or a lone LF, so a text the user edited is written the same way.
std::string programFileBytes(std::string_view text);

// The name a file is written under: the chosen name with the extension of the file type chosen
// in the save dialog (its pattern, "*.tap"), unless the name already ends in it in any case.
// A pattern without one extension ("*.*") keeps the name as chosen. job gives job.tap with
// "*.tap" and job.stl with "*.stl"; job.tap.txt gives job.tap.txt.tap with "*.tap".
std::string savedFileName(std::string_view chosenName, std::string_view filterPattern);

// Whether the program text holds an ASCII STL surface rather than a program.
bool holdsStl(std::string_view text);

// The save proposal after an open command: the opened file's name without its folders,
// followed by "_gcode" (main.drl gives main.drl_gcode; no name gives "_gcode").
std::string saveProposal(std::string_view openFileName);

}  // namespace tornel::core

// What the save command writes: the bytes of a program file and the name it is written under.
#pragma once

#include <string>
#include <string_view>

namespace tornel::core {

// The line ends of a program file as Mach3 and LinuxCNC read them; GRBL's senders get LF.
inline constexpr std::string_view kCrLf = "\r\n";

// The program text with every line ending in lineEnd, the last one included. Lines of text end
// at CR LF, a lone CR or a lone LF, so a text the user edited is written the same way.
std::string programFileBytes(std::string_view text, std::string_view lineEnd = kCrLf);

// The same line ends for a text handed over in pieces, as a large program is written: a CR LF
// split between two pieces is still one line end. Unlike programFileBytes it adds no line end
// after an unfinished last line, so the bytes are the text's own apart from its line ends.
class LineEndRewriter {
public:
    explicit LineEndRewriter(std::string_view lineEnd) : lineEnd_(lineEnd) {}
    // The piece with its line ends rewritten.
    std::string rewrite(std::string_view piece);

private:
    std::string_view lineEnd_;
    bool afterCr_ = false;
};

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

// Which open command a file belongs to, told from its name and its first bytes: a file given on
// the command line, dropped on the window or chosen in the plain Open dialog opens as if it had
// been chosen in the open dialog of its kind.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace tornel::core {

enum class FileKind { ExcellonDrill, HpglPlot, DxfDrawing, Picture, GcodeProgram, Unknown };

// How many bytes of a file fileKindByContent looks at: enough for a drill file's header or a
// plot's first instructions, little enough to read at once for every file dropped.
inline constexpr std::size_t kFileKindSniffBytes = 4096;

// The kind an extension stands for alone; Unknown for one that several kinds use (.tap, .nc and
// .cnc hold drill files as often as programs, .txt anything) and for one that names no kind.
FileKind fileKindOfExtension(std::string_view fileName);

// The kind the first bytes of a file show: a picture by its signature, a DXF drawing by its
// first group, a drill file by its header (M48) or tool definitions, a plot by its first
// instruction, a program by its G and M words; Unknown when they show none of these.
FileKind fileKindByContent(std::string_view firstBytes);

// By the extension where it tells, otherwise by the content.
FileKind fileKindOf(std::string_view fileName, std::string_view firstBytes);

// The file's first count bytes (fewer for a shorter file). Throws CommandError "Cannot open
// file "<path>". <reason>" as every reader does.
std::string readFileStart(const std::string& path, std::size_t count = kFileKindSniffBytes);

}  // namespace tornel::core

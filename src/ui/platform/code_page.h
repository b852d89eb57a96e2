// The window edge of the program's texts: core texts are Windows-1251 bytes, Qt texts are
// Unicode. Every text that crosses between a window and the core passes through here.
#pragma once

#include <QString>
#include <string>
#include <string_view>

namespace tornel::platform {

QString fromCodePage(std::string_view cp1251);
std::string toCodePage(const QString& text);

// A file name as the core opens it (the file system's own bytes) and back.
std::string toFileName(const QString& path);
QString fromFileName(std::string_view path);

// The text of an error message for a box. Messages mix program text (Windows-1251) with file
// names (the file system's UTF-8): a message that is valid UTF-8 is taken as such.
QString fromMessage(std::string_view message);

}  // namespace tornel::platform

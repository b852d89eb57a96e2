// Texts shown on the terminal: program text in Windows-1251 made readable, and nothing from a
// file able to move the cursor, clear the screen or change colours.
#pragma once

#include <cstdio>
#include <initializer_list>
#include <string>
#include <string_view>

namespace tornel::cli {

// Writes text with its control characters (below 0x20, DEL, and the C1 range U+0080..U+009F in
// UTF-8) escaped as \xNN, each byte of them; every other byte is written as it is. Allocates
// nothing, so it still works when memory has run out.
void writeForTerminal(std::FILE* to, std::string_view text);

// One line on standard error, its pieces written with writeForTerminal.
void reportLine(std::initializer_list<std::string_view> pieces);

// A message of the core (8-bit program text, which may quote a source line): shortened when it
// quotes a huge line and turned into UTF-8, ready for writeForTerminal.
std::string programMessage(std::string_view cp1251);

}  // namespace tornel::cli

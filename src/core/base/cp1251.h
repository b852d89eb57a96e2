// Windows-1251, the code page of the program's texts and files, to and from UTF-8.
#pragma once

#include <string>
#include <string_view>

namespace tornel::core {

std::string cp1251ToUtf8(std::string_view text);
// Characters that Windows-1251 cannot hold become "?".
std::string utf8ToCp1251(std::string_view text);

// True when text holds at least one non-ASCII character and is well-formed UTF-8 throughout.
// Windows-1251 text with Cyrillic letters practically never is: its letters are UTF-8 lead bytes
// followed by more letters, not by continuation bytes.
bool isUtf8Text(std::string_view text);

}  // namespace tornel::core

// Windows-1251, the code page of the program's texts and files, to and from UTF-8.
#pragma once

#include <string>
#include <string_view>

namespace tornel::core {

std::string cp1251ToUtf8(std::string_view text);
// Characters that Windows-1251 cannot hold become "?".
std::string utf8ToCp1251(std::string_view text);

}  // namespace tornel::core

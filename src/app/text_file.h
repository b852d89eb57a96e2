// Reading a source file and writing a program file, with the error texts the user sees.
#pragma once

#include <string>
#include <string_view>

namespace tornel::core {

// The whole file as bytes. Throws CommandError "Cannot open file "<path>". <reason>".
std::string readFileBytes(const std::string& path);

// Writes bytes to a temporary file beside path and renames it over path, so a failed write
// never leaves a half-written program. Throws CommandError "Cannot create file "<path>". <reason>".
void writeFileAtomically(const std::string& path, std::string_view bytes);

}  // namespace tornel::core

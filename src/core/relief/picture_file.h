// Reading a picture file whole, as bytes: a picture holds NUL bytes, which the source file
// reader refuses, and has a size limit of its own.
#pragma once

#include <cstddef>
#include <string>

namespace tornel::core {

// The largest picture file read: a 32-bit BMP of the largest picture the commands take, with room
// for its headers. A larger file, or an endless device, is refused at that size.
inline constexpr std::size_t kMaxPictureFileBytes = std::size_t{201} << 20;

// Throws CommandError "Cannot open file "<path>". <reason>" when the file cannot be read, and
// "Bitmap image is too large" past kMaxPictureFileBytes.
std::string readPictureFile(const std::string& path);

}  // namespace tornel::core

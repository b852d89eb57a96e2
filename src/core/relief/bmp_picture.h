// The reading of a BMP picture into the red components the relief commands use: every BMP kind
// in use (1, 4, 8 bits with a palette, RLE4 and RLE8, 16 and 32 bits with or without bit
// fields, 24 bits, bottom-up and top-down), with no picture library.
#pragma once

#include <string_view>

#include "relief/pixel_source.h"

namespace tornel::core {

// The bytes of a BMP file as a red plane. Throws CommandError "Bitmap image is not valid" for
// anything that is no BMP picture or is cut short, and the error of requirePictureSize for a
// declared size too large, before any memory is taken for it.
RedPlane readBmpPicture(std::string_view bytes);

// Whether the bytes start as a BMP file does ("BM").
inline bool looksLikeBmp(std::string_view bytes) { return bytes.size() >= 2 && bytes[0] == 'B' && bytes[1] == 'M'; }

}  // namespace tornel::core

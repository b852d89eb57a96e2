// A PNG file of an RGB picture, made without a compression library: the pixel rows are kept in
// stored (uncompressed) deflate blocks, which every PNG reader takes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tornel::core {

// The bytes of an 8-bit RGB PNG of width x height pixels, given row by row from the top as
// 0xRRGGBB. pixels must hold width * height values.
std::string pngFileBytes(const std::vector<std::uint32_t>& pixels, int width, int height);

// The CRC-32 of PNG chunks (and of zip), and the Adler-32 that ends a zlib stream.
std::uint32_t crc32(const unsigned char* bytes, std::size_t size, std::uint32_t crc = 0);
std::uint32_t adler32(const unsigned char* bytes, std::size_t size, std::uint32_t adler = 1);

}  // namespace tornel::core

// The entry point of the picture reader module, which tornel-cli loads at run time only when a
// picture is no BMP: a program that reads drill files and BMP pictures never loads Qt, starts
// faster and runs in less memory. Plain types only, so that tornel-cli needs no Qt header.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "picture_io/picture_read_status.h"

namespace tornel::picture_io {

inline constexpr char kPictureReaderModule[] = "libtornel_picture_reader.so";
inline constexpr char kPictureReaderEntry[] = "tornel_read_picture_reds";

struct ModuleReds {
    PictureReadStatus status = PictureReadStatus::NotAPicture;
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> reds;
};

// The entry's type: reads the bytes as readWithQt does and fills out. Throws
// nothing but std::bad_alloc, which reaches the caller as any exception does.
using ReadPictureReds = void (*)(const char* bytes, std::size_t size, long long maxPixels, ModuleReds* out);

}  // namespace tornel::picture_io

// Pictures read through Qt's image readers and their installed plug-ins (PNG, JPEG, GIF, TIFF,
// WebP...), into the red components the picture commands use. Qt alone, no program code: the
// window links it, and tornel-cli loads it only when a picture is no BMP.
#pragma once

#include <QImage>
#include <cstdint>
#include <string_view>
#include <vector>

#include "picture_io/picture_read_status.h"

namespace tornel::picture_io {

struct QtPicture {
    PictureReadStatus status = PictureReadStatus::NotAPicture;
    // The size read; for TooLarge, the size the header declares.
    int width = 0;
    int height = 0;
    QImage image;
};

// Reads bytes as any picture kind Qt reads. A picture of more than maxPixels, or with a side of
// 0, is TooLarge, told from its header before its pixels are read where the header gives its size.
QtPicture readWithQt(std::string_view bytes, long long maxPixels);

// The red component of every pixel, row by row from the top.
std::vector<std::uint8_t> redComponents(const QImage& image);

}  // namespace tornel::picture_io

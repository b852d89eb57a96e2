// A picture file decoded into the red components the picture commands read: a BMP through the
// core's reader, so that the window and tornel-cli read the same pixels of every BMP kind, any
// other kind (PNG, JPEG, GIF, TIFF, WebP, as Qt's installed image plug-ins give) through Qt.
// Works without an application object and without a display. tornel-cli reads the same way
// through picture_reader_module.h.
#pragma once

#include <QImage>
#include <string>
#include <string_view>

#include "relief/pixel_source.h"

namespace tornel::picture_io {

struct DecodedPicture {
    // The picture as the window shows it.
    QImage shown;
    core::RedPlane reds;
};

// Throws CommandError "Bitmap image is not valid" for bytes that are no picture, and the size
// error of requirePictureSize for a picture larger than the commands take, before its pixels
// are read.
DecodedPicture decodePicture(std::string_view bytes);

// The file read whole (the errors of readPictureFile) and decoded.
DecodedPicture readPicture(const std::string& path);

}  // namespace tornel::picture_io

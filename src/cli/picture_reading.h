// The pictures of tornel-cli's picture commands, read as the window reads them: a BMP through
// the core's reader, any other kind through the picture reader module (Qt's image readers),
// which is loaded only then.
#pragma once

#include <string>

#include "relief/pixel_source.h"

namespace tornel::cli {

// The file read whole and decoded. Throws CommandError: the errors of readPictureFile and of
// the BMP reader, "Bitmap image is not valid" for a file no reader takes, the size error for a
// picture too large, and a message naming the module when it cannot be loaded.
core::RedPlane readPictureReds(const std::string& path);

}  // namespace tornel::cli

// How reading a picture through Qt's readers ended, and the error each ending is for the user.
// Without Qt, so that tornel-cli tells the module's answers as the window tells its own.
#pragma once

#include "base/command_error.h"
#include "relief/pixel_source.h"

namespace tornel::picture_io {

enum class PictureReadStatus { Read, NotAPicture, TooLarge };

// Throws CommandError "Bitmap image is not valid" for bytes that are no picture, and the error
// of requirePictureSize for a picture of width x height too large.
inline void requireRead(PictureReadStatus status, int width, int height) {
    if (status == PictureReadStatus::NotAPicture) throw core::CommandError("Bitmap image is not valid");
    if (status == PictureReadStatus::TooLarge) core::requirePictureSize(width, height);
}

}  // namespace tornel::picture_io

#include "relief/picture_file.h"

#include "files/text_file.h"
#include "gcode/command_error.h"

namespace tornel::core {

std::string readPictureFile(const std::string& path) {
    return readBinaryFile(path, kMaxPictureFileBytes, [] {
        throw CommandError("Bitmap image is too large: the file holds more than " +
                           std::to_string(kMaxPictureFileBytes >> 20) + " MB");
    });
}

}  // namespace tornel::core

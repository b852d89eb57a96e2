/*
 * Reads a picture file whole as bytes, refusing a file larger than kMaxPictureFileBytes with a
 * CommandError.
 */
#include "relief/picture_file.h"

#include "base/command_error.h"
#include "files/text_file.h"

namespace tornel::core {

std::string readPictureFile(const std::string& path) {
    return readBinaryFile(path, kMaxPictureFileBytes, [] {
        // Shifting by 20 turns bytes into whole megabytes: 201 << 20 gives 201 MB.
        throw CommandError("Bitmap image is too large: the file holds more than " +
                           std::to_string(kMaxPictureFileBytes >> 20) + " MB");
    });
}

}  // namespace tornel::core

/*
 * Turns picture bytes into the red plane the commands read and an image to show. BMPs go to the
 * core reader for the reds, with Qt decoding the same bytes only for display; other kinds are read
 * by Qt once, checked by requireRead, and both forms come from that one image.
 */
#include "picture_io/picture_decoding.h"

#include <QByteArray>

#include "picture_io/qt_picture_reading.h"
#include "relief/bmp_picture.h"
#include "relief/picture_file.h"

namespace tornel::picture_io {
namespace {

// The picture as a grey image of its red components, for a BMP that only the core reads.
QImage greyImage(const core::RedPlane& reds) {
    QImage image(reds.width(), reds.height(), QImage::Format_Grayscale8);
    for (int r = 0; r < reds.height(); ++r) {
        uchar* line = image.scanLine(r);
        for (int c = 0; c < reds.width(); ++c) line[c] = reds.pixelValue(c, r);
    }
    return image;
}

DecodedPicture decodeBmp(std::string_view bytes) {
    DecodedPicture decoded;
    decoded.reds = core::readBmpPicture(bytes);
    decoded.shown =
        QImage::fromData(QByteArray::fromRawData(bytes.data(), static_cast<qsizetype>(bytes.size())), "BMP");
    // When Qt reads no image (size 0 x 0) or reads it at a different size, the grey reds are shown
    // instead, so the picture on screen matches the pixels the commands use.
    if (decoded.shown.size() != QSize(decoded.reds.width(), decoded.reds.height()))
        decoded.shown = greyImage(decoded.reds);
    return decoded;
}

}  // namespace

DecodedPicture decodePicture(std::string_view bytes) {
    if (core::looksLikeBmp(bytes)) return decodeBmp(bytes);
    QtPicture picture = readWithQt(bytes, core::kMaxPicturePixels);
    requireRead(picture.status, picture.width, picture.height);
    DecodedPicture decoded;
    decoded.reds = core::RedPlane(picture.width, picture.height, redComponents(picture.image));
    decoded.shown = std::move(picture.image);
    return decoded;
}

DecodedPicture readPicture(const std::string& path) { return decodePicture(core::readPictureFile(path)); }

}  // namespace tornel::picture_io

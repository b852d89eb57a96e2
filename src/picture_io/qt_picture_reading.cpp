/*
 * Reads pictures through QImageReader while refusing ones above a pixel limit, and pulls out their
 * red channel. readWithQt checks the size the header declares before decoding, when the reader
 * gives one, then checks the decoded size again, and fills in the status, the size and, only on
 * Read, the image.
 */
#include "picture_io/qt_picture_reading.h"

#include <QBuffer>
#include <QByteArray>
#include <QImageReader>

namespace tornel::picture_io {
namespace {

// As the commands judge a size: an empty side counts as out of range too.
bool tooLarge(const QSize& size, long long maxPixels) {
    const long long width = size.width();
    const long long height = size.height();
    // Dividing instead of multiplying keeps width x height from overflowing: with maxPixels 100
    // and height 7, 100 / 7 is 14, so a width of 14 (98 pixels) passes and 15 (105) is too large.
    return !(width > 0 && height > 0 && width <= maxPixels / height);
}

}  // namespace

QtPicture readWithQt(std::string_view bytes, long long maxPixels) {
    QtPicture picture;
    QBuffer buffer;
    buffer.setData(QByteArray::fromRawData(bytes.data(), static_cast<qsizetype>(bytes.size())));
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    if (!reader.canRead()) return picture;
    const QSize declared = reader.size();
    if (declared.isValid() && tooLarge(declared, maxPixels)) {
        picture.status = PictureReadStatus::TooLarge;
        picture.width = declared.width();
        picture.height = declared.height();
        return picture;
    }
    QImage image = reader.read();
    if (image.isNull()) return picture;
    picture.width = image.width();
    picture.height = image.height();
    picture.status = tooLarge(image.size(), maxPixels) ? PictureReadStatus::TooLarge : PictureReadStatus::Read;
    if (picture.status == PictureReadStatus::Read) picture.image = std::move(image);
    return picture;
}

std::vector<std::uint8_t> redComponents(const QImage& image) {
    // Converting to RGB32 gives every source format, palette or grey alike, one QRgb per pixel to
    // take the red from.
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    std::vector<std::uint8_t> reds(static_cast<std::size_t>(rgb.width()) * static_cast<std::size_t>(rgb.height()));
    for (int r = 0; r < rgb.height(); ++r) {
        const auto* line = reinterpret_cast<const QRgb*>(rgb.constScanLine(r));
        for (int c = 0; c < rgb.width(); ++c)
            reds[static_cast<std::size_t>(r) * static_cast<std::size_t>(rgb.width()) + static_cast<std::size_t>(c)] =
                static_cast<std::uint8_t>(qRed(line[c]));
    }
    return reds;
}

}  // namespace tornel::picture_io

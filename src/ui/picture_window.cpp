#include "picture_window.h"

#include <QBuffer>
#include <QImageReader>
#include <QLabel>
#include <QPixmap>

#include "base/command_error.h"
#include "platform/window_place.h"
#include "relief/bmp_picture.h"
#include "relief/picture_file.h"
#include "settings/ini_file.h"
#include "settings/settings.h"

namespace tornel::ui {

TForm6::TForm6(core::SettingsStore& settings, QWidget* parent) : QWidget(parent, Qt::Tool), settings_(settings) {
    setObjectName(QStringLiteral("Form6"));
    setWindowTitle(QStringLiteral("Picture"));
    resize(414, 395);
    img1 = new QLabel(this);
    img1->setObjectName(QStringLiteral("img1"));
    img1->setGeometry(0, 0, 0, 0);
    platform::moveWindow(*this, core::kPictureFormPlace);
    FormCreate();
}

void TForm6::FormCreate() { ReadParam(); }

void TForm6::ReadParam() {
    platform::moveWindow(*this, core::readWindowPlace(settings_, "PictureForm", platform::windowPlace(*this)));
}

void TForm6::setPicture(const QImage& picture, core::RedPlane reds) {
    img1->setPixmap(QPixmap::fromImage(picture));
    img1->setGeometry(0, 0, picture.width(), picture.height());
    reds_ = std::move(reds);
}

namespace {

[[noreturn]] void notValid() { throw core::CommandError("Bitmap image is not valid"); }

// The picture as a grey image of its red components, for a BMP that only the core reads.
QImage greyImage(const core::RedPlane& reds) {
    QImage image(reds.width(), reds.height(), QImage::Format_Grayscale8);
    for (int r = 0; r < reds.height(); ++r) {
        uchar* line = image.scanLine(r);
        for (int c = 0; c < reds.width(); ++c) line[c] = reds.pixelValue(c, r);
    }
    return image;
}

}  // namespace

LoadedPicture loadPicture(const std::string& path) {
    const std::string bytes = core::readPictureFile(path);
    const QByteArray data = QByteArray::fromRawData(bytes.data(), static_cast<qsizetype>(bytes.size()));
    LoadedPicture loaded;
    if (core::looksLikeBmp(bytes)) {
        loaded.reds = core::readBmpPicture(bytes);
        loaded.shown = QImage::fromData(data, "BMP");
        if (loaded.shown.size() != QSize(loaded.reds.width(), loaded.reds.height()))
            loaded.shown = greyImage(loaded.reds);
        return loaded;
    }
    QBuffer buffer;
    buffer.setData(data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    if (!reader.canRead()) notValid();
    const QSize size = reader.size();
    if (size.isValid()) core::requirePictureSize(size.width(), size.height());
    QImage image = reader.read();
    if (image.isNull()) notValid();
    core::requirePictureSize(image.width(), image.height());
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    std::vector<std::uint8_t> reds(static_cast<std::size_t>(rgb.width()) * static_cast<std::size_t>(rgb.height()));
    for (int r = 0; r < rgb.height(); ++r) {
        const auto* line = reinterpret_cast<const QRgb*>(rgb.constScanLine(r));
        for (int c = 0; c < rgb.width(); ++c)
            reds[static_cast<std::size_t>(r) * static_cast<std::size_t>(rgb.width()) + static_cast<std::size_t>(c)] =
                static_cast<std::uint8_t>(qRed(line[c]));
    }
    loaded.reds = core::RedPlane(rgb.width(), rgb.height(), std::move(reds));
    loaded.shown = std::move(image);
    return loaded;
}

}  // namespace tornel::ui

#include "picture_window.h"

#include <QLabel>
#include <QPixmap>

#include "picture_io/picture_decoding.h"
#include "platform/window_place.h"
#include "settings/ini_file.h"
#include "settings/settings.h"

namespace tornel::ui {

TForm6::TForm6(std::string progIniPath, QWidget* parent)
    : QWidget(parent, Qt::Tool), progIniPath_(std::move(progIniPath)) {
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
    core::IniFile ini(progIniPath_);
    platform::moveWindow(*this, core::readWindowPlace(ini, "PictureForm", platform::windowPlace(*this)));
}

void TForm6::setPicture(const QImage& picture, core::RedPlane reds) {
    img1->setPixmap(QPixmap::fromImage(picture));
    img1->setGeometry(0, 0, picture.width(), picture.height());
    reds_ = std::move(reds);
}

LoadedPicture loadPicture(const std::string& path) {
    picture_io::DecodedPicture decoded = picture_io::readPicture(path);
    return {std::move(decoded.shown), std::move(decoded.reds)};
}

}  // namespace tornel::ui

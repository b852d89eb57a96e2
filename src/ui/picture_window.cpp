/*
 * Shows a loaded picture in a tool window. setPicture puts the picture in a scaled label inside a
 * scroll area, sizes the window from the picture and the screen, and pulls the window back onto
 * the screen. It then fits the label, as every resize does. The place read from the settings
 * follows a default place. Two free functions hold the size arithmetic, and loadPicture passes on
 * the decoder's shown image and red plane.
 */
#include "picture_window.h"

#include <QLabel>
#include <QPixmap>
#include <QResizeEvent>
#include <QScreen>
#include <QScrollArea>
#include <algorithm>
#include <cmath>

#include "lang/language_table.h"
#include "picture_io/picture_decoding.h"
#include "platform/window_language.h"
#include "platform/window_place.h"
#include "settings/ini_file.h"
#include "settings/settings.h"

namespace tornel::ui {

TForm6::TForm6(core::SettingsStore& settings, QWidget* parent) : QWidget(parent, Qt::Tool), settings_(settings) {
    setObjectName(QStringLiteral("Form6"));
    setWindowTitle(QStringLiteral("Picture"));
    resize(414, 395);
    scroller_ = new QScrollArea(this);
    scroller_->setFrameShape(QFrame::NoFrame);
    // Placed by hand, not by a layout, which would give the window a smallest size: the bitmap
    // window sizes it to a picture of a few pixels.
    scroller_->setGeometry(rect());
    img1 = new QLabel;
    img1->setObjectName(QStringLiteral("img1"));
    img1->setScaledContents(true);
    img1->setGeometry(0, 0, 0, 0);
    scroller_->setWidget(img1);
    // The default place comes first, because ReadParam passes the current place to readWindowPlace
    // as its default.
    platform::moveWindow(*this, core::kPictureFormPlace);
    FormCreate();
}

void TForm6::FormCreate() { ReadParam(); }

void TForm6::ReadParam() {
    platform::moveWindow(*this, core::readWindowPlace(settings_, "PictureForm", platform::windowPlace(*this)));
}

void TForm6::setLanguage(const core::LanguageTexts& texts) {
    platform::applyLanguageTable(*this, core::pictureWindowLanguageTable(), texts);
}

void TForm6::setPicture(const QImage& picture, core::RedPlane reds) {
    img1->setPixmap(QPixmap::fromImage(picture));
    pictureSize_ = picture.size();
    // The order matters: keepOnScreen reads the frame size this resize set, and fitPicture reads
    // the contents rect.
    resize(pictureWindowSize(pictureSize_, availableScreenSize()));
    keepOnScreen();
    fitPicture();
    reds_ = std::move(reds);
}

void TForm6::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The scroll area has no layout to follow the window, so it is stretched here on each resize.
    scroller_->setGeometry(rect());
    fitPicture();
}

// The window keeps its place unless that puts part of it past the screen's free area's right or
// bottom edge: a larger picture must not open a window half off the screen.
void TForm6::keepOnScreen() {
    if (!screen()) return;
    const QRect free = screen()->availableGeometry();
    const QSize frame = frameGeometry().size();
    // The window is pulled left until its right edge is inside. With free columns 0 to 1919 and a
    // frame 800 wide, x = 1500 becomes 1120. std::max keeps the left edge at free.left() when the
    // frame is wider than the area.
    const int left = std::max(free.left(), std::min(x(), free.right() + 1 - frame.width()));
    const int top = std::max(free.top(), std::min(y(), free.bottom() + 1 - frame.height()));
    if (QPoint(left, top) != pos()) move(left, top);
}

// Without a screen the picture's own size is used. That makes the screen bound in shownPictureSize
// a scale of 1.
QSize TForm6::availableScreenSize() const { return screen() ? screen()->availableGeometry().size() : pictureSize_; }

void TForm6::fitPicture() {
    // Before any picture the label keeps its 0 x 0 size.
    if (pictureSize_.isEmpty()) return;
    img1->resize(shownPictureSize(pictureSize_, contentsRect().size(), availableScreenSize()));
}

QSize pictureWindowSize(QSize picture, QSize screen) {
    // Each side is bounded on its own to three quarters of the screen: a 3000 x 1000 picture on a
    // 1920 x 1080 screen gives 1440 x 810.
    return picture.boundedTo(QSize(screen.width() * 3 / 4, screen.height() * 3 / 4));
}

QSize shownPictureSize(QSize picture, QSize room, QSize screen) {
    if (picture.isEmpty()) return picture;
    auto fit = [picture](QSize space) {
        return std::min(static_cast<double>(space.width()) / picture.width(),
                        static_cast<double>(space.height()) / picture.height());
    };
    // fit is the scale at which the whole picture fits a space. The room's scale wins unless the
    // screen's, capped at 1, is larger. On a 1920 x 1080 screen with 200 x 150 room, a 400 x 300
    // picture gets max(0.5, min(1, 3.6)) = 1. A 4000 x 3000 picture gets max(0.05, 0.36) = 0.36,
    // so 1440 x 1080.
    const double scale = std::max(fit(room), std::min(1.0, fit(screen)));
    // At least one pixel per side, so a very thin picture never rounds to nothing.
    return {std::max(1, static_cast<int>(std::lround(picture.width() * scale))),
            std::max(1, static_cast<int>(std::lround(picture.height() * scale)))};
}

LoadedPicture loadPicture(const std::string& path) {
    picture_io::DecodedPicture decoded = picture_io::readPicture(path);
    return {std::move(decoded.shown), std::move(decoded.reds)};
}

}  // namespace tornel::ui

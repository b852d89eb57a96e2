// The Picture window (module Unit6, TForm6): holds the picture the bitmap window works on, shown
// in img1 at its top left corner, and its red components, which every picture command reads.
// It stays hidden until the bitmap window loads a picture; it keeps its place in prog.ini. It can be
// resized: the picture scales with it, never below its own size or the screen's, and scroll bars
// show the rest of a picture larger than the window.
#pragma once

#include <QImage>
#include <QWidget>
#include <string>

#include "lang/language_texts.h"
#include "relief/pixel_source.h"
#include "settings/settings_store.h"

class QLabel;
class QScrollArea;

namespace tornel::ui {

class TForm6 : public QWidget {
    Q_OBJECT
public:
    explicit TForm6(core::SettingsStore& settings, QWidget* parent = nullptr);

    void ReadParam();
    // Puts the caption of the program's language on the window.
    void setLanguage(const core::LanguageTexts& texts);

    // Shows picture in img1 and keeps its red components for the commands. The window takes the
    // picture's size, but no more than three quarters of the screen: scroll bars show the rest.
    void setPicture(const QImage& picture, core::RedPlane reds);
    // The pixel source of the picture commands; empty (0 x 0) before a picture is loaded.
    const core::RedPlane& pixels() const { return reds_; }

    QLabel* img1;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void FormCreate();
    void fitPicture();
    QSize availableScreenSize() const;
    void keepOnScreen();

    QScrollArea* scroller_;
    QSize pictureSize_;

    core::SettingsStore& settings_;  // prog.ini, one store for every window
    core::RedPlane reds_;
};

// A picture file read for the bitmap window: a BMP through the core's reader, so the window and
// tornel-cli read the same pixels, any other kind through Qt's readers. Throws CommandError
// "Bitmap image is not valid" for a file that is no picture, and the size error for a picture
// larger than the commands take, before its pixels are read.
struct LoadedPicture {
    QImage shown;
    core::RedPlane reds;
};
LoadedPicture loadPicture(const std::string& path);

// The size a picture is shown at in a window with room for it and on a screen of the given
// size: scaled to fill the room, its sides in proportion, but not smaller than the picture
// itself, nor, for a picture larger than the screen, than the screen.
QSize shownPictureSize(QSize picture, QSize room, QSize screen);
// The size of a window that shows a picture at its own size on a screen with that much free room.
QSize pictureWindowSize(QSize picture, QSize screen);

}  // namespace tornel::ui

// The Picture window (module Unit6, TForm6): holds the picture the bitmap window works on, shown
// in img1 at its top left corner, and its red components, which every picture command reads.
// It stays hidden until the bitmap window loads a picture; it keeps its place in prog.ini.
#pragma once

#include <QImage>
#include <QWidget>
#include <string>

#include "relief/pixel_source.h"
#include "settings/settings_store.h"

class QLabel;

namespace tornel::ui {

class TForm6 : public QWidget {
    Q_OBJECT
public:
    explicit TForm6(core::SettingsStore& settings, QWidget* parent = nullptr);

    void ReadParam();

    // Shows picture in img1, which takes its size, and keeps its red components for the commands.
    void setPicture(const QImage& picture, core::RedPlane reds);
    // The pixel source of the picture commands; empty (0 x 0) before a picture is loaded.
    const core::RedPlane& pixels() const { return reds_; }

    QLabel* img1;

private:
    void FormCreate();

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

}  // namespace tornel::ui

// The viewer window (module Unit5, TForm5): draws the program text as a path seen from above on
// its 601 x 601 picture, and moves the path with the mouse. It stays hidden until the main
// window's Draw G-code item shows it; it keeps its place in prog.ini.
#pragma once

#include <QWidget>
#include <optional>
#include <string>

#include "settings/settings_store.h"
#include "viewer/program_reading.h"
#include "viewer/viewer_picture.h"

class QLabel;
class QPushButton;

namespace tornel::platform {
class Dialogs;
class OpenGlPathView;
}  // namespace tornel::platform

namespace tornel::ui {

class ProgramTextOwner;

class TForm5 : public QWidget {
    Q_OBJECT
public:
    // Draws the text of programText (the main window's) and shows its errors through dialogs.
    TForm5(core::SettingsStore& settings, platform::Dialogs& dialogs, const ProgramTextOwner& programText,
           QWidget* parent = nullptr);

    void ReadParam();
    // The picture drawn anew from the reading at hand, shifted by the pan; the labels follow it.
    void DrawOnCanvas();
    // The path drawn anew with OpenGL over the window's client area, from a fresh reading.
    void DrawOnOpenGLCanvas();

    QLabel* img1;
    QLabel* lbl1;
    QLabel* lbl2;
    QLabel* lbl3;
    QLabel* lbl4;
    QLabel* lbl5;
    QPushButton* btn1;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FormCreate();
    void btn1Click();
    void showLabels(const core::ViewerReading& reading);
    // The OpenGL surface, made at the first drawing; null where this display has no OpenGL.
    platform::OpenGlPathView* openGlView();
    void img1MouseDown(QPoint at);
    void img1MouseMove(QPoint at);
    void img1MouseUp(QPoint at);
    // Reads the program text once for a drag; false (with the error shown once) when it fails.
    bool readProgram();
    void setPan(QPoint at);

    core::SettingsStore& settings_;  // prog.ini, one store for every window
    platform::Dialogs& dialogs_;
    const ProgramTextOwner& programText_;
    platform::OpenGlPathView* openGlView_ = nullptr;
    std::optional<core::ViewerReading> reading_;
    core::ViewerPicture picture_;
    double scale_ = 0.0;  // kept from one drawing to the next where a program has no extent
    bool mouseHeld_ = false;
    QPoint down_;
    int panX_ = 0;
    int panY_ = 0;
};

}  // namespace tornel::ui

// The viewer window (module Unit5, TForm5): draws the program text as a path seen from above on
// its 601 x 601 picture, and moves the path with the mouse; its Draw button shows the path as
// the machine runs it (arcs round, zoom and pan, fitted to the window) with the lengths and the
// run time below it. It stays hidden until the main window's Draw G-code item shows it; it keeps
// its place and the rapid rate it times travel at in prog.ini. It can be made larger than its
// design size, and the Draw view grows with it.
#pragma once

#include <QWidget>
#include <optional>
#include <string>

#include "lang/language_texts.h"
#include "settings/settings_store.h"
#include "viewer/draw_path.h"
#include "viewer/program_reading.h"
#include "viewer/viewer_picture.h"

class QLabel;
class QPushButton;
class QSpinBox;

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
    // Puts the texts of the program's language on the controls and keeps using them (they outlive
    // the window) for the captions of the numbers and the boxes; called once, before the window is first shown. Until
    // then every text is its default.
    void setLanguage(const core::LanguageTexts& texts);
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
    // Under the Draw view, shown with it: the run's lengths and time, the rapid rate, Fit.
    QWidget* drawBar;
    QLabel* lblRun;
    QSpinBox* edtRapid;  // mm/min
    QPushButton* btnFit;

    // The rapid rate travel is timed at where prog.ini names none, in mm/min.
    static constexpr int kDefaultRapidRate = 1000;

    // The Draw view's surface; null before the first Draw and where the display has no OpenGL.
    platform::OpenGlPathView* drawView() const { return openGlView_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void FormCreate();
    void btn1Click();
    // The extents of what either view drew, under it.
    void showExtents(double minX, double minY, double maxX, double maxY);
    void showRunSummary();
    void rapidRateEdited();
    // The picture back in place of the Draw view, as a click on the picture draws it.
    void drawViewClicked();
    void showDrawView(bool shown);
    void placeControls();
    // The OpenGL surface, made at the first drawing; null where this display has no OpenGL.
    platform::OpenGlPathView* openGlView();
    void img1MouseDown(QPoint at);
    void img1MouseMove(QPoint at);
    void img1MouseUp(QPoint at);
    // Reads the program text once for a drag; false (with the error shown once) when it fails.
    bool readProgram();
    void setPan(QPoint at);
    QString text(std::string_view key) const;
    // The caption of key followed by the number's text: "Max X:300.5".
    QString numberLabel(std::string_view key, double value) const;

    core::SettingsStore& settings_;  // prog.ini, one store for every window
    platform::Dialogs& dialogs_;
    const ProgramTextOwner& programText_;
    platform::OpenGlPathView* openGlView_ = nullptr;
    std::optional<core::ViewerReading> reading_;
    core::ViewerPicture picture_;
    core::RunTotals runTotals_;
    double scale_ = 0.0;  // kept from one drawing to the next where a program has no extent
    bool mouseHeld_ = false;
    QPoint down_;
    int panX_ = 0;
    int panY_ = 0;
    // The main window's texts once given; the defaults until then.
    const core::LanguageTexts* texts_ = &core::LanguageTexts::builtIn();
};

}  // namespace tornel::ui

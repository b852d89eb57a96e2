// The bitmap window (module bmp, TForm3): loads a picture into the Picture window and makes from
// it an engraving or 3D relief program, an ASCII STL relief or a point list, written into the
// main window's program text. It stays hidden until the main window's BMP menu item shows it; it
// keeps its place in prog.ini.
#pragma once

#include <QWidget>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dialogs.h"
#include "platform/message_pump.h"
#include "relief/picture_fields.h"

class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;

namespace tornel::core {
class Job;
class PixelSource;
class ProgramText;
}  // namespace tornel::core

namespace tornel::ui {

class TForm6;

class TForm3 : public QWidget {
    Q_OBJECT
public:
    explicit TForm3(std::string progIniPath, QWidget* parent = nullptr);

    // The Picture window whose picture the commands read.
    void setPictureWindow(TForm6* pictureWindow) { pictureWindow_ = pictureWindow; }
    // Where a command's text goes: the main window's program text, replaced whole.
    void setProgramTarget(std::function<void(std::string_view)> target) { programTarget_ = std::move(target); }
    // Asked before a command runs: false (the user keeps unsaved edits) ends it at once.
    void setProgramReplaceCheck(std::function<bool()> mayReplace) { mayReplaceProgram_ = std::move(mayReplace); }
    // The program's dialogs, and the message pump whose guard the main window's commands share,
    // so that no two commands of either window run at once.
    void setDialogs(platform::Dialogs* dialogs) { dialogs_ = dialogs; }
    void setMessagePump(platform::MessagePump* pump) { pump_ = pump; }

    void ReadParam();

    // Handlers.
    void btn1Click();
    void btn2Click();
    void btn3Click();
    void btn_3dpointClick();
    void rb1Click();
    void rb2Click();
    void edt3Change();
    void edt4Change();

    // Controls.
    QLabel* lbl13;
    QLabel* lbl1;
    QLineEdit* edt1;
    QLabel* lbl2;
    QLineEdit* edt2;
    QLabel* lbl4;
    QLineEdit* edt3;
    QLabel* lbl5;
    QLineEdit* edt4;
    QLabel* lbl6;
    QLineEdit* edt5;
    QLabel* lbl7;
    QRadioButton* rb1;
    QRadioButton* rb2;
    QLabel* lbl16;
    QLineEdit* edt8;
    QLabel* lbl14;
    QLineEdit* edt6;
    QLabel* lbl15;
    QLineEdit* edt7;
    QLabel* lbl3;
    QLabel* lbl17;
    QPushButton* btn1;
    QPushButton* btn2;
    QPushButton* btn3;
    QPushButton* btn_3dpoint;
    QGroupBox* grp1;
    QRadioButton* rb_post;
    QRadioButton* rb_spiral;
    QGroupBox* grp2;
    QWidget* shp1;
    QRadioButton* rb_vl;
    QRadioButton* rb_vp;
    QRadioButton* rb_nl;
    QRadioButton* rb_np;
    QCheckBox* chk1;
    // Engraving: a threshold turning a photo into black and white; empty engraves the picture's
    // own values.
    QLabel* lbl_threshold;
    QLineEdit* edt_threshold;
    QProgressBar* pb1;
    platform::FileDialog dlgOpenPic1;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    using Command =
        std::function<void(const core::PixelSource&, const core::PictureFields&, core::ProgramText&, core::Job&)>;

    void FormCreate();
    void buildControls();
    void FormClose();
    // The fields and choices as a command reads them; the depth field and the compression box are
    // read again while it runs.
    core::PictureFields pictureFields() const;
    // Runs a command into a fresh text and hands it to the program text in one piece; false when
    // the user kept the program text, or when the command failed (with the error box shown, the
    // program text as it was and the bar at 0).
    bool runCommand(const Command& command);
    // "prefix" + number text of (number in step x number in count) + "мм" into label; throws
    // CommandError naming the step field when it holds no number.
    void setSizeLabel(QLabel* label, const char* prefix, std::string_view stepName, const QLineEdit* step,
                      const QLineEdit* count);
    // What the command skipped or guessed in the picture, in one box, each line after the
    // picture's file name.
    void showWarnings(const std::vector<std::string>& warnings);
    platform::Dialogs& dialogs();
    platform::MessagePump& pump();

    std::string progIniPath_;
    TForm6* pictureWindow_ = nullptr;
    std::function<void(std::string_view)> programTarget_;
    std::function<bool()> mayReplaceProgram_;
    platform::Dialogs* dialogs_ = nullptr;
    platform::MessagePump* pump_ = nullptr;
    platform::QtDialogs ownDialogs_;
    platform::MessagePump ownPump_;
    QButtonGroup* modeGroup_;
};

}  // namespace tornel::ui

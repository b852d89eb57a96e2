// The bitmap window (module bmp, TForm3): loads a picture into the Picture window and makes from
// it an engraving or 3D relief program, an ASCII STL relief or a point list, written into the
// main window's program text; an output too large to read there goes straight to a file the user
// picks, and the text shows what was saved. A Cancel button beside the bar stops a command. It
// stays hidden until the main window's BMP menu item shows it; it keeps its place in prog.ini.
#pragma once

#include <QWidget>
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "lang/language_texts.h"
#include "platform/dialogs.h"
#include "platform/message_pump.h"
#include "relief/picture_fields.h"
#include "relief/relief_export.h"
#include "settings/settings_store.h"

class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;

namespace tornel::platform {
class WindowJob;
}  // namespace tornel::platform

namespace tornel::core {
class Job;
class PixelSource;
class ProgramText;
}  // namespace tornel::core

namespace tornel::ui {

class ProgramTextOwner;
class TForm6;
class PictureOutputFile;

class TForm3 : public QWidget {
    Q_OBJECT
public:
    // dialogs and pump are the program's: the main window's commands share the pump's guard, so
    // that no two commands of either window run at once. The commands read the picture of
    // pictureWindow and replace programText whole, asking it first. The constructor only keeps
    // the two windows, which may still be under construction.
    TForm3(core::SettingsStore& settings, platform::Dialogs& dialogs, platform::MessagePump& pump,
           TForm6& pictureWindow, ProgramTextOwner& programText, QWidget* parent = nullptr);

    void ReadParam();
    // Puts the texts of the program's language on the controls and keeps using them (they outlive
    // the window) for what the commands show; called once, before the window is first shown.
    // Until then every text is its default.
    void setLanguage(const core::LanguageTexts& texts);

    // Loads the picture file as btn1Click does after its dialog: a file given on the command
    // line or dropped on the main window.
    void openPictureFile(const QString& path);

    // Handlers.
    void btn1Click();
    void btn2Click();
    void btn3Click();
    void btn_3dpointClick();
    void rb1Click();
    void rb2Click();
    void edt3Change();
    void edt4Change();
    // Stops the running command at its next step; the program text and the files stay as they were.
    void btn_cancelClick();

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
    // Make .stl: the relief closed into a solid with a flat bottom Base millimetres below its
    // deepest point. A solid is saved straight into a file.
    QCheckBox* chk_solid;
    QLabel* lbl_base;
    QLineEdit* edt_base;
    // Engraving: a threshold turning a photo into black and white; empty engraves the picture's
    // own values.
    QLabel* lbl_threshold;
    QLineEdit* edt_threshold;
    QProgressBar* pb1;
    QPushButton* btn_cancel;
    platform::FileDialog dlgOpenPic1;
    // Where an output too large for the program text is saved.
    platform::FileDialog dlgSaveOutput;

    // An output larger than this many bytes skips the program text: nobody reads a text that size,
    // and the editor would take seconds and gigabytes to hold it. prog.ini [BMPForm]
    // StraightToFileAboveMB, in megabytes (default 20).
    std::size_t textLimitBytes = std::size_t{20} << 20;

    // The machine the picture programs are written for: the main window's, kept in step with it.
    core::MachineKind machine = core::MachineKind::Mach3;

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    using Command =
        std::function<void(const core::PixelSource&, const core::PictureFields&, core::ProgramText&, core::Job&)>;

    void FormCreate();
    void showPictureFile();
    void buildControls();
    void FormClose();
    // The fields and choices as a command reads them; the depth field and the compression box are
    // read again while it runs.
    core::PictureFields pictureFields() const;
    // Runs a command into a fresh text and hands it to the program text in one piece; false when
    // the user kept the program text, or when the command failed (with the error box shown, the
    // program text as it was and the bar at 0) or was cancelled. A text passing textLimitBytes
    // goes on into a file the user picks at that moment, and the program text shows the summary
    // the text of summaryKey words; declining the file cancels the command.
    bool runCommand(const Command& command, std::string_view summaryKey);
    // Runs work with Cancel offered beside the bar; false when it failed (error box shown) or was
    // cancelled, and then the bar stands at 0.
    bool runCancellable(platform::WindowJob& job, const std::function<void()>& work);
    // Make .stl into a file the user picks, binary offered first; the program text shows what
    // was saved.
    void saveStl(core::StlForm form);
    // Puts an output file in place once its command has run through: too late to cancel, so
    // Cancel is no longer offered, while the window goes on answering.
    void commitOutput(PictureOutputFile& file);
    // The proposal of the save dialog for an output of this picture: its name (without its
    // extension when asked) followed by suffix.
    QString outputProposal(const char* suffix, bool withExtension) const;
    // The text of key with the number text of (number in step x number in count) for its %1, into
    // label; throws CommandError naming the step field when it holds no number.
    void setSizeLabel(QLabel* label, std::string_view key, std::string_view stepName, const QLineEdit* step,
                      const QLineEdit* count);
    // The depth field's caption of the mode selected.
    void showDepthCaption();
    QString text(std::string_view key) const;
    // What the command skipped or guessed in the picture, in one box, each line after the
    // picture's file name.
    void showWarnings(const std::vector<std::string>& warnings);

    core::SettingsStore& settings_;  // prog.ini, one store for every window
    platform::Dialogs& dialogs_;
    platform::MessagePump& pump_;
    TForm6& pictureWindow_;
    ProgramTextOwner& programText_;
    QButtonGroup* modeGroup_;
    platform::WindowJob* runningJob_ = nullptr;
    // The main window's texts once given; the defaults until then.
    const core::LanguageTexts* texts_ = &core::LanguageTexts::builtIn();
};

}  // namespace tornel::ui

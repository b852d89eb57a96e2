// The settings window (module Unit8, TForm8): chooses the language file, stored in prog.ini for
// the next start. It stays hidden until the main window's Language item shows it.
#pragma once

#include <QWidget>
#include <string>

#include "platform/dialogs.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace tornel::ui {

class TForm8 : public QWidget {
    Q_OBJECT
public:
    // Reads the stored choice from the prog.ini at progIniPath, then its caption and Open button
    // from the language file the main window loaded (none when langFileName is empty). The open
    // dialog starts in the Lang folder of programFolder (when empty, the executable's folder).
    TForm8(std::string progIniPath, platform::Dialogs& dialogs, std::string langFileName,
           std::string programFolder = {}, QWidget* parent = nullptr);

    // Controls.
    QLabel* lbl1;
    QPushButton* btn1;
    QLineEdit* edt1;
    QPushButton* btn2;
    platform::FileDialog dlgOpen1;

    // Handlers.
    void btn1Click();
    void btn2Click();

    void ReadParam();
    void ReadLangFile();
    // Stores the text of edt1; false when prog.ini refused it (the error box has been shown).
    bool WriteParams();

    // The language file path as prog.ini held it when the window was created.
    const std::string& langFileName() const { return storedLangFileName_; }

private:
    void FormCreate();

    std::string progIniPath_;
    platform::Dialogs& dialogs_;
    std::string LangFileName;
    std::string programFolder_;
    std::string storedLangFileName_;
};

}  // namespace tornel::ui

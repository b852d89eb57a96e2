// The settings window (module Unit8, TForm8): chooses the language file, stored in prog.ini for
// the next start, and the machine the programs are written for, stored and used at once. It stays
// hidden until the main window's Language item shows it.
#pragma once

#include <QWidget>
#include <functional>
#include <string>

#include "base/machine_kind.h"
#include "platform/dialogs.h"
#include "settings/settings_store.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace tornel::ui {

class TForm8 : public QWidget {
    Q_OBJECT
public:
    // Reads the stored choice from prog.ini as the store holds it, then its caption and Open button
    // from the language file the main window loaded (none when langFileName is empty). The open
    // dialog starts in the Lang folder of programFolder (when empty, the executable's folder).
    TForm8(core::SettingsStore& settings, platform::Dialogs& dialogs, std::string langFileName,
           std::string programFolder = {}, QWidget* parent = nullptr);

    // Controls.
    QLabel* lbl1;
    QPushButton* btn1;
    QLineEdit* edt1;
    QPushButton* btn2;
    QLabel* lbl2;
    QComboBox* cmb_machine;  // Mach3, GRBL, LinuxCNC, in the order of core::MachineKind
    platform::FileDialog dlgOpen1;

    // Told of every machine the user chooses, after prog.ini has stored it.
    std::function<void(core::MachineKind)> machineChosen;

    // Handlers.
    void btn1Click();
    void btn2Click();
    void cmb_machineChange();

    void ReadParam();
    void ReadLangFile();
    // Stores the text of edt1; false when prog.ini refused it (the error box has been shown).
    bool WriteParams();

    core::MachineKind machine() const;

    // The language file path as prog.ini held it when the window was created.
    const std::string& langFileName() const { return storedLangFileName_; }

private:
    void FormCreate();

    core::SettingsStore& settings_;  // prog.ini, one store for every window
    platform::Dialogs& dialogs_;
    std::string LangFileName;
    std::string programFolder_;
    std::string storedLangFileName_;
};

}  // namespace tornel::ui

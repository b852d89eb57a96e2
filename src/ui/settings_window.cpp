#include "settings_window.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "base/command_error.h"
#include "lang/language_file.h"
#include "lang/language_table.h"
#include "lang/language_texts.h"
#include "machine/machine_dialect.h"
#include "platform/code_page.h"
#include "platform/window_font.h"
#include "platform/window_language.h"
#include "settings/ini_file.h"
#include "settings/settings.h"

namespace tornel::ui {
namespace {

// The window's outer size 316 x 115 less a tool window's frame.
constexpr int kClientWidth = 308;
constexpr int kClientHeight = 87;

}  // namespace

TForm8::TForm8(core::SettingsStore& settings, platform::Dialogs& dialogs, std::string langFileName,
               std::string programFolder, QWidget* parent)
    : QWidget(parent, Qt::Tool),
      settings_(settings),
      dialogs_(dialogs),
      LangFileName(std::move(langFileName)),
      programFolder_(programFolder.empty() ? platform::toFileName(QCoreApplication::applicationDirPath())
                                           : std::move(programFolder)) {
    setObjectName(QStringLiteral("Form8"));
    setWindowTitle(QStringLiteral("Настройки"));
    setFont(platform::designFont(QStringLiteral("Tahoma")));
    resize(kClientWidth, kClientHeight);
    move(333, 274);

    lbl1 = new QLabel(QStringLiteral("Lang:"), this);
    lbl1->setObjectName(QStringLiteral("lbl1"));
    lbl1->setGeometry(13, 10, 40, 13);
    btn1 = new QPushButton(QStringLiteral("ОК"), this);
    btn1->setObjectName(QStringLiteral("btn1"));
    btn1->setGeometry(224, 51, 75, 25);
    edt1 = new QLineEdit(this);
    edt1->setObjectName(QStringLiteral("edt1"));
    edt1->setGeometry(56, 8, 161, 21);
    btn2 = new QPushButton(QStringLiteral("Открыть"), this);
    btn2->setObjectName(QStringLiteral("btn2"));
    btn2->setGeometry(224, 8, 73, 25);
    lbl2 = new QLabel(QStringLiteral("Machine:"), this);
    lbl2->setObjectName(QStringLiteral("lbl2"));
    lbl2->setGeometry(13, 55, 60, 13);
    cmb_machine = new QComboBox(this);
    cmb_machine->setObjectName(QStringLiteral("cmb_machine"));
    cmb_machine->setGeometry(76, 52, 141, 21);
    for (core::MachineKind kind : {core::MachineKind::Mach3, core::MachineKind::Grbl, core::MachineKind::LinuxCnc})
        cmb_machine->addItem(QString::fromLatin1(core::machineTitle(kind)));
    dlgOpen1.filter = "Lang files|*.lng";
    // The Lang folder beside the program, where the shipped language files are.
    dlgOpen1.initialFolder = QDir(platform::fromFileName(programFolder_)).filePath(QStringLiteral("Lang"));

    connect(btn1, &QPushButton::clicked, this, &TForm8::btn1Click);
    connect(btn2, &QPushButton::clicked, this, &TForm8::btn2Click);
    FormCreate();
    // Connected once the stored machine is shown: only the user's choice is stored and told.
    connect(cmb_machine, &QComboBox::activated, this, &TForm8::cmb_machineChange);
}

void TForm8::FormCreate() {
    ReadParam();
    ReadLangFile();
}

void TForm8::ReadParam() {
    storedLangFileName_ = core::readLangFileName(settings_);
    edt1->setText(platform::fromFileName(storedLangFileName_));
    cmb_machine->setCurrentIndex(static_cast<int>(core::readMachineKind(settings_, core::MachineKind::Mach3)));
}

core::MachineKind TForm8::machine() const { return static_cast<core::MachineKind>(cmb_machine->currentIndex()); }

// The machine counts from the next program on; the main window keeps it and shows it.
void TForm8::cmb_machineChange() {
    try {
        core::writeMachineKind(settings_, machine());
        settings_.save();
    } catch (const core::CommandError& error) {
        platform::showCommandError(dialogs_, error.message());
    }
    if (machineChosen) machineChosen(machine());
}

void TForm8::ReadLangFile() {
    if (LangFileName.empty()) return;
    const core::LanguageTexts texts{core::LanguageFile(LangFileName)};
    platform::applyLanguageTable(*this, core::settingsWindowLanguageTable(), texts);
}

bool TForm8::WriteParams() {
    try {
        core::writeLangFileName(settings_, platform::toFileName(edt1->text()));
        settings_.save();
        return true;
    } catch (const core::CommandError& error) {
        platform::showCommandError(dialogs_, error.message());
        return false;
    }
}

// The choice takes effect at the next start; a cancelled dialog still stores what edt1 holds.
void TForm8::btn2Click() {
    dlgOpen1.filter = "Lang file(.lng)|*.lng|";
    if (dialogs_.executeOpen(dlgOpen1)) edt1->setText(QFileInfo(dlgOpen1.fileName).absoluteFilePath());
    // A prog.ini that refuses the choice keeps the window open, so it can be tried again.
    if (!WriteParams()) return;
    close();
}

void TForm8::btn1Click() { close(); }

}  // namespace tornel::ui

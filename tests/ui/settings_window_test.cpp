// The settings window: the language file choice it shows and stores in prog.ini, its Open and OK
// buttons, and what the main window makes of a choice at this start and the next; the machine
// the programs are written for, which counts at once.
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>
#include <memory>

#include "main_window.h"
#include "platform/message_pump.h"
#include "program_editor.h"
#include "program_windows.h"
#include "scripted_dialogs.h"
#include "settings/ini_file.h"
#include "settings/settings_store.h"
#include "settings_window.h"
#include "support/program_safety.h"
#include "window_fixture.h"
#include "window_test_main.h"

namespace tornel::test {

class SettingsWindowTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<TestFolder> folder_;
    std::unique_ptr<ScriptedDialogs> dialogs_;
    std::unique_ptr<platform::MessagePump> pump_;

    // The program folder, in which the windows look for Lang/English.lng.
    std::string programFolder() const { return folder_->path(QStringLiteral("program")).toStdString(); }

    // The program as it starts: the main window, then the settings window with its language file.
    struct Program {
        std::unique_ptr<ui::ProgramWindows> windows;
        ui::TForm1* form1;
        ui::TForm8* form8;
    };
    // Builds every window on the given settings file; form1 and form8 point into windows, so they
    // are valid only while windows lives.
    Program start(const std::string& iniPath) {
        Program program;
        program.windows = std::make_unique<ui::ProgramWindows>(iniPath, *dialogs_, *pump_, programFolder());
        program.form1 = &program.windows->form1;
        program.form8 = &program.windows->form8;
        // Ending the program is replaced with nothing, so closing the main window in a test does
        // not end the run.
        program.form1->endProgram = [] {};
        return program;
    }
    Program start() { return start(folder_->iniPath()); }

    // The settings window shown from the main window's Setup menu.
    static void showSettings(Program& program) {
        program.form1->Language1->trigger();
        QVERIFY(program.form8->isVisible());
    }

    std::string storedChoice() const {
        // Reads the stored choice straight from the file; the marker default tells a missing key
        // from an empty one.
        return core::IniFile(folder_->iniPath()).readString("LangFile", "Lang", "<none stored>");
    }

private slots:
    void init() {
        folder_ = std::make_unique<TestFolder>();
        dialogs_ = std::make_unique<ScriptedDialogs>();
        pump_ = std::make_unique<platform::MessagePump>();
        // English.lng sits in the program folder's Lang folder, where the default is found;
        // Deutsch.lng lies outside it and is reached only by a stored or picked path.
        QDir().mkpath(folder_->path(QStringLiteral("program/Lang")));
        folder_->write(QStringLiteral("program/Lang/English.lng"),
                       "[Lang]\r\nLang=English\r\nSetup=Setup\r\nOpen=Open\r\n");
        folder_->write(QStringLiteral("Deutsch.lng"),
                       "[Lang]\r\nLang=Deutsch\r\nSetup=Einstellungen\r\nOpen=Offnen\r\n");
    }

    void cleanup() {
        // Freed in the reverse order of init, the test folder last.
        pump_.reset();
        dialogs_.reset();
        folder_.reset();
    }

    void controlsAndTexts() {
        Program program = start();
        ui::TForm8& window = *program.form8;
        QCOMPARE(window.windowTitle(), QStringLiteral("Setup"));
        QCOMPARE(window.btn2->text(), QStringLiteral("Open"));
        QCOMPARE(window.btn1->text(), QStringLiteral("OK"));
        QCOMPARE(window.lbl1->text(), QStringLiteral("Lang:"));
        QCOMPARE(window.edt1->geometry(), QRect(56, 8, 161, 21));
        QCOMPARE(window.btn1->geometry(), QRect(224, 51, 75, 25));
        QCOMPARE(window.btn2->geometry(), QRect(224, 8, 73, 25));
        QCOMPARE(window.pos(), QPoint(333, 274));
        QVERIFY(!window.isVisible());
        // No choice stored: the edit is empty although the main window uses its default file.
        QCOMPARE(window.edt1->text(), QString());
        // The title ends with the Lang value of the default English.lng.
        QCOMPARE(program.form1->windowTitle(), QStringLiteral("Tornel 1.79-English"));
    }

    // Chosen in Setup: stored at once, shown in the main window's status bar, used by the next
    // program the main window and the bitmap window make, and chosen again at the next start.
    void machineChoiceCountsAtOnceAndIsKept() {
        const QString drill = folder_->write(QStringLiteral("board.drl"), kExampleDrillFile);
        {
            Program program = start();
            // With no machine stored, the choice starts at Mach3.
            QCOMPARE(program.form8->cmb_machine->currentText(), QStringLiteral("Mach3"));
            QCOMPARE(program.form1->lbl_machine->text(), QStringLiteral("Mach3"));
            QCOMPARE(program.form8->lbl2->text(), QStringLiteral("Machine:"));
            showSettings(program);
            program.form8->cmb_machine->setCurrentIndex(1);
            // setCurrentIndex alone does not emit activated, which QComboBox sends only for a
            // user's choice, so the test emits it as a click would.
            emit program.form8->cmb_machine->activated(1);
            // Stored under [Machine] Kind as grbl right after the choice, before any OK.
            QCOMPARE(core::IniFile(folder_->iniPath()).readString("Machine", "Kind", ""), std::string("grbl"));
            QCOMPARE(program.form1->lbl_machine->text(), QStringLiteral("GRBL"));
            // The bitmap window gets the machine too, so its next program is written for GRBL.
            QCOMPARE(program.windows->form3.machine, core::MachineKind::Grbl);

            dialogs_->openAnswers.push_back(drill);
            program.form1->Excellondrl1->trigger();
            program.form1->btn_convert->click();
            QVERIFY(dialogs_->errors.empty());
            const std::string made = program.form1->mmo_gcode->program();
            QVERIFY2(made.starts_with("G90\r\n"), made.c_str());
            // Under GRBL, a tool change is written as an M0 pause with a comment that names the
            // tool.
            QVERIFY(made.find("M0 (Tool change: T1") != std::string::npos);
            // An empty result means the program check found no fault.
            QCOMPARE(testing::programSafetyFault(made), std::string());
            // Closing ends the first run before the next start reads the stored file.
            QVERIFY(program.form1->close());
        }
        Program next = start();
        QCOMPARE(next.form8->cmb_machine->currentText(), QStringLiteral("GRBL"));
        QCOMPARE(next.form1->lbl_machine->text(), QStringLiteral("GRBL"));
        QCOMPARE(next.windows->form3.machine, core::MachineKind::Grbl);
    }

    void withoutALanguageFileTheDesignTextsStay() {
        core::SettingsStore settings(folder_->iniPath());
        // Built on its own with an empty language file path, so no language texts are read.
        ui::TForm8 window(settings, *dialogs_, std::string(), programFolder());
        // The texts given at design time, not the English ones.
        QCOMPARE(window.windowTitle(), QString::fromUtf8("Настройки"));
        QCOMPARE(window.btn2->text(), QString::fromUtf8("Открыть"));
    }

    void storedChoiceIsShownAndUsed() {
        const QString deutsch = folder_->path(QStringLiteral("Deutsch.lng"));
        // Stores the full path of Deutsch.lng as the choice before the program starts.
        folder_->write(QStringLiteral("prog.ini"), "[LangFile]\r\nLang=" + deutsch.toStdString() + "\r\n");
        Program program = start();
        QCOMPARE(program.form8->edt1->text(), deutsch);
        QCOMPARE(program.form8->windowTitle(), QStringLiteral("Einstellungen"));
        QCOMPARE(program.form8->btn2->text(), QStringLiteral("Offnen"));
        // The stored choice is loaded at start for both windows.
        QCOMPARE(program.form1->windowTitle(), QStringLiteral("Tornel 1.79-Deutsch"));
    }

    void pickedFileIsStoredAndTakesEffectAtTheNextStart() {
        const QString deutsch = folder_->path(QStringLiteral("Deutsch.lng"));
        {
            Program program = start();
            showSettings(program);
            dialogs_->openAnswers.push_back(deutsch);
            // Open shows the open dialog, stores the picked file and closes the window.
            program.form8->btn2->click();
            QCOMPARE(dialogs_->openShown.size(), std::size_t{1});
            // The dialog's filter uses the same description|pattern form that qtNameFilters
            // converts.
            QCOMPARE(QByteArray::fromStdString(dialogs_->openShown[0].filter), QByteArray("Lang file(.lng)|*.lng|"));
            QCOMPARE(dialogs_->openShown[0].initialFolder, QDir(folder_->path("program")).filePath("Lang"));
            QCOMPARE(QString::fromStdString(storedChoice()), deutsch);
            QVERIFY(!program.form8->isVisible());
            // The running program keeps its texts.
            QCOMPARE(program.form1->windowTitle(), QStringLiteral("Tornel 1.79-English"));
            QCOMPARE(program.form8->windowTitle(), QStringLiteral("Setup"));
            QVERIFY(program.form1->close());
        }
        Program next = start();
        QCOMPARE(next.form1->windowTitle(), QStringLiteral("Tornel 1.79-Deutsch"));
        QCOMPARE(next.form8->windowTitle(), QStringLiteral("Einstellungen"));
        QCOMPARE(next.form8->edt1->text(), deutsch);
    }

    void cancelStoresTheEditUnchanged_data() {
        QTest::addColumn<QString>("typed");
        QTest::newRow("empty") << QString();
        QTest::newRow("typed path") << QStringLiteral("/x/Deutsch.lng");
    }

    void cancelStoresTheEditUnchanged() {
        QFETCH(QString, typed);
        Program program = start();
        showSettings(program);
        program.form8->edt1->setText(typed);
        // Cancelling the open dialog still stores whatever the edit holds, even when it is empty.
        dialogs_->openAnswers.push_back(std::nullopt);
        program.form8->btn2->click();
        QCOMPARE(QString::fromStdString(storedChoice()), typed);
        QVERIFY(!program.form8->isVisible());
        if (typed.isEmpty()) {
            // An empty choice means the default file again at the next start.
            QVERIFY(folder_->read(QStringLiteral("prog.ini")).contains("[LangFile]\r\nLang=\r\n"));
            Program next = start();
            QCOMPARE(next.form1->windowTitle(), QStringLiteral("Tornel 1.79-English"));
        }
    }

    void okStoresNothing() {
        // A choice stored before start, which OK must leave alone.
        folder_->write(QStringLiteral("prog.ini"), "[LangFile]\r\nLang=/old/choice.lng\r\n");
        Program program = start();
        showSettings(program);
        program.form8->edt1->setText(QStringLiteral("/x/Deutsch.lng"));
        // OK only hides the window; what was typed is not stored.
        program.form8->btn1->click();
        QVERIFY(!program.form8->isVisible());
        QCOMPARE(folder_->read(QStringLiteral("prog.ini")), QByteArray("[LangFile]\r\nLang=/old/choice.lng\r\n"));
        QVERIFY(dialogs_->openShown.empty());
        // Shown again, the window keeps what was typed.
        showSettings(program);
        QCOMPARE(program.form8->edt1->text(), QStringLiteral("/x/Deutsch.lng"));
    }

    void aRefusedWriteShowsTheErrorAndKeepsTheWindowOpen() {
        // The folder of this settings file does not exist, so the write fails with ENOENT,
        // reported as No such file or directory.
        const std::string iniPath = folder_->path(QStringLiteral("no such folder/prog.ini")).toStdString();
        Program program = start(iniPath);
        showSettings(program);
        dialogs_->openAnswers.push_back(folder_->path(QStringLiteral("Deutsch.lng")));
        program.form8->btn2->click();
        QCOMPARE(dialogs_->errors.size(), std::size_t{1});
        QCOMPARE(dialogs_->errors[0].title, QStringLiteral("Tornel"));
        QCOMPARE(dialogs_->errors[0].text,
                 "Unable to write to " + QString::fromStdString(iniPath) + ": No such file or directory.");
        QVERIFY(program.form8->isVisible());
        QCOMPARE(program.form8->edt1->text(), folder_->path(QStringLiteral("Deutsch.lng")));
    }

    // A settings file whose name leaves no room for the temporary file a write goes through
    // refuses the write, for root too; what it held stays.
    void aRefusedWriteKeepsTheSettingsFileAsItWas() {
        // 246 p's plus .ini make a 250-character name, so a name six or more characters longer
        // passes the 255-byte name limit of common file systems.
        const QString name = QString(246, QLatin1Char('p')) + QStringLiteral(".ini");
        const QByteArray before("[MainForm]\r\nFeed=700\r\n[LangFile]\r\nLang=/old/choice.lng\r\n");
        const std::string iniPath =
            folder_->write(name, std::string_view(before.constData(), before.size())).toStdString();
        Program program = start(iniPath);
        // The stored choice is still read from the long-named file at start.
        QCOMPARE(program.form8->edt1->text(), QStringLiteral("/old/choice.lng"));
        showSettings(program);
        dialogs_->openAnswers.push_back(folder_->path(QStringLiteral("Deutsch.lng")));
        program.form8->btn2->click();
        QCOMPARE(dialogs_->errors.size(), std::size_t{1});
        QVERIFY(dialogs_->errors[0].text.startsWith(QStringLiteral("Unable to write to ")));
        QVERIFY(program.form8->isVisible());
        // The file keeps every byte, including the [MainForm] section that has nothing to do with
        // the language choice.
        QCOMPARE(folder_->read(name), before);
        // Nothing left beside it: the language file and the settings file only.
        QCOMPARE(QDir(folder_->path(QString())).entryList(QDir::Files).size(), 2);
    }
};

}  // namespace tornel::test

TORNEL_WINDOW_TEST_MAIN(tornel::test::SettingsWindowTest)

#include "settings_window_test.moc"

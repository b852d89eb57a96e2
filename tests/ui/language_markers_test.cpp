// One language throughout: with a language file whose every text is a marker, the main window,
// the settings and About windows and what the main window's commands show (prompts, questions,
// messages, errors of its own, the buttons of the boxes) carry the marker, so none of them is a
// text the language file cannot change.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QtTest>
#include <memory>

#include "language_markers.h"
#include "main_window.h"
#include "platform/message_pump.h"
#include "program_windows.h"
#include "scripted_dialogs.h"
#include "window_fixture.h"
#include "window_test_main.h"

namespace tornel::test {

class LanguageMarkersTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<TestFolder> folder_;
    std::unique_ptr<ScriptedDialogs> dialogs_;
    std::unique_ptr<platform::MessagePump> pump_;
    std::unique_ptr<ui::ProgramWindows> program_;

    ui::TForm1& window() { return program_->form1; }

    void openDrillFile() {
        dialogs_->openAnswers.push_back(folder_->write(QStringLiteral("board.drl"), kExampleDrillFile));
        window().Excellondrl1->trigger();
    }

private slots:
    void init() {
        folder_ = std::make_unique<TestFolder>();
        dialogs_ = std::make_unique<ScriptedDialogs>();
        pump_ = std::make_unique<platform::MessagePump>();
        program_ =
            std::make_unique<ui::ProgramWindows>(folder_->iniPath(), *dialogs_, *pump_, markerProgramFolder(*folder_));
        window().endProgram = [] {};
        window().openDocument = [](const QString&) { return true; };
    }

    void cleanup() {
        program_.reset();
        pump_.reset();
        dialogs_.reset();
        folder_.reset();
    }

    // The machine's name and the machine choices are names of controllers, the same in every
    // language; the recent files are the user's.
    void theWindowsShowNoTextOfTheirOwn() {
        QCOMPARE(textsWithoutMarker(window(), {QStringLiteral("lbl_machine"), QStringLiteral("RecentFiles1")})
                     .join(QStringLiteral(" | ")),
                 QString());
        openDrillFile();
        QCOMPARE(textsWithoutMarker(window(), {QStringLiteral("lbl_machine"), QStringLiteral("RecentFiles1")})
                     .join(QStringLiteral(" | ")),
                 QString());
        QCOMPARE(textsWithoutMarker(program_->form8, {QStringLiteral("cmb_machine")}).join(QStringLiteral(" | ")),
                 QString());
        QCOMPARE(textsWithoutMarker(program_->form2).join(QStringLiteral(" | ")), QString());
    }

    void theBoxesButtonsComeFromTheLanguage() {
        const platform::DialogButtonTexts& buttons = dialogs_->buttonTexts();
        QCOMPARE(withoutMarker({buttons.yes, buttons.no, buttons.ok, buttons.cancel}).join(QStringLiteral(" | ")),
                 QString());
    }

    // A drilling program's prompts, the question before a file is replaced, the report of the
    // save, and the window's own refusals.
    void whatTheCommandsShowComesFromTheLanguage() {
        openDrillFile();
        window().btn_convert->click();
        QVERIFY(dialogs_->prompts.size() >= 3);
        folder_->write(QStringLiteral("board.tap"), "old");
        dialogs_->saveAnswers.push_back(folder_->path(QStringLiteral("board")));
        dialogs_->confirmAnswers.push_back(true);
        window().btn_save->click();
        // One file per tool reports the files it saved in the status bar.
        window().chk_toolFiles->setChecked(true);
        dialogs_->saveAnswers.push_back(folder_->path(QStringLiteral("tools")));
        window().btn_convert->click();
        QVERIFY2(window().sb1->currentMessage().startsWith(QString::fromUtf8("§Saved_Files ")),
                 qPrintable(window().sb1->currentMessage()));
        window().N6->trigger();  // no user guide stands where the marker names it
        window().Donate1->trigger();
        window().openFiles({folder_->write(QStringLiteral("notes.odt"), "PK\x03\x04 no kind of ours")});
        window().cmb_drillFormat->setCurrentIndex(2);
        window().edt_drillDigits->setText(QStringLiteral("x"));
        window().btn_convert->click();

        QCOMPARE(dialogs_->confirmations.size(), std::size_t{1});
        QCOMPARE(dialogs_->messages.size(), std::size_t{1});
        QCOMPARE(dialogs_->errors.size(), std::size_t{3});
        // The error boxes' title is the program's name.
        QCOMPARE(shownWithoutMarker(*dialogs_).join(QStringLiteral(" | ")), QString());
    }

    // The dialogs of Open... and Open G-code program name their first file type in the language;
    // the types of one kind keep their format names.
    void theOpenDialogsNameTheirTypesInTheLanguage() {
        window().OpenFile1->trigger();
        window().OpenGcode1->trigger();
        QCOMPARE(dialogs_->openShown.size(), std::size_t{2});
        for (const platform::FileDialog& shown : dialogs_->openShown)
            QVERIFY2(platform::qtNameFilters(shown.filter).value(0).startsWith(QString::fromUtf8("§")),
                     shown.filter.c_str());
    }

    // The prompts are put together from the language's texts and the tool: number and diameter.
    void aToolPromptEndsInTheToolsNumberAndDiameter() {
        openDrillFile();
        window().btn_convert->click();
        QVERIFY(dialogs_->prompts.size() >= 2);
        QCOMPARE(dialogs_->prompts[1].prompt, QString::fromUtf8("§Feed_Prompt1 (D=0.800§Millimetres)"));
    }
};

}  // namespace tornel::test

TORNEL_WINDOW_TEST_MAIN(tornel::test::LanguageMarkersTest)
#include "language_markers_test.moc"

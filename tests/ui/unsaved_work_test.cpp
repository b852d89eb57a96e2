// Edits of the program text are never thrown away without asking: Make G-code, the conversions,
// the bitmap window's commands, opening a file and closing the window ask while the program text
// holds edits that were not saved, No keeps everything as it was, and a replaced text that held
// edits comes back with one undo.
#include <QAction>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>
#include <memory>

#include "main_window_case.h"
#include "program_editor.h"
#include "program_windows.h"
#include "window_test_main.h"

namespace tornel::test {
namespace {

const QString kUnsaved = QStringLiteral("The program text has changes that are not saved.");
const QString kReplaceQuestion = kUnsaved + QStringLiteral("\nReplace the program text?");

}  // namespace

class UnsavedWorkTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<MainWindowCase> case_;

    // The drilling program made from the worked example, then edited by the user.
    void editedDrillingProgram() {
        case_->openDrillFile(case_->folder.write("main.drl", kExampleDrillFile));
        case_->window->btn_convert->click();
        QCOMPARE(case_->program(), exampleDrillProgram());
        QVERIFY(!case_->window->mmo_gcode->hasUnsavedEdits());
        case_->typeIntoProgram(QStringLiteral("(mine)"));
        QVERIFY(case_->window->mmo_gcode->hasUnsavedEdits());
        case_->dialogs.prompts.clear();
    }

private slots:
    void init() { case_ = std::make_unique<MainWindowCase>(); }
    void cleanup() { case_.reset(); }

    void makeGcodeAsksAndNoKeepsTheEdits() {
        editedDrillingProgram();
        const QByteArray edited = case_->program();
        case_->dialogs.confirmAnswers.push_back(false);
        case_->window->btn_convert->click();
        QCOMPARE(case_->dialogs.confirmations.size(), std::size_t{1});
        QCOMPARE(case_->dialogs.confirmations[0].title, QStringLiteral("Confirm"));
        QCOMPARE(case_->dialogs.confirmations[0].text, kReplaceQuestion);
        QCOMPARE(case_->program(), edited);
        QVERIFY2(case_->dialogs.prompts.empty(), "nothing is asked after No");
        QVERIFY(case_->window->mmo_gcode->hasUnsavedEdits());
    }

    void yesReplacesTheEditsAndUndoBringsThemBack() {
        editedDrillingProgram();
        const QByteArray edited = case_->program();
        case_->dialogs.confirmAnswers.push_back(true);
        case_->window->btn_convert->click();
        QCOMPARE(case_->program(), exampleDrillProgram());
        QCOMPARE(case_->safetyFault(), std::string());
        QVERIFY(!case_->window->mmo_gcode->hasUnsavedEdits());
        QTest::keyClick(case_->window->mmo_gcode, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(case_->program(), edited);
        // Brought back, the edits are unsaved again: the next command asks once more.
        QVERIFY(case_->window->mmo_gcode->hasUnsavedEdits());
        case_->window->btn_convert->click();
        QCOMPARE(case_->dialogs.confirmations.size(), std::size_t{2});
    }

    void savedEditsAreNotAskedAbout() {
        editedDrillingProgram();
        case_->dialogs.saveAnswers.push_back(case_->folder.path("mine"));
        case_->window->btn_save->click();
        QVERIFY(!case_->window->mmo_gcode->hasUnsavedEdits());
        case_->window->btn_convert->click();
        QVERIFY(case_->dialogs.confirmations.empty());
        QCOMPARE(case_->program(), exampleDrillProgram());
        // A cancelled save leaves them unsaved.
        case_->typeIntoProgram(QStringLiteral("(more)"));
        case_->dialogs.saveAnswers.push_back(std::nullopt);
        case_->window->btn_save->click();
        QVERIFY(case_->window->mmo_gcode->hasUnsavedEdits());
    }

    // Opening keeps the program text but asks first: the next command replaces it, and the save
    // proposal goes by the new file.
    void openingAnotherFileAsks() {
        editedDrillingProgram();
        const QByteArray edited = case_->program();
        const QString plot = case_->folder.write("board.plt", "PU;\r\nPA100,100;\r\nPD;\r\nPA200,100;\r\nPU;\r\n");
        case_->dialogs.openAnswers.push_back(plot);
        case_->window->HPGL1->trigger();
        QCOMPARE(case_->dialogs.confirmations.size(), std::size_t{1});
        QCOMPARE(case_->dialogs.confirmations[0].text, kUnsaved + QStringLiteral("\nOpen another file anyway?"));
        QCOMPARE(case_->window->flags.flag_drl, std::uint8_t{1});
        QCOMPARE(case_->window->mmo1.size(), std::size_t{10});

        case_->dialogs.openAnswers.push_back(plot);
        case_->dialogs.confirmAnswers.push_back(true);
        case_->window->HPGL1->trigger();
        QCOMPARE(case_->window->flags.flag_plt, std::uint8_t{1});
        QCOMPARE(case_->window->mmo1.size(), std::size_t{5});
        QCOMPARE(case_->program(), edited);
    }

    void aConversionAsksBeforeItWritesItsDrawing() {
        editedDrillingProgram();
        const QByteArray edited = case_->program();
        case_->dialogs.openAnswers.push_back(case_->folder.write("board.plt", "PU;\r\nPD;\r\nPA300,200;\r\nPU;\r\n"));
        case_->window->Openpltconverttodxf1->trigger();
        QCOMPARE(case_->dialogs.confirmations.size(), std::size_t{1});
        QCOMPARE(case_->dialogs.confirmations[0].text, kReplaceQuestion);
        QCOMPARE(case_->program(), edited);
        QCOMPARE(case_->window->flags.flag_drl, std::uint8_t{1});
        QVERIFY(case_->dialogs.saveShown.empty());
    }

    // The bitmap window writes into the same program text, through the program's own wiring.
    void theBitmapWindowAsksBeforeItsCommandRuns() {
        ui::ProgramWindows& windows = *case_->windows;
        case_->dialogs.openAnswers.push_back(QStringLiteral(TORNEL_TEST_DATA "/picture/rle8.bmp"));
        windows.form3.btn1->click();
        windows.form1.replaceProgram("G90\r\n");
        QTest::keyClicks(windows.form1.mmo_gcode, QStringLiteral("M30"));
        const std::string edited = windows.form1.mmo_gcode->program();

        windows.form3.btn3->click();
        QCOMPARE(case_->dialogs.confirmations.size(), std::size_t{1});
        QCOMPARE(case_->dialogs.confirmations[0].text, kReplaceQuestion);
        QCOMPARE(windows.form1.mmo_gcode->program(), edited);

        case_->dialogs.confirmAnswers.push_back(true);
        windows.form3.btn3->click();
        QVERIFY(windows.form1.mmo_gcode->program().starts_with("solid ascii\r\n"));
        QTest::keyClick(windows.form1.mmo_gcode, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(windows.form1.mmo_gcode->program(), edited);
    }

    // A program that holds no edits is not kept for undo: nothing of the user's is in it.
    void anUneditedProgramIsReplacedWithoutAQuestion() {
        case_->window->replaceProgram("G90\r\n");
        case_->openDrillFile(case_->folder.write("main.drl", kExampleDrillFile));
        case_->window->btn_convert->click();
        QVERIFY(case_->dialogs.confirmations.empty());
        QCOMPARE(case_->program(), exampleDrillProgram());
        QVERIFY(!case_->window->mmo_gcode->isUndoAvailable());
    }

    void closingTheWindowAsksOnlyForUnsavedEdits() {
        QVERIFY(case_->window->close());
        QVERIFY(case_->dialogs.confirmations.empty());
        QCOMPARE(case_->programEnds, 1);

        case_ = std::make_unique<MainWindowCase>();
        case_->typeIntoProgram(QStringLiteral("G0 X1"));
        QVERIFY(!case_->window->close());
        QCOMPARE(case_->dialogs.confirmations.size(), std::size_t{1});
        QCOMPARE(case_->dialogs.confirmations[0].text, kUnsaved + QStringLiteral("\nYou really want to quit?"));
        QCOMPARE(case_->programEnds, 0);
        QCOMPARE(case_->program(), QByteArray("G0 X1"));

        case_->dialogs.confirmAnswers.push_back(true);
        QVERIFY(case_->window->close());
        QCOMPARE(case_->programEnds, 1);
        QCOMPARE(case_->dialogs.confirmations.size(), std::size_t{2});
    }
};

}  // namespace tornel::test

TORNEL_WINDOW_TEST_MAIN(tornel::test::UnsavedWorkTest)

#include "unsaved_work_test.moc"

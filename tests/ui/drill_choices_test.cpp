// The drill file choices below the buttons: the reading's combo box and its custom boxes, the
// slot, hole order and tool file boxes, what they make of the drilling parameters, prog.ini across
// a restart, what the short hole order tells before the questions, and the files one per tool.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QtTest>
#include <memory>

#include "drill/excellon_drill.h"
#include "main_window_case.h"
#include "program_editor.h"
#include "settings/main_form_fields.h"
#include "support/program_safety.h"
#include "window_test_main.h"

namespace tornel::test {
namespace {

// One tool whose holes lie on a line but zigzag in the file.
constexpr std::string_view kZigzagDrillFile =
    "M48\r\nT01C0.800\r\n%\r\nT01\r\nX10000Y0\r\nX50000Y0\r\nX20000Y0\r\nX40000Y0\r\nX30000Y0\r\nM30\r\n";

// Three tools, T2 drilling first and again after the others.
constexpr std::string_view kThreeToolFile =
    "M48\r\nMETRIC,TZ\r\nT03C0.600\r\nT01C0.900\r\nT02C1.300\r\n%\r\nT02\r\nX52900Y4100\r\nT03\r\n"
    "X60800Y7600\r\nX14900Y34150\r\nT01\r\nX95100Y32000\r\nT02\r\nX46450Y75550\r\nM30\r\n";

// The lines of a saved program that start with prefix.
QStringList linesStarting(const QByteArray& program, const char* prefix) {
    QStringList found;
    for (const QString& line : QString::fromLatin1(program).split(QStringLiteral("\r\n")))
        if (line.startsWith(QLatin1String(prefix))) found << line;
    return found;
}

}  // namespace

class DrillChoicesTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<MainWindowCase> case_;

    // The holes' moves of the program text, in order.
    QStringList holeMoves() const {
        QStringList moves;
        for (const QString& line : QString::fromLatin1(case_->program()).split(QStringLiteral("\r\n")))
            if (line.startsWith(QLatin1String("G0 X"))) moves << line;
        return moves;
    }

    void chooseCustomReading(ui::TForm1& window) {
        window.cmb_drillFormat->setCurrentIndex(window.cmb_drillFormat->findText(QStringLiteral("custom")));
        window.cmb_drillUnits->setCurrentIndex(window.cmb_drillUnits->findText(QStringLiteral("inch")));
        window.cmb_drillZeros->setCurrentIndex(window.cmb_drillZeros->findText(QStringLiteral("trailing")));
        window.edt_drillDigits->setText(QStringLiteral("2:4"));
    }

private slots:
    void init() { case_ = std::make_unique<MainWindowCase>(); }
    void cleanup() { case_.reset(); }

    void firstStartReadsAsTheBoardProgramInTheFilesOrder() {
        ui::TForm1& window = *case_->window;
        QCOMPARE(window.cmb_drillFormat->currentText(), QStringLiteral("board program"));
        QVERIFY(!window.chk_slots->isChecked());
        QVERIFY(!window.chk_holeOrder->isChecked());
        const core::DrillParameters made = core::drillParameters(window.mainFormFields());
        QVERIFY(made.format == core::DrillFormat{});
        QVERIFY(made.slotHandling == core::SlotHandling::Skip);
        QVERIFY(!made.shortHoleOrder);
    }

    // The units, zeros and digits boxes count only for a custom reading, and are open only then.
    void customBoxesOpenOnlyForACustomReading_data() {
        QTest::addColumn<QString>("reading");
        QTest::addColumn<bool>("open");
        QTest::newRow("board program") << "board program" << false;
        QTest::newRow("from the file") << "from the file" << false;
        QTest::newRow("custom") << "custom" << true;
    }

    void customBoxesOpenOnlyForACustomReading() {
        QFETCH(QString, reading);
        QFETCH(bool, open);
        ui::TForm1& window = *case_->window;
        window.cmb_drillFormat->setCurrentIndex(window.cmb_drillFormat->findText(reading));
        QCOMPARE(window.cmb_drillUnits->isEnabled(), open);
        QCOMPARE(window.cmb_drillZeros->isEnabled(), open);
        QCOMPARE(window.edt_drillDigits->isEnabled(), open);
    }

    void boxesReachTheDrillingParameters() {
        ui::TForm1& window = *case_->window;
        chooseCustomReading(window);
        window.chk_slots->setChecked(true);
        window.chk_holeOrder->setChecked(true);
        const core::DrillParameters made = core::drillParameters(window.mainFormFields());
        const core::DrillFormat expected{
            core::DrillFormatMode::Custom, core::DrillUnits::Inch, core::OmittedZeros::Trailing, {2, 4}};
        QVERIFY(made.format == expected);
        QVERIFY(made.slotHandling == core::SlotHandling::Mill);
        QVERIFY(made.shortHoleOrder);

        window.cmb_drillFormat->setCurrentIndex(window.cmb_drillFormat->findText(QStringLiteral("from the file")));
        QVERIFY(core::drillParameters(window.mainFormFields()).format.mode == core::DrillFormatMode::File);
    }

    void choicesComeBackAfterARestart() {
        ui::TForm1& window = *case_->window;
        chooseCustomReading(window);
        window.chk_slots->setChecked(true);
        window.chk_holeOrder->setChecked(true);
        window.chk_toolFiles->setChecked(true);
        QVERIFY(window.close());

        ui::ProgramWindows next(case_->folder.iniPath(), case_->dialogs, case_->pump);
        next.form1.endProgram = [] {};
        QCOMPARE(next.form1.cmb_drillFormat->currentText(), QStringLiteral("custom"));
        QCOMPARE(next.form1.cmb_drillUnits->currentText(), QStringLiteral("inch"));
        QCOMPARE(next.form1.cmb_drillZeros->currentText(), QStringLiteral("trailing"));
        QCOMPARE(next.form1.edt_drillDigits->text(), QStringLiteral("2:4"));
        QVERIFY(next.form1.edt_drillDigits->isEnabled());
        QVERIFY(next.form1.chk_slots->isChecked());
        QVERIFY(next.form1.chk_holeOrder->isChecked());
        QVERIFY(next.form1.chk_toolFiles->isChecked());
    }

    // prog.ini edited by hand: words the program does not know leave the defaults.
    void unknownStoredWordsStartFromTheDefaults() {
        case_->folder.write("prog.ini", "[Drill]\r\nFormat=gerber\r\nDigits=x\r\nSlots=yes\r\nHoleOrder=1\r\n");
        ui::ProgramWindows started(case_->folder.iniPath(), case_->dialogs, case_->pump);
        started.form1.endProgram = [] {};
        QCOMPARE(started.form1.cmb_drillFormat->currentText(), QStringLiteral("board program"));
        QCOMPARE(started.form1.edt_drillDigits->text(), QStringLiteral("3:3"));
        QVERIFY(!started.form1.edt_drillDigits->isEnabled());
        QVERIFY(!started.form1.chk_slots->isChecked());
        QVERIFY(!started.form1.chk_holeOrder->isChecked());
        QVERIFY(case_->dialogs.errors.empty());
    }

    // A custom reading with digits that are no I:D would read the file with other digits than
    // the box shows: refused before anything is asked or made.
    void customDigitsThatAreNoCountsAreRefused() {
        ui::TForm1& window = *case_->window;
        case_->openDrillFile(case_->folder.write("board.drl", kZigzagDrillFile));
        chooseCustomReading(window);
        window.edt_drillDigits->setText(QStringLiteral("2-4"));
        window.btn_convert->click();
        const QStringList expected{QStringLiteral("open"),
                                   QStringLiteral("error: Drill digits: '2-4' is not two digit counts such as 2:4.")};
        QCOMPARE(case_->dialogs.shownInOrder, expected);
        QVERIFY(case_->program().isEmpty());
    }

    // The short order drills the line from one end, and says what it saved in the status bar and
    // in a box that does not wait, before the first question.
    void shortOrderIsDrilledAndItsTravelToldBeforeTheQuestions() {
        ui::TForm1& window = *case_->window;
        window.chk_holeOrder->setChecked(true);
        case_->openDrillFile(case_->folder.write("board.drl", kZigzagDrillFile));
        window.btn_convert->click();
        QCOMPARE(holeMoves(), (QStringList{"G0 X10 Y0", "G0 X20 Y0", "G0 X30 Y0", "G0 X40 Y0", "G0 X50 Y0"}));
        QCOMPARE(case_->safetyFault(), std::string());
        const QString told = QStringLiteral("board.drl: Short hole order: rapid travel 0.11 m -> 0.05 m");
        QCOMPARE(window.sb1->currentMessage(), told);
        QCOMPARE(case_->dialogs.notices.size(), std::size_t{1});
        QCOMPARE(case_->dialogs.notices[0].text, told);
        QCOMPARE(case_->dialogs.shownInOrder.mid(0, 3),
                 (QStringList{"open", "notice: " + told, "prompt: " + case_->dialogs.prompts[0].caption}));
        QVERIFY(case_->dialogs.messages.empty());  // no warning box: nothing was skipped
    }

    // One save dialog for the name, then a whole program per tool beside it, each tool asked for
    // once; the program text shows them one after another.
    void toolFilesAreSavedOnePerToolUnderTheNameChosenOnce() {
        ui::TForm1& window = *case_->window;
        QVERIFY(!window.chk_toolFiles->isChecked());
        QCOMPARE(window.chk_toolFiles->text(), QStringLiteral("One file per tool"));
        window.chk_toolFiles->setChecked(true);
        case_->openDrillFile(case_->folder.write("board.drl", kThreeToolFile));
        case_->dialogs.saveAnswers = {case_->folder.path("board.tap")};
        window.btn_convert->click();

        QCOMPARE(case_->dialogs.saveShown.size(), std::size_t{1});
        // The opening's spindle speed, then each tool's feed and speed.
        QCOMPARE(case_->dialogs.prompts.size(), std::size_t{7});
        QVERIFY(!QFileInfo::exists(case_->folder.path("board.tap")));
        QByteArray together;
        for (const char* tool : {"2", "3", "1"}) {
            const QString name = QStringLiteral("board_T%1.tap").arg(QLatin1String(tool));
            const QByteArray saved = case_->folder.read(name);
            QVERIFY2(saved.startsWith("%\r\nG90\r\n"), qPrintable(name));
            QVERIFY2(saved.endsWith("G0 Z2\r\nM5\r\nM30\r\n"), qPrintable(name));
            QCOMPARE(linesStarting(saved, "M6 "), QStringList{QStringLiteral("M6 T") + QLatin1String(tool)});
            QCOMPARE(testing::programSafetyFault(saved.toStdString()), std::string());
            together += saved;
        }
        QCOMPARE(linesStarting(together, "G0 X").size(), 5);
        QCOMPARE(case_->program(), together);
        QCOMPARE(window.sb1->currentMessage(), QStringLiteral("Saved: board_T2.tap, board_T3.tap, board_T1.tap"));
    }

    // Save G-code on the programs a split left in the text saves each tool's file again; once the
    // text is edited, it is the user's one program and saved as one file.
    void saveAfterToolFilesSavesEachToolAgainUntilEdited() {
        ui::TForm1& window = *case_->window;
        window.chk_toolFiles->setChecked(true);
        case_->openDrillFile(case_->folder.write("board.drl", kThreeToolFile));
        case_->dialogs.saveAnswers = {std::nullopt};  // the save after Make G-code cancelled
        window.btn_convert->click();
        QVERIFY(!QFileInfo::exists(case_->folder.path("board_T2.tap")));

        case_->dialogs.saveAnswers = {case_->folder.path("again.tap")};
        window.btn_save->click();
        QVERIFY(!QFileInfo::exists(case_->folder.path("again.tap")));
        QByteArray together;
        for (const char* name : {"again_T2.tap", "again_T3.tap", "again_T1.tap"})
            together += case_->folder.read(QLatin1String(name));
        QCOMPARE(case_->program(), together);

        window.mmo_gcode->setProgram(case_->program().toStdString() + "(edited)\r\n");
        case_->dialogs.saveAnswers = {case_->folder.path("edited.tap")};
        window.btn_save->click();
        QVERIFY(case_->folder.read(QStringLiteral("edited.tap")).endsWith("(edited)\r\n"));
        QVERIFY(!QFileInfo::exists(case_->folder.path("edited_T2.tap")));
    }

    // A tool's file that exists already is named in the question; No shows the dialog again, and
    // Cancel there writes nothing.
    void existingToolFilesAreAskedAbout() {
        ui::TForm1& window = *case_->window;
        window.chk_toolFiles->setChecked(true);
        case_->openDrillFile(case_->folder.write("board.drl", kThreeToolFile));
        case_->folder.write("board_T3.tap", "kept");
        case_->dialogs.saveAnswers = {case_->folder.path("board.tap"), std::nullopt};
        case_->dialogs.confirmAnswers = {false};
        window.btn_convert->click();

        QCOMPARE(case_->dialogs.confirmations.size(), std::size_t{1});
        QVERIFY(case_->dialogs.confirmations[0].text.startsWith(
            QDir::toNativeSeparators(case_->folder.path("board_T3.tap")) + QLatin1Char('\n')));
        QCOMPARE(case_->dialogs.saveShown.size(), std::size_t{2});
        QCOMPARE(case_->folder.read("board_T3.tap"), QByteArray("kept"));
        QVERIFY(!QFileInfo::exists(case_->folder.path("board_T2.tap")));
    }

    void fileOrderTellsNothing() {
        ui::TForm1& window = *case_->window;
        case_->openDrillFile(case_->folder.write("board.drl", kZigzagDrillFile));
        window.btn_convert->click();
        QCOMPARE(holeMoves(), (QStringList{"G0 X10 Y0", "G0 X50 Y0", "G0 X20 Y0", "G0 X40 Y0", "G0 X30 Y0"}));
        QVERIFY(case_->dialogs.notices.empty());
        QVERIFY(window.sb1->currentMessage().isEmpty());
    }
};

}  // namespace tornel::test

TORNEL_WINDOW_TEST_MAIN(tornel::test::DrillChoicesTest)
#include "drill_choices_test.moc"

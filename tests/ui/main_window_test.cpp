// The main window driven as a user drives it: open commands, Make G-code with answered prompts,
// save, Exit, and the settings it keeps in prog.ini.
#include <unistd.h>
#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QtTest>
#include <memory>

#include "base/cp1251.h"
#include "main_window.h"
#include "platform/message_pump.h"
#include "program_editor.h"
#include "program_windows.h"
#include "scripted_dialogs.h"
#include "settings/ini_file.h"
#include "window_fixture.h"
#include "window_test_main.h"

namespace tornel::test {

// Every test function starts from windows that init builds over an empty test folder, as on a
// first start; a test that needs another start or another prog.ini builds further windows with
// startProgram.
class MainWindowTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<TestFolder> folder_;
    std::unique_ptr<ScriptedDialogs> dialogs_;
    std::unique_ptr<platform::MessagePump> pump_;
    std::unique_ptr<ui::ProgramWindows> program_;
    ui::TForm1* window_ = nullptr;  // the main window of program_
    // How often the main window asked to end the program; init resets it.
    int programEnds_ = 0;

    // The program's windows as the program starts them, the end of the program counted.
    std::unique_ptr<ui::ProgramWindows> startProgram(const std::string& iniPath) {
        // The windows read prog.ini from iniPath as they are made; endProgram only counts, so a
        // close or Exit leaves the test process running and the test checks the count.
        auto program = std::make_unique<ui::ProgramWindows>(iniPath, *dialogs_, *pump_);
        program->form1.endProgram = [this] { ++programEnds_; };
        return program;
    }

    // Opens a file through the Excellon menu item with the dialog answered by path.
    void openDrillFile(const QString& path) {
        // The answer is queued before the trigger, because the scripted dialog takes its answers
        // in order as it is shown.
        dialogs_->openAnswers.push_back(path);
        window_->Excellondrl1->trigger();
    }

    // As the user types: the program text then holds unsaved edits.
    void typeIntoProgram(const QString& text) { QTest::keyClicks(window_->mmo_gcode, text); }

    // Captions of the File menu in order with the key-letter marks removed; visibleOnly false
    // includes the hidden items.
    QStringList fileMenuTexts(bool visibleOnly) const {
        QStringList texts;
        for (QAction* item : window_->N1->actions())
            if (item->isVisible() || !visibleOnly) texts << withoutMnemonic(item->text());
        return texts;
    }

private slots:
    // The windows are made after the folder, dialogs and pump they use, and programEnds_ is reset
    // before they exist.
    void init() {
        folder_ = std::make_unique<TestFolder>();
        dialogs_ = std::make_unique<ScriptedDialogs>();
        pump_ = std::make_unique<platform::MessagePump>();
        programEnds_ = 0;
        program_ = startProgram(folder_->iniPath());
        window_ = &program_->form1;
    }

    void cleanup() {
        // window_ is cleared first, then the windows go before the pump, dialogs and folder they
        // refer to.
        window_ = nullptr;
        program_.reset();
        pump_.reset();
        dialogs_.reset();
        folder_.reset();
    }

    void firstStartShowsEnglishDefaults() {
        QCOMPARE(window_->windowTitle(), QStringLiteral("Tornel 1.79-No file loaded !"));
        QStringList menus;
        for (QAction* top : window_->menuBar()->actions()) menus << withoutMnemonic(top->text());
        QCOMPARE(menus, (QStringList{"File", "Action", "Setup", "Help", "Donate"}));
        // Fifteen visible items; the two hidden ones are left out.
        QCOMPARE(fileMenuTexts(true),
                 (QStringList{
                     "Open...", "Open recent", "Open G-code program (.tap, .nc, .ngc, .gcode)",
                     "Open SprintLayout Excellon (.drl)", "Open SprintLayout HPGL (.plt)",
                     "Open SprintLayout HPGL (.plt) -> convert to .dxf",
                     "Open SprintLayout HPGL (.plt) + Excellon (.drl) -> convert to .dxf", "Open CorelDraw HPGL(.plt)",
                     "Open CorelDraw HPGL(.plt) -> convert to AutoCad 2000 (.dxf)", "Open HPGL plot (.plt, .hpgl, .hp)",
                     "Open HPGL plot (.plt, .hpgl, .hp) -> convert to .dxf", "Make Gcode from AutoCad2000(.dxf)",
                     "Make Gcode from Picture(.bmp) file", "Save G-code", "Exit"}));
        // The hidden items exist at positions 0 and 14 and keep their design captions.
        QStringList all = fileMenuTexts(false);
        // 17 with the hidden ones: 15 visible plus 2.
        QCOMPARE(all.size(), 17);
        QCOMPARE(all[0], QString::fromUtf8("Открыть Taberu (.rou)"));
        QCOMPARE(all[14], QString::fromUtf8("2Д фрезерная обработка"));
        QVERIFY(!window_->aberurou1->isVisible());
        QVERIFY(!window_->N21->isVisible());

        QCOMPARE(window_->lbl1->text(), QStringLiteral("G01 Drilling Feed"));
        QCOMPARE(window_->lbl2->text(), QStringLiteral("Safe Z(mm):"));
        QCOMPARE(window_->lbl3->text(), QStringLiteral("Drilling depth Z(mm):"));
        QCOMPARE(window_->lbl4->text(), QStringLiteral("Z height for manual tool change:"));
        QCOMPARE(window_->lbl6->text(), QStringLiteral("Start drill height"));
        // The caption holds one backslash; the literal doubles it.
        QCOMPARE(window_->chk_spind->text(), QStringLiteral("Height for ON\\OFF Spindel"));
        QCOMPARE(window_->chk_g42->text(), QStringLiteral("Border PCB milling (G42)"));
        QCOMPARE(window_->btn_convert->text(), QStringLiteral("Make G-code"));
        QCOMPARE(window_->btn_save->text(), QStringLiteral("Save G-code"));
        QCOMPARE(window_->lbl7->text(), QStringLiteral("M3 Z(mm)"));
        QCOMPARE(withoutMnemonic(window_->N6->text()), QStringLiteral("Show help"));

        // Design texts and states of the boxes when prog.ini holds nothing.
        QCOMPARE(window_->edt_feed->text(), QStringLiteral("1000"));
        // With no stored value each box shows its design text.
        QCOMPARE(window_->edt_Zup->text(), QStringLiteral("2"));
        QCOMPARE(window_->edt_Zdown->text(), QStringLiteral("-2"));
        QCOMPARE(window_->edt_Zzero->text(), QStringLiteral("0.05"));
        QCOMPARE(window_->edt_ztc->text(), QStringLiteral("30"));
        QCOMPARE(window_->edt_dzup->text(), QStringLiteral("0.5"));
        QCOMPARE(window_->edt_m5zup->text(), QStringLiteral("0.1"));
        // chk_m starts checked, the other two boxes unchecked.
        QVERIFY(window_->chk_m->isChecked());
        QVERIFY(!window_->chk_g42->isChecked());
        QVERIFY(!window_->chk_spind->isChecked());
        // 202, 256 is the place written as Left and Top when nothing was stored; the size 387 by
        // 687 below is where the status bar ends, at y 668 plus its height 19.
        QCOMPARE(window_->pos(), QPoint(202, 256));
        // Grown by the drill file rows and the drawing choices.
        QCOMPARE(window_->centralWidget()->size(), QSize(387, 687));
    }

    // Every menu and item has a key letter of its own within its menu.
    void menusHaveKeyLetters() {
        QStringList top;
        // Raw texts, so each menu's key letter is the one after the &.
        for (QAction* item : window_->menuBar()->actions()) top << item->text();
        QCOMPARE(top, (QStringList{"&File", "&Action", "&Setup", "&Help", "&Donate"}));
        // For the visible items of each menu, the letter after the first & must exist and differ
        // from the others', compared in lower case; hidden items are skipped and may share a
        // letter.
        for (QMenu* menu : {window_->N1, window_->N3, window_->N9, window_->N5}) {
            QSet<QChar> letters;
            for (QAction* item : menu->actions()) {
                if (!item->isVisible()) continue;
                const qsizetype mark = item->text().indexOf(QLatin1Char('&'));
                // A trailing & with no letter after it fails here.
                QVERIFY2(mark >= 0 && mark + 1 < item->text().size(), qPrintable(item->text()));
                const QChar letter = item->text()[mark + 1].toLower();
                QVERIFY2(!letters.contains(letter), qPrintable(item->text()));
                letters.insert(letter);
            }
        }
        // Open... comes first and takes the O; the letters of a word's start go first.
        QCOMPARE(window_->OpenFile1->text(), QStringLiteral("&Open..."));
        // Open... took the O, so this item takes the S of its second word, and the next one the H
        // of its third.
        QCOMPARE(window_->Excellondrl1->text(), QStringLiteral("Open &SprintLayout Excellon (.drl)"));
        QCOMPARE(window_->HPGL1->text(), QStringLiteral("Open SprintLayout &HPGL (.plt)"));
    }

    // Alt with a letter opens a menu or does nothing: it never types into the program.
    void altKeysNeverTypeIntoTheProgram() {
        // The window is shown and the program text focused, so key presses reach it as they do
        // from the user.
        window_->show();
        window_->mmo_gcode->setFocus();
        QTest::keyClicks(window_->mmo_gcode, QStringLiteral("G90"));
        // F, A, S, H and D open the five menus; Q and X open none and still must not reach the
        // text; each is also tried with Shift.
        for (Qt::Key key : {Qt::Key_F, Qt::Key_A, Qt::Key_S, Qt::Key_H, Qt::Key_D, Qt::Key_Q, Qt::Key_X}) {
            QTest::keyClick(window_->mmo_gcode, key, Qt::AltModifier);
            QTest::keyClick(window_->mmo_gcode, key, Qt::AltModifier | Qt::ShiftModifier);
            while (QWidget* popup = QApplication::activePopupWidget()) popup->close();
        }
        // Only the three characters typed first remain.
        QCOMPARE(window_->mmo_gcode->text(), QStringLiteral("G90"));
        // AltGr, which some keyboards report as Ctrl+Alt, still types its character.
        QTest::keyClick(window_->mmo_gcode, '@', Qt::ControlModifier | Qt::AltModifier);
        // Ctrl+Alt is not taken as a menu key: the @ is typed.
        QCOMPARE(window_->mmo_gcode->text(), QStringLiteral("G90@"));
    }

    // Width -1 marks a label, whose width follows its caption; every other row gives the exact
    // rectangle.
    void controlsStandAtTheirPlaces_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("place");
        QTest::newRow("img1") << "img1" << QRect(8, 0, 161, 105);
        QTest::newRow("edt_feed") << "edt_feed" << QRect(8, 128, 161, 21);
        QTest::newRow("edt_Zup") << "edt_Zup" << QRect(8, 168, 161, 21);
        QTest::newRow("edt_Zdown") << "edt_Zdown" << QRect(8, 208, 161, 21);
        QTest::newRow("edt_Zzero") << "edt_Zzero" << QRect(7, 248, 161, 19);
        QTest::newRow("chk_g42") << "chk_g42" << QRect(9, 274, 152, 17);
        QTest::newRow("edt_toolDiameter") << "edt_toolDiameter" << QRect(118, 291, 51, 19);
        QTest::newRow("chk_m") << "chk_m" << QRect(152, 312, 17, 17);
        QTest::newRow("edt_ztc") << "edt_ztc" << QRect(9, 328, 161, 21);
        QTest::newRow("chk_spind") << "chk_spind" << QRect(9, 355, 158, 17);
        QTest::newRow("edt_dzup") << "edt_dzup" << QRect(9, 386, 51, 21);
        QTest::newRow("edt_m5zup") << "edt_m5zup" << QRect(64, 386, 51, 21);
        QTest::newRow("btn_convert") << "btn_convert" << QRect(8, 413, 161, 25);
        QTest::newRow("btn_save") << "btn_save" << QRect(8, 439, 161, 25);
        QTest::newRow("cmb_drillFormat") << "cmb_drillFormat" << QRect(60, 470, 109, 21);
        QTest::newRow("cmb_drillUnits") << "cmb_drillUnits" << QRect(8, 494, 48, 21);
        QTest::newRow("cmb_drillZeros") << "cmb_drillZeros" << QRect(58, 494, 70, 21);
        QTest::newRow("edt_drillDigits") << "edt_drillDigits" << QRect(130, 494, 39, 21);
        QTest::newRow("chk_slots") << "chk_slots" << QRect(8, 519, 72, 17);
        QTest::newRow("chk_holeOrder") << "chk_holeOrder" << QRect(82, 519, 87, 17);
        QTest::newRow("chk_toolFiles") << "chk_toolFiles" << QRect(8, 541, 161, 17);
        QTest::newRow("cmb_dxfUnit") << "cmb_dxfUnit" << QRect(80, 562, 89, 21);
        QTest::newRow("lst_dxfLayers") << "lst_dxfLayers" << QRect(8, 586, 161, 58);
        // The program text starts at x 176, the limit that every label must stay left of.
        QTest::newRow("mmo_gcode") << "mmo_gcode" << QRect(176, 1, 209, 642);
        QTest::newRow("pb") << "pb" << QRect(1, 650, 385, 17);
        QTest::newRow("sb1") << "sb1" << QRect(0, 668, 387, 19);
        // Labels size themselves to their captions: only their top left corners are fixed.
        QTest::newRow("lbl1") << "lbl1" << QRect(8, 112, -1, 13);
        QTest::newRow("lbl2") << "lbl2" << QRect(8, 152, -1, 13);
        QTest::newRow("lbl3") << "lbl3" << QRect(8, 192, -1, 13);
        QTest::newRow("lbl6") << "lbl6" << QRect(8, 232, -1, 13);
        QTest::newRow("lbl4") << "lbl4" << QRect(9, 312, -1, 13);
        QTest::newRow("lbl7") << "lbl7" << QRect(10, 371, -1, 13);
        QTest::newRow("lbl8") << "lbl8" << QRect(65, 371, -1, 13);
        QTest::newRow("lbl_toolDiameter") << "lbl_toolDiameter" << QRect(26, 292, -1, 13);
    }

    void controlsStandAtTheirPlaces() {
        QFETCH(QString, name);
        QFETCH(QRect, place);
        // The search runs through all descendants of the central widget, so nested controls are
        // found.
        auto* control = window_->centralWidget()->findChild<QWidget*>(name);
        QVERIFY2(control, qPrintable(name));
        // A label is checked by its top left corner and its height only.
        if (place.width() < 0) {
            QCOMPARE(control->pos(), place.topLeft());
            QCOMPARE(control->height(), place.height());
            // A label never runs into the program text.
            QVERIFY(control->geometry().right() < 176);
        } else {
            QCOMPARE(control->geometry(), place);
        }
    }

    void drillFileBecomesSavedTapFile() {
        // The example drill file, written into the test folder.
        const QString drill = folder_->write("main.drl", kExampleDrillFile);
        openDrillFile(drill);
        QCOMPARE(dialogs_->openShown.size(), std::size_t{1});
        // The filter is pairs of description and pattern, each part ended by |.
        QCOMPARE(QByteArray::fromStdString(dialogs_->openShown[0].filter),
                 QByteArray("Excellon (.drl)|*.drl|All Files (*.*)|*.*|"));
        QCOMPARE(window_->flags.flag_drl, std::uint8_t{1});
        // mmo1 keeps the source's lines as read; the sixth is a coordinate line.
        QCOMPARE(window_->mmo1.size(), std::size_t{10});
        QCOMPARE(std::string(window_->mmo1.at(5)), std::string("X10000Y20000"));
        // Panel 0 shows File, a colon and the path.
        QCOMPARE(window_->sb1Panels[0]->text(), "File:" + drill);

        // N4 is Make G-code in the Action menu.
        window_->N4->trigger();
        // Opening speed, then feed and speed for each of the two tool changes, all cancelled.
        QCOMPARE(dialogs_->prompts.size(), std::size_t{5});
        QCOMPARE(dialogs_->prompts[0].caption, QString::fromUtf8("Скорость вращения шпинделя об\\мин"));
        // The spindle prompt states the speed that Cancel leaves, 30000.
        QCOMPARE(dialogs_->prompts[0].prompt,
                 QString::fromUtf8("Введите значение скорости вращения шпинделя !\r\nОтмена -> 30000об\\мин"));
        QCOMPARE(dialogs_->prompts[1].caption, QString::fromUtf8("Ввод значения подачи мм\\мин"));
        QCOMPARE(dialogs_->prompts[1].prompt,
                 QString::fromUtf8("Введите значение скорости подачи для инструмента T1 (D=0.800мм.)"));
        // With every prompt cancelled the text is the example's expected drilling program.
        QCOMPARE(QByteArray::fromStdString(window_->mmo_gcode->program()), exampleDrillProgram());
        QVERIFY(window_->mmo_gcode->text().contains(QString::fromUtf8("( Сверло №1 #D0.800 )")));
        // The progress bar is back at 0 once the command ends.
        QCOMPARE(window_->pb->value(), 0);
        QVERIFY(dialogs_->errors.empty());

        dialogs_->saveAnswers.push_back(folder_->path("main.drl_gcode"));
        window_->btn_save->click();
        QCOMPARE(dialogs_->saveShown.size(), std::size_t{1});
        // The proposal is the source file name with _gcode added: main.drl gives main.drl_gcode.
        QCOMPARE(dialogs_->saveShown[0].fileName, QStringLiteral("main.drl_gcode"));
        QCOMPARE(QByteArray::fromStdString(dialogs_->saveShown[0].filter),
                 QByteArray("Mach3 CNC (.tap)|*.tap|All Files (*.*)|*.*|"));
        // The chosen name does not end in .tap, so .tap is appended.
        QCOMPARE(folder_->read("main.drl_gcode.tap"), exampleDrillProgram());
        QVERIFY(dialogs_->errors.empty());
    }

    void answeredPromptsGoIntoTheProgram() {
        openDrillFile(folder_->write("main.drl", kExampleDrillFile));
        // The answers go in prompt order: speed 24000, feed 600 for T1, an empty speed for T1,
        // Cancel for T2's feed, and speed 12000 for T2.
        dialogs_->inputAnswers = {QStringLiteral("24000"), QStringLiteral("600"), QString(), std::nullopt,
                                  QStringLiteral("12000")};
        window_->btn_convert->click();
        QByteArray program = QByteArray::fromStdString(window_->mmo_gcode->program());
        // The opening spindle speed takes the first answer.
        QVERIFY(program.startsWith("%\r\nG90\r\nM3 S24000\r\n"));
        // The feed prompt of the second tool starts from the first tool's answer.
        QCOMPARE(dialogs_->prompts[3].initial, QStringLiteral("600"));
        // The empty speed answer falls back to 30000.
        QVERIFY(program.contains("G1 F600\r\nM3 S30000\r\nG0 X10 Y20"));
        // Cancel on T2's feed gives F800, not the 600 that the prompt started from.
        QVERIFY(program.contains("G1 F800\r\nM3 S12000\r\nG0 X30 Y5"));
    }

    void saveAppendsTapUnlessTheNameEndsInIt_data() {
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QString>("written");
        QTest::newRow("proposal") << "main.drl_gcode"
                                  << "main.drl_gcode.tap";
        QTest::newRow("typed tap") << "job.tap"
                                   << "job.tap";
        // The test for the ending ignores case.
        QTest::newRow("upper case") << "JOB.TAP"
                                    << "JOB.TAP";
        // Only a .tap at the very end counts: job.tap.txt gets another one.
        QTest::newRow("tap inside") << "job.tap.txt"
                                    << "job.tap.txt.tap";
        QTest::newRow("no extension") << "job"
                                      << "job.tap";
    }

    void saveAppendsTapUnlessTheNameEndsInIt() {
        QFETCH(QString, chosen);
        QFETCH(QString, written);
        openDrillFile(folder_->write("main.drl", kExampleDrillFile));
        // Make G-code first, so that the save writes the example program.
        window_->N4->trigger();
        dialogs_->saveAnswers.push_back(folder_->path(chosen));
        window_->Gcode2->trigger();
        QDir dir(folder_->path(QString()));
        // The patterns catch every .tap name in either case and any job name, so exactly one file
        // was written, under the expected name.
        QCOMPARE(dir.entryList({"*.tap", "*.TAP", "job*"}, QDir::Files), QStringList{written});
        QCOMPARE(folder_->read(written), exampleDrillProgram());
    }

    void savedTextIsTheEditedTextWithCrLf() {
        // A mix of line ends, LF and a lone CR, each written to the file as CR LF.
        window_->mmo_gcode->setText(QString::fromUtf8("G0 X1\nM5 ( стоп )\rM30"));
        dialogs_->saveAnswers.push_back(folder_->path("edited"));
        // GCode1 saves while no source kind flag is set.
        window_->GCode1->trigger();
        QCOMPARE(folder_->read("edited.tap"), programFile({"G0 X1", "M5 ( стоп )", "M30"}));
        // No source kind flag: the save dialog keeps the name it showed last.
        QCOMPARE(dialogs_->saveShown[0].fileName, QString());
        // The second save is cancelled; only the name its dialog shows is checked.
        dialogs_->saveAnswers.push_back(std::nullopt);
        window_->GCode1->trigger();
        // The second dialog shows the name chosen first, without the .tap that the save appended.
        QCOMPARE(dialogs_->saveShown[1].fileName, folder_->path("edited"));
    }

    // A command that stops half way leaves no half program that looks whole: the text it was to
    // replace stays, and the bar goes back to 0.
    void aFailingCommandLeavesTheProgramTextAsItWas() {
        // X12.5.3 is a coordinate that no number reading accepts; it comes after a valid X1Y1
        // line.
        openDrillFile(folder_->write("bad.drl", "M48\r\nT01C0.800\r\n%\r\nT01\r\nX1Y1\r\nX12.5.3Y1\r\n"));
        // A known text, to compare with after the failure.
        window_->replaceProgram("G90\r\nM30\r\n");
        window_->btn_convert->click();
        QCOMPARE(dialogs_->errors.size(), std::size_t{1});
        QCOMPARE(dialogs_->errors[0].title, QStringLiteral("Tornel"));
        // The message quotes the bad value.
        QCOMPARE(dialogs_->errors[0].text, QStringLiteral("'12.5.3' is not a valid floating point value."));
        QCOMPARE(QByteArray::fromStdString(window_->mmo_gcode->program()), QByteArray("G90\r\nM30\r\n"));
        QCOMPARE(window_->pb->value(), 0);
        // Found before any question: the file is refused without asking for a speed or a feed.
        QVERIFY(dialogs_->prompts.empty());
    }

    // A file that cannot be read or is no text changes nothing: the source, its kind, the
    // captions, the status bar and the name the next save proposal is made from stay.
    void aRefusedFileChangesNothing_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes");  // empty: the file is missing
        QTest::addColumn<QString>("error");
        // %1 is replaced by the refused path in the check.
        QTest::newRow("missing") << "missing.plt" << QByteArray()
                                 << "Cannot open file \"%1\". No such file or directory.";
        // An image header, its length 10 keeping the NULs.
        QTest::newRow("no text") << "picture.plt" << QByteArray("\x89PNG\r\n\x1a\n\0\0", 10)
                                 << "picture.plt is not a text file.";
    }

    void aRefusedFileChangesNothing() {
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, error);
        const QString drill = folder_->write("main.drl", kExampleDrillFile);
        openDrillFile(drill);
        // Empty bytes give only a path: no file is written, so the open finds nothing.
        const QString refused = bytes.isEmpty()
                                    ? folder_->path(name)
                                    : folder_->write(name, std::string_view(bytes.constData(), bytes.size()));
        dialogs_->openAnswers.push_back(refused);
        window_->HPGL1->trigger();
        QCOMPARE(dialogs_->errors.size(), std::size_t{1});
        // endsWith lets the message begin with any text before the reason.
        QVERIFY2(dialogs_->errors[0].text.endsWith(error.arg(refused)), qPrintable(dialogs_->errors[0].text));
        // The drill file's ten lines stay as the source.
        QCOMPARE(window_->mmo1.size(), std::size_t{10});
        QCOMPARE(window_->sb1Panels[0]->text(), "File:" + drill);
        QCOMPARE(window_->flags.flag_drl, std::uint8_t{1});
        QCOMPARE(window_->flags.flag_plt, std::uint8_t{0});
        QCOMPARE(window_->lbl1->text(), QStringLiteral("G01 Drilling Feed"));
        QVERIFY(window_->edt_ztc->isEnabled());
        // The name that the next open and save proposals start from is still the drill file.
        QCOMPARE(window_->dlgOpen.fileName, drill);

        // Make G-code still makes the drilling program of the drill file.
        window_->btn_convert->click();
        QCOMPARE(QByteArray::fromStdString(window_->mmo_gcode->program()), exampleDrillProgram());
        dialogs_->saveAnswers.push_back(std::nullopt);
        window_->btn_save->click();
        // The save proposal is still made from main.drl.
        QCOMPARE(dialogs_->saveShown.back().fileName, QStringLiteral("main.drl_gcode"));
    }

    void openCommandsSetKindCaptionsAndFilter_data() {
        QTest::addColumn<QString>("item");
        // An index into the six kind flags, in the order of the array checked below.
        QTest::addColumn<int>("flagIndex");
        QTest::addColumn<QString>("feedCaption");
        QTest::addColumn<QString>("depthCaption");
        QTest::addColumn<bool>("toolChangeEnabled");
        QTest::addColumn<QByteArray>("filter");
        QTest::newRow("Excellon") << "Excellondrl1" << 0 << "G01 Drilling Feed"
                                  << "Drilling depth Z(mm):" << true
                                  << QByteArray("Excellon (.drl)|*.drl|All Files (*.*)|*.*|");
        QTest::newRow("HPGL") << "HPGL1" << 1 << "G01 Graver Feed"
                              << "Graver depth Z(mm):" << false << QByteArray("hpgl (.plt)|*.plt|All Files (*.*)|*.*|");
        QTest::newRow("CorelDraw") << "CorelDrawHPGLplt1" << 2 << "G01 Graver Feed"
                                   << "Graver depth Z(mm):" << false
                                   << QByteArray("Corel hpgl (.plt)|*.plt|All Files (*.*)|*.*|");
        QTest::newRow("AutoCad") << "AutoCad20001" << 3 << "G01 Graver Feed"
                                 << "Graver depth Z(mm):" << false
                                 << QByteArray("AutoCad 2000 (.dxf)|*.dxf|All Files (*.*)|*.*|");
    }

    void openCommandsSetKindCaptionsAndFilter() {
        QFETCH(QString, item);
        QFETCH(int, flagIndex);
        QFETCH(QString, feedCaption);
        QFETCH(QString, depthCaption);
        QFETCH(bool, toolChangeEnabled);
        QFETCH(QByteArray, filter);
        // Start from another kind, so every flag, caption and state must change.
        const QString drill = folder_->write("main.drl", kExampleDrillFile);
        openDrillFile(drill);
        // After select only flag_corel_dxf is set, a kind that no row opens.
        window_->flags.select(&ui::SourceKindFlags::flag_corel_dxf);
        // One line of text; every open command here accepts it whatever it holds, and mmo1 then
        // has one line.
        const QString source = folder_->write("source.txt", "PU;\r\n");
        dialogs_->openAnswers.push_back(source);
        // The object name from the row picks the menu item.
        window_->findChild<QAction*>(item)->trigger();

        const ui::SourceKindFlags& f = window_->flags;
        const std::array<std::uint8_t, 6> flags{f.flag_drl, f.flag_plt, f.flag_corel,
                                                f.flag_dxf, f.flag_rou, f.flag_corel_dxf};
        // Exactly one flag is 1: the one at flagIndex.
        for (int i = 0; i < 6; ++i) QCOMPARE(int(flags[i]), i == flagIndex ? 1 : 0);
        QCOMPARE(window_->lbl1->text(), feedCaption);
        QCOMPARE(window_->lbl3->text(), depthCaption);
        // The tool change box, its height, the start height and its caption are enabled only for
        // drilling.
        for (QWidget* control : {static_cast<QWidget*>(window_->chk_m), static_cast<QWidget*>(window_->edt_ztc),
                                 static_cast<QWidget*>(window_->edt_Zzero), static_cast<QWidget*>(window_->lbl6)})
            QCOMPARE(control->isEnabled(), toolChangeEnabled);
        QCOMPARE(QByteArray::fromStdString(dialogs_->openShown.back().filter), filter);
        // Every open dialog starts from the name chosen last, by any open command.
        QCOMPARE(dialogs_->openShown.back().fileName, drill);
        QCOMPARE(window_->mmo1.size(), std::size_t{1});
        QCOMPARE(window_->sb1Panels[0]->text(), "File:" + source);
    }

    // Cancel changes nothing: the drill file stays the source of its kind, with its captions.
    void cancelChangesNothing_data() {
        QTest::addColumn<QString>("item");
        // Nine open commands, the hidden one and those that convert included.
        for (const char* item : {"HPGL1", "CorelDrawHPGLplt1", "AutoCad20001", "aberurou1", "Openpltconverttodxf1",
                                 "OpenHPGLOpendrlconverttodxf1", "CorelDxf", "HpglPlot1", "HpglPlotDxf1"})
            QTest::newRow(item) << item;
    }

    void cancelChangesNothing() {
        QFETCH(QString, item);
        const QString drill = folder_->write("main.drl", kExampleDrillFile);
        openDrillFile(drill);
        // A known program text, to show that Cancel keeps it too.
        window_->replaceProgram("%\r\nM30\r\n");
        // nullopt answers the open dialog with Cancel.
        dialogs_->openAnswers.push_back(std::nullopt);
        window_->findChild<QAction*>(item)->trigger();
        QCOMPARE(window_->flags.flag_drl, std::uint8_t{1});
        QCOMPARE(window_->flags.flag_corel_dxf, std::uint8_t{0});
        QCOMPARE(window_->lbl1->text(), QStringLiteral("G01 Drilling Feed"));
        QCOMPARE(window_->lbl3->text(), QStringLiteral("Drilling depth Z(mm):"));
        QVERIFY(window_->edt_ztc->isEnabled() && window_->chk_m->isEnabled());
        QCOMPARE(window_->mmo1.size(), std::size_t{10});
        QCOMPARE(window_->sb1Panels[0]->text(), "File:" + drill);
        QCOMPARE(QByteArray::fromStdString(window_->mmo_gcode->program()), QByteArray("%\r\nM30\r\n"));
        // A cancelled open shows no save dialog and raises no error.
        QVERIFY(dialogs_->saveShown.empty());
        QVERIFY(dialogs_->errors.empty());
    }

    void makeGcodeRunsTheGeneratorOfTheCurrentFlag() {
        // No source opened yet: no flag is set and the text stays.
        window_->replaceProgram("kept");
        // With no flag set Make G-code does nothing, and the text stays.
        window_->N4->trigger();
        QCOMPARE(window_->mmo_gcode->text(), QStringLiteral("kept"));

        // An Excellon file, then a cancelled HPGL open: the drill file is still the source, and
        // Make G-code makes its drilling program.
        openDrillFile(folder_->write("main.drl", kExampleDrillFile));
        // The plot open is cancelled, so the drill flag stays.
        dialogs_->openAnswers.push_back(std::nullopt);
        window_->HPGL1->trigger();
        window_->btn_convert->click();
        QCOMPARE(QByteArray::fromStdString(window_->mmo_gcode->program()), exampleDrillProgram());
        // Five prompts, as for one drill file with two tools.
        QCOMPARE(dialogs_->prompts.size(), std::size_t{5});

        // A plot, with the board contour box checked.
        dialogs_->openAnswers.push_back(folder_->write("empty.plt", "IN;\r\n"));
        // An empty plot, opened for real this time.
        window_->HPGL1->trigger();
        // The contour box is read when Make G-code runs.
        window_->chk_g42->setChecked(true);
        window_->btn_convert->click();
        // A plot program starts with spindle speed 30000 and the feed field's 1000.
        QVERIFY2(window_->mmo_gcode->text().startsWith(QStringLiteral("%\r\nG90\r\nM3 S30000\r\nG1 F1000\r\n")),
                 qPrintable(window_->mmo_gcode->text()));
        // flag_g42 mirrors the box as it was when Make G-code ran.
        QCOMPARE(window_->flag_g42, std::uint8_t{1});

        // After the CorelDraw to DXF conversion only flag_corel_dxf is set: nothing happens.
        window_->flags.select(&ui::SourceKindFlags::flag_corel_dxf);
        window_->replaceProgram("kept");
        window_->btn_convert->click();
        QCOMPARE(window_->mmo_gcode->text(), QStringLiteral("kept"));
    }

    void hiddenTaberuCommandOpensAndConverts() {
        QVERIFY(!window_->aberurou1->isVisible());
        const QString path = folder_->write("board.rou", "T01\r\nX10000Y20000  \r\nM30\r\n");
        dialogs_->openAnswers.push_back(path);
        // The hidden item still runs when triggered.
        window_->aberurou1->trigger();
        QCOMPARE(int(window_->flags.flag_rou), 1);
        QCOMPARE(QByteArray::fromStdString(dialogs_->openShown.back().filter),
                 QByteArray("Taberu (.rou)|*.rou|All Files (*.*)|*.*|"));
        QCOMPARE(window_->lbl1->text(), QStringLiteral("G01 (Подача гравировки мм\\мин):"));
        QCOMPARE(window_->lbl3->text(), QStringLiteral("Глубина фрезерования Z(мм):"));
        QVERIFY(!window_->edt_ztc->isEnabled());
        // This kind's captions and status text come in Russian, unlike the English defaults of the
        // other kinds.
        QCOMPARE(window_->sb1Panels[0]->text(), QStringLiteral("Файл:") + path);
        // The safe height, typed with a decimal comma, goes before the router file's first move.
        window_->edt_Zup->setText(QStringLiteral("3,5"));
        window_->btn_convert->click();
        // The safe height goes after T01 and before the first move; 10000 and 20000 become 10 and
        // 20, a factor of 1000, the trailing spaces are dropped, and T00 and M30 close the
        // program.
        QCOMPARE(window_->mmo_gcode->text(), QStringLiteral("T01\r\nG0 Z3.5\r\nG0 X10 Y20\r\nM30\r\nT00\r\nM30\r\n"));
    }

    void secondCommandIsRefusedWhileOneRuns() {
        openDrillFile(folder_->write("main.drl", kExampleDrillFile));
        bool closed = true;
        // Runs while an input box of the first command is open, and tries each other command and a
        // close from inside it.
        dialogs_->whileInputBoxOpen = [&] {
            window_->N4->trigger();
            window_->Excellondrl1->trigger();
            window_->btn_save->click();
            window_->N2->trigger();
            closed = window_->close();
        };
        window_->btn_convert->click();
        // Still five prompts: the nested Make G-code did not run.
        QCOMPARE(dialogs_->prompts.size(), std::size_t{5});
        // Only the first open dialog was ever shown: the nested open was refused.
        QCOMPARE(dialogs_->openShown.size(), std::size_t{1});
        QVERIFY(dialogs_->saveShown.empty());
        QVERIFY(dialogs_->confirmations.empty());
        // close() returned false while the command ran, and nothing ended.
        QVERIFY(!closed);
        QCOMPARE(programEnds_, 0);
        QCOMPARE(QByteArray::fromStdString(window_->mmo_gcode->program()), exampleDrillProgram());

        // Once the command has ended, the next one runs.
        window_->N4->trigger();
        // Five more prompts: 5 + 5 = 10.
        QCOMPARE(dialogs_->prompts.size(), std::size_t{10});
    }

    // With nothing unsaved Exit asks nothing; with unsaved edits it asks, and on No the program
    // goes on with the settings written.
    void exitAsksOnlyForUnsavedEdits() {
        window_->edt_feed->setText(QStringLiteral("1500"));
        // A text that is no number is kept as typed.
        window_->edt_Zup->setText(QString::fromUtf8("3,5 мм"));
        window_->chk_m->setChecked(false);
        typeIntoProgram(QStringLiteral("G0 X1"));
        // No to the quit question.
        dialogs_->confirmAnswers.push_back(false);
        window_->N2->trigger();
        QCOMPARE(dialogs_->confirmations.size(), std::size_t{1});
        QCOMPARE(dialogs_->confirmations[0].title, QStringLiteral("Confirm"));
        QCOMPARE(dialogs_->confirmations[0].text,
                 QStringLiteral("The program text has changes that are not saved.\nYou really want to quit?"));
        QCOMPARE(programEnds_, 0);
        // Top and Left are the design place 202, 256; chk=0 is the unchecked chk_m; Zup keeps its
        // text, the two letters after the space written one byte each; the boxes the test left
        // alone keep their design values.
        QByteArray expected =
            "[MainForm]\r\nTop=256\r\nLeft=202\r\nFeed=1500\r\nZup=3,5 \xEC\xEC\r\nZdown=-2\r\n"
            "Zzero=0.05\r\nztc=30\r\nchk=0\r\n[BMPForm]\r\nTop=131\r\nLeft=342\r\n"
            "[PictureForm]\r\nTop=217\r\nLeft=722\r\n[VisForm]\r\nTop=164\r\nLeft=268\r\n"
            "[Drill]\r\nFormat=board\r\nUnits=mm\r\nZeros=leading\r\nDigits=3:3\r\nSlots=skip\r\nHoleOrder=file\r\n"
            "ToolFiles=0\r\n[Drawing]\r\nUnitWhenUnnamed=mm\r\n[Machine]\r\nKind=mach3\r\n[Outline]\r\nToolDiameter="
            "\r\n";
        // Written even though the answer was No.
        QCOMPARE(folder_->read("prog.ini"), expected);

        // Saved: Exit ends at once, the settings written again.
        dialogs_->saveAnswers.push_back(folder_->path("edited"));
        // The save clears the unsaved state.
        window_->btn_save->click();
        window_->edt_feed->setText(QStringLiteral("1600"));
        window_->N2->trigger();
        // No second question: still one in all.
        QCOMPARE(dialogs_->confirmations.size(), std::size_t{1});
        QCOMPARE(programEnds_, 1);
        // The later feed change reached the file.
        QCOMPARE(core::IniFile(folder_->iniPath()).readString("MainForm", "Feed", ""), std::string("1600"));
    }

    // Exit's own command has ended when the windows close, so the close is not refused as one
    // that would pull the window from under a running command.
    void exitAnsweredYesEndsTheRunningProgram() {
        // endProgram is left as the windows set it, so Exit must end the event loop below on its
        // own.
        ui::ProgramWindows program(folder_->iniPath(), *dialogs_, *pump_);
        ui::TForm1* window = &program.form1;
        window->show();
        QTest::keyClicks(window->mmo_gcode, QStringLiteral("G0"));
        dialogs_->confirmAnswers.push_back(true);
        // Queued with delay 0, so Exit runs inside the loop that exec starts.
        QTimer::singleShot(0, window, [window] { window->N2->trigger(); });
        QTimer watchdog;
        watchdog.setSingleShot(true);
        // After 10 seconds the loop is stopped with 2, failing the test instead of hanging it.
        connect(&watchdog, &QTimer::timeout, [] { QCoreApplication::exit(2); });
        watchdog.start(10000);
        const int result = QCoreApplication::exec();
        QCOMPARE(result, 0);  // 2: the loop ran on until the watchdog stopped it
        QVERIFY(!window->isVisible());
        QCOMPARE(dialogs_->confirmations.size(), std::size_t{1});
        QVERIFY(dialogs_->errors.empty());
    }

    // What a command skipped in its source reaches the user once, after the program is shown.
    void skippedEntitiesAreShownInOneMessage() {
        // Two HATCH entities around one circle at 5, 5 with radius 2.
        const QString drawing = folder_->write("board.dxf",
                                               "  0\r\nSECTION\r\n  2\r\nENTITIES\r\n"
                                               "  0\r\nHATCH\r\n 10\r\n1\r\n 20\r\n1\r\n"
                                               "  0\r\nCIRCLE\r\n 10\r\n5\r\n 20\r\n5\r\n 40\r\n2\r\n"
                                               "  0\r\nHATCH\r\n 10\r\n1\r\n 20\r\n1\r\n"
                                               "  0\r\nENDSEC\r\n  0\r\nEOF\r\n");
        dialogs_->openAnswers.push_back(drawing);
        window_->AutoCad20001->trigger();
        window_->btn_convert->click();
        // The circle's arc starts at x 5 + 2 = 7 on its centre line, with feed 1000.
        QVERIFY(window_->mmo_gcode->text().contains(QStringLiteral("G2 X7 Y5 R2 F1000")));
        QCOMPARE(dialogs_->messages.size(), std::size_t{1});
        QCOMPARE(dialogs_->messages[0].title, QStringLiteral("Tornel"));
        // Both skipped entities are counted in one line with the file name.
        QCOMPARE(dialogs_->messages[0].text, QStringLiteral("board.dxf: Not milled: 2 HATCH"));
        QVERIFY(dialogs_->errors.empty());
    }

    void settingsComeBackAtTheNextStart() {
        window_->move(40, 30);
        window_->edt_feed->setText(QStringLiteral("900"));
        // A word, not a number: stored and restored as the text.
        window_->edt_Zup->setText(QString::fromUtf8("два"));
        window_->edt_Zdown->setText(QStringLiteral("-1.5"));
        window_->edt_Zzero->setText(QStringLiteral("0.1"));
        window_->edt_ztc->setText(QStringLiteral("25"));
        window_->chk_m->setChecked(false);
        // Not stored: these start from their design values again.
        window_->edt_dzup->setText(QStringLiteral("0.7"));
        window_->chk_spind->setChecked(true);
        // Closing writes the settings and ends the program once.
        QVERIFY(window_->close());
        QCOMPARE(programEnds_, 1);

        // A second start on the same prog.ini.
        const auto nextStart = startProgram(folder_->iniPath());
        ui::TForm1* next = &nextStart->form1;
        QCOMPARE(next->pos(), QPoint(40, 30));
        QCOMPARE(next->edt_feed->text(), QStringLiteral("900"));
        QCOMPARE(next->edt_Zup->text(), QString::fromUtf8("два"));
        QCOMPARE(next->edt_Zdown->text(), QStringLiteral("-1.5"));
        QCOMPARE(next->edt_Zzero->text(), QStringLiteral("0.1"));
        QCOMPARE(next->edt_ztc->text(), QStringLiteral("25"));
        QVERIFY(!next->chk_m->isChecked());
        QCOMPARE(next->edt_dzup->text(), QStringLiteral("0.5"));
        QVERIFY(!next->chk_spind->isChecked());
    }

    void handEditedSettingsAreTakenAsTheyRead() {
        // Top=abc cannot be read as a number, Left=0x10 is hexadecimal 16, and chk=0x0 reads as 0.
        folder_->write("prog.ini",
                       "[MainForm]\r\nTop=abc\r\nLeft=0x10\r\nZup=up\r\nchk=0x0\r\n"
                       "[LangFile]\r\nLang=/opt/lang/Deutsch.lng\r\n");
        const auto program = startProgram(folder_->iniPath());
        ui::TForm1* window = &program->form1;
        // Left is 16 from 0x10; Top keeps the default 256, as abc is no number.
        QCOMPARE(window->pos(), QPoint(16, 256));
        QCOMPARE(window->edt_Zup->text(), QStringLiteral("up"));
        // No Feed key, so the design value stays.
        QCOMPARE(window->edt_feed->text(), QStringLiteral("1000"));
        QVERIFY(!window->chk_m->isChecked());
        // The Lang path is taken as written, though no file is there.
        QCOMPARE(QByteArray::fromStdString(window->LangFileName), QByteArray("/opt/lang/Deutsch.lng"));
    }

    void unwritableSettingsShowOneErrorAndTheProgramStillEnds() {
        // The folder does not exist, so writing prog.ini fails.
        const std::string iniPath = folder_->path("no such folder/prog.ini").toStdString();
        const auto program = startProgram(iniPath);
        ui::TForm1* window = &program->form1;
        QVERIFY(window->close());
        QCOMPARE(programEnds_, 1);
        // One error, and the close still counts as an end.
        QCOMPARE(dialogs_->errors.size(), std::size_t{1});
        QCOMPARE(dialogs_->errors[0].title, QStringLiteral("Tornel"));
        QCOMPARE(dialogs_->errors[0].text,
                 "Unable to write to " + QString::fromStdString(iniPath) + ": No such file or directory.");
    }

    void aReadOnlySettingsFileIsRefusedWithTheReason() {
        // Root ignores permission bits and would write the file, so the check cannot run as root.
        if (::geteuid() == 0)
            QSKIP("root writes past file permissions; tornel_ui.settings_on_stop runs this as nobody");
        const QString path = folder_->write("prog.ini", "[MainForm]\r\nFeed=700\r\n");
        // Read-only for everyone.
        QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
        const auto program = startProgram(folder_->iniPath());
        QVERIFY(program->form1.close());
        QCOMPARE(dialogs_->errors.size(), std::size_t{1});
        QCOMPARE(dialogs_->errors[0].text, "Unable to write to " + path + ": Permission denied.");
        // The file is left untouched.
        QCOMPARE(folder_->read("prog.ini"), QByteArray("[MainForm]\r\nFeed=700\r\n"));
    }

    // prog.ini is read once as the windows are made: a change on the disk afterwards is not
    // seen, and closing replaces the file with every key at once, the lines the program never
    // writes kept as they were read.
    void settingsAreReadOnceAndWrittenWhole() {
        // A comment line and an unknown section, both to be kept.
        folder_->write("prog.ini", "; mine\r\n[MainForm]\r\nFeed=700\r\n[Mine]\r\nmine=1\r\n");
        const auto program = startProgram(folder_->iniPath());
        QCOMPARE(program->form1.edt_feed->text(), QStringLiteral("700"));
        // Changed after the start; the close writes over it with what was read.
        folder_->write("prog.ini", "[MainForm]\r\nFeed=changed on the disk\r\n[Outline]\r\nToolDiameter=9\r\n");
        QVERIFY(program->form1.close());
        const QByteArray saved = folder_->read("prog.ini");
        // Feed=700 keeps its place, and the keys the file lacked follow it in the section.
        QVERIFY2(saved.startsWith("; mine\r\n[MainForm]\r\nFeed=700\r\nTop=256\r\nLeft=202\r\nZup=2\r\n"
                                  "Zdown=-2\r\nZzero=0.05\r\nztc=30\r\nchk="),
                 saved.constData());
        // The unknown section stays where it was, before the sections the file lacked.
        QVERIFY2(saved.contains("[Mine]\r\nmine=1\r\n[BMPForm]\r\nTop=131\r\n"), saved.constData());
        // The disk's ToolDiameter=9 is not seen: the empty value read at the start is written.
        QVERIFY2(saved.endsWith("[Outline]\r\nToolDiameter=\r\n"), saved.constData());
        QVERIFY(!saved.contains("changed on the disk"));
        // No file named prog.ini with any suffix is left, hidden ones included.
        QVERIFY(QDir(folder_->path(".")).entryList({"prog.ini.*"}, QDir::Files | QDir::Hidden).isEmpty());
    }

    // A logout or a kill ends the program as closing does, but asks nothing, even with unsaved
    // edits: no one is there to answer.
    void aStopSignalSavesTheSettingsWithoutAsking() {
        window_->edt_feed->setText(QStringLiteral("1500"));
        typeIntoProgram(QStringLiteral("G0 X1"));
        // endOnSignal does what a stop signal does.
        window_->endOnSignal();
        QVERIFY(dialogs_->confirmations.empty());
        QVERIFY(dialogs_->errors.empty());
        QCOMPARE(programEnds_, 1);
        QCOMPARE(core::IniFile(folder_->iniPath()).readString("MainForm", "Feed", ""), std::string("1500"));
        // Keys the test never touched are written too.
        QCOMPARE(core::IniFile(folder_->iniPath()).readString("Machine", "Kind", ""), std::string("mach3"));
    }
};

}  // namespace tornel::test

TORNEL_WINDOW_TEST_MAIN(tornel::test::MainWindowTest)

#include "main_window_test.moc"

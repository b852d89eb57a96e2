// The main window's texts from a language file: the defaults when there is none, every key on
// its control, the kept texts in the commands, odd files, the shipped files and the user guide.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QtTest>
#include <memory>

#include "base/cp1251.h"
#include "lang/language_table.h"
#include "main_window.h"
#include "platform/message_pump.h"
#include "program_editor.h"
#include "program_windows.h"
#include "scripted_dialogs.h"
#include "settings_window.h"
#include "window_fixture.h"
#include "window_test_main.h"

namespace tornel::test {
namespace {

// The folder the build defines for the program, where the shipped language files and their guides
// lie; only the tests of the shipped files and of an opener that fails use it, all others use
// programFolder() inside the test folder.
constexpr char kProgramFolder[] = TORNEL_PROGRAM_DIR;

// Lists a menu's item captions in menu order with the key-letter marks removed; visibleOnly false
// keeps the hidden items, which everyKeyGoesToItsPlace needs to see at positions 0 and 14.
QStringList menuTexts(const QMenu* menu, bool visibleOnly) {
    QStringList texts;
    for (QAction* item : menu->actions())
        if (item->isVisible() || !visibleOnly) texts << withoutMnemonic(item->text());
    return texts;
}

// Top-level titles in menu bar order with the key-letter marks removed, so the comparisons hold
// whatever letter each title marks.
QStringList menuBarTexts(QMainWindow& window) {
    QStringList texts;
    for (QAction* top : window.menuBar()->actions()) texts << withoutMnemonic(top->text());
    return texts;
}

// The text a control of the main window shows, or its tool tip.
QString shownText(ui::TForm1& window, const QString& control, bool toolTip = false) {
    // Only the tool tip branch accepts any widget; a missing control gives a marked text instead
    // of a null access, so the comparison fails and names the control.
    if (toolTip) {
        if (auto* widget = window.findChild<QWidget*>(control)) return widget->toolTip();
        return QStringLiteral("<no control %1>").arg(control);
    }
    // A table row naming the window itself compares the window's title.
    if (control == window.objectName()) return window.windowTitle();
    // The kinds are tried in this order and the first object with the name wins; menu and action
    // captions lose their key-letter mark, label and button texts are compared raw, and check
    // boxes are found as QAbstractButton.
    if (auto* menu = window.findChild<QMenu*>(control)) return withoutMnemonic(menu->title());
    if (auto* item = window.findChild<QAction*>(control)) return withoutMnemonic(item->text());
    if (auto* label = window.findChild<QLabel*>(control)) return label->text();
    if (auto* button = window.findChild<QAbstractButton*>(control)) return button->text();
    return QStringLiteral("<no control %1>").arg(control);
}

}  // namespace

// Each test function makes its windows itself through makeWindow, after writing the files it
// needs, because the language file and prog.ini are read as the windows are made; init only
// prepares an empty folder, the dialogs and the pump.
class LanguageWindowTest : public QObject {
    Q_OBJECT

private:
    // Holds prog.ini and the program folder most tests use; made afresh for every test function.
    std::unique_ptr<TestFolder> folder_;
    // Answers the dialogs from queued answers and records what was shown: errors, confirmations
    // and the open and save dialogs.
    std::unique_ptr<ScriptedDialogs> dialogs_;
    std::unique_ptr<platform::MessagePump> pump_;
    // The windows of the current test; set by makeWindow, so a second call replaces the first
    // windows.
    std::unique_ptr<ui::ProgramWindows> program_;
    // Every path the window handed to openDocument, in order.
    QStringList opened_;
    // What openDocument reports back; false makes the window take the open as failed.
    bool openerAnswers_ = true;

    // The folder need not exist: with nothing written under it the program finds neither a Lang
    // folder nor a language file.
    std::string programFolder() const { return folder_->path(QStringLiteral("program")).toStdString(); }

    // Starts the program's windows with their language files in programFolder; the test's own
    // windows until the next start.
    ui::TForm1* makeWindow(const std::string& programFolder) {
        // The windows are given the dialogs and the pump by reference, so those must outlive
        // program_; cleanup resets program_ first for that reason.
        program_ = std::make_unique<ui::ProgramWindows>(folder_->iniPath(), *dialogs_, *pump_, programFolder);
        ui::TForm1* window = &program_->form1;
        // An Exit or close reached in a test calls this empty function, so nothing beyond the
        // window is ended and the test can go on using it.
        window->endProgram = [] {};
        // The help command hands its guide's path here; the lambda only records it and answers
        // openerAnswers_, so the tests read the path from opened_.
        window->openDocument = [this](const QString& path) {
            opened_ << path;
            return openerAnswers_;
        };
        return window;
    }

    // The default language file of the test's program folder holds bytes.
    ui::TForm1* windowWithEnglishFile(std::string_view bytes) {
        // mkpath makes Lang and any missing parent; the write below needs the folder to exist.
        QDir().mkpath(folder_->path(QStringLiteral("program/Lang")));
        folder_->write(QStringLiteral("program/Lang/English.lng"), bytes);
        return makeWindow(programFolder());
    }

    // Writes a prog.ini holding only the [LangFile] choice; it must come before makeWindow, since
    // prog.ini is read when the windows are made.
    void chooseLanguageFile(const std::string& path) {
        folder_->write(QStringLiteral("prog.ini"), "[LangFile]\r\nLang=" + path + "\r\n");
    }

private slots:
    // Runs before each test function; the windows are made later by the test itself, and the
    // opener state is reset so no earlier test's paths or answer carry over.
    void init() {
        folder_ = std::make_unique<TestFolder>();
        dialogs_ = std::make_unique<ScriptedDialogs>();
        pump_ = std::make_unique<platform::MessagePump>();
        opened_.clear();
        openerAnswers_ = true;
    }

    // The windows go before the pump and dialogs they refer to, and the folder last, after
    // everything using its files is gone.
    void cleanup() {
        program_.reset();
        pump_.reset();
        dialogs_.reset();
        folder_.reset();
    }

    // With no prog.ini and no Lang folder the file name still points at the English file under the
    // program folder, the built-in English texts show, and no error is raised.
    void noSettingsAndNoLangFolderGiveTheEnglishDefaults() {
        auto window = makeWindow(programFolder());
        QCOMPARE(QString::fromStdString(window->LangFileName),
                 QString::fromStdString(programFolder() + "/Lang/English.lng"));
        QCOMPARE(window->windowTitle(), QStringLiteral("Tornel 1.79-No file loaded !"));
        QCOMPARE(menuBarTexts(*window), (QStringList{"File", "Action", "Setup", "Help", "Donate"}));
        // Index 0 of the visible items is Open...; the hidden item at position 0 is left out by
        // visibleOnly.
        QCOMPARE(menuTexts(window->N1, true).value(0), QStringLiteral("Open..."));
        QCOMPARE(menuTexts(window->N1, true).value(3), QStringLiteral("Open SprintLayout Excellon (.drl)"));
        QVERIFY(dialogs_->errors.empty());
    }

    // Each key set to its own name in brackets shows where the window puts it.
    void everyKeyGoesToItsPlace() {
        // Each key's value is its own name in brackets, e.g. Save_Gcode=[Save_Gcode], so every
        // shown text tells which key reached that control.
        std::string bytes = "[Lang]\r\n";
        for (std::string_view key : core::languageFileKeys())
            bytes.append(key).append("=[").append(key).append("]\r\n");
        auto window = windowWithEnglishFile(bytes);

        // The title is the fixed prefix followed by the Lang value.
        QCOMPARE(window->windowTitle(), QStringLiteral("Tornel 1.79-[Lang]"));
        QCOMPARE(menuBarTexts(*window), (QStringList{"[File]", "[Action]", "[Setup]", "[Help]", "[Donate]"}));
        // File menu positions 1 to 13, 15 and 16; the hidden items at 0 and 14 keep their captions.
        QCOMPARE(menuTexts(window->N1, false),
                 (QStringList{
                     QString::fromUtf8("Открыть Taberu (.rou)"), "[Open_File]", "[Open_Recent]", "[Open_Gcode_program]",
                     "[Open] SprintLayout Excellon (.drl)", "[Open] SprintLayout HPGL (.plt)",
                     "[Open] SprintLayout HPGL (.plt) -> convert to .dxf",
                     "[Open] SprintLayout HPGL (.plt) + Excellon (.drl) -> convert to .dxf",
                     "[Open] CorelDraw HPGL(.plt)", "[Open] CorelDraw HPGL(.plt) -> convert to AutoCad 2000 (.dxf)",
                     "[Open_HPGL_plot]", "[Open_HPGL_plot] -> convert to .dxf", "[Make_Gcode_from_Autocad2000_dxf]",
                     "[Make_Gcode_from_bmp]", QString::fromUtf8("2Д фрезерная обработка"), "[Save_Gcode]", "[Exit]"}));
        QCOMPARE(menuTexts(window->N3, false), (QStringList{"[Make_Gcode]", "[Save_Gcode]", "[Draw_Gcode]"}));
        QCOMPARE(menuTexts(window->N9, false), QStringList{"[CLang]"});
        QCOMPARE(menuTexts(window->N5, false), (QStringList{"[Show_help]", "[About]"}));
        QCOMPARE(window->btn_convert->text(), QStringLiteral("[Make_Gcode]"));
        QCOMPARE(window->btn_save->text(), QStringLiteral("[Save_Gcode]"));
        QCOMPARE(window->lbl1->text(), QStringLiteral("[G01_Drill_feed]"));
        QCOMPARE(window->lbl2->text(), QStringLiteral("[SafeZ]"));
        QCOMPARE(window->lbl3->text(), QStringLiteral("[Drill_depth]"));
        QCOMPARE(window->lbl4->text(), QStringLiteral("[Zup_manual_tool_change]"));
        QCOMPARE(window->lbl6->text(), QStringLiteral("[Start_Drill_Height]"));
        QCOMPARE(window->chk_spind->text(), QStringLiteral("[ON_OFF_Spindel_M3_M5]"));
        QCOMPARE(window->chk_g42->text(), QStringLiteral("[BorderPCBmill]"));
        // The Machine key lands on the settings window (form8), not on the main window.
        QCOMPARE(program_->form8.lbl2->text(), QStringLiteral("[Machine]"));
        QCOMPARE(window->lbl7->text(), QStringLiteral("[M3_Height]"));
        QCOMPARE(window->lbl8->text(), QStringLiteral("[M5_Height]"));
        // This key becomes a tool tip, not a caption.
        QCOMPARE(window->chk_slots->toolTip(), QStringLiteral("[Mill_Slots_Hint]"));
        // Only item 1 of the drawing unit list takes a key here; item 0 is not checked.
        QCOMPARE(window->cmb_dxfUnit->itemText(1), QStringLiteral("[Unit_inch]"));

        // The kept texts in the commands: the captions of the open commands, the status bar and
        // the Exit question.
        dialogs_->openAnswers.push_back(folder_->write(QStringLiteral("board.plt"), "PU;\r\n"));
        // Opening a plot switches the feed and depth captions to the graver keys: these texts are
        // kept from the file and put on the labels when the command runs, not at start.
        window->HPGL1->trigger();
        QCOMPARE(window->lbl1->text(), QStringLiteral("[G01_graver_feed]"));
        QCOMPARE(window->lbl3->text(), QStringLiteral("[Graver_depth]"));
        const QString drill = folder_->write(QStringLiteral("board.drl"), kExampleDrillFile);
        dialogs_->openAnswers.push_back(drill);
        // Opening the drill file puts the drilling captions back.
        window->Excellondrl1->trigger();
        QCOMPARE(window->lbl1->text(), QStringLiteral("[G01_Drill_feed]"));
        QCOMPARE(window->lbl3->text(), QStringLiteral("[Drill_depth]"));
        // Status bar panel 0 is the File key, a colon and the full path.
        QCOMPARE(window->sb1Panels[0]->text(), "[File]:" + drill);
        // The questions before unsaved edits are lost, and before a file is replaced.
        QTest::keyClicks(window->mmo_gcode, QStringLiteral("G0"));
        // Exit with the typed G0 unsaved gives the first question; the test's endProgram ends
        // nothing, so the window stays for the next commands.
        window->N2->trigger();
        dialogs_->openAnswers.push_back(drill);
        // Opening while edits are unsaved gives the second question.
        window->Excellondrl1->trigger();
        // Make G-code over an edited text gives the third question.
        window->btn_convert->click();
        const QString saved = folder_->write(QStringLiteral("board.tap"), "old");
        // The chosen name board gets .tap appended, and as board.tap already exists the overwrite
        // question names that full path.
        dialogs_->saveAnswers.push_back(folder_->path(QStringLiteral("board")));
        window->btn_save->click();
        // Four questions in all: Exit, open, replace and overwrite, in that order.
        QCOMPARE(dialogs_->confirmations.size(), std::size_t{4});
        QCOMPARE(dialogs_->confirmations[0].text, QStringLiteral("[Unsaved_Changes]\n[Exit_Confirm]"));
        QCOMPARE(dialogs_->confirmations[1].text, QStringLiteral("[Unsaved_Changes]\n[Open_Anyway_Confirm]"));
        QCOMPARE(dialogs_->confirmations[2].text, QStringLiteral("[Unsaved_Changes]\n[Replace_Program_Confirm]"));
        QCOMPARE(dialogs_->confirmations[3].text, saved + QStringLiteral("\n[File_Exists_Confirm]"));
    }

    // A file setting only Lang leaves every other control on its default text.
    void aFileWithOnlyLangKeepsEveryOtherDefault() {
        auto window = windowWithEnglishFile("[Lang]\r\nLang=Deutsch\r\n");
        QCOMPARE(window->windowTitle(), QStringLiteral("Tornel 1.79-Deutsch"));
        for (const core::LanguageTableRow& row : core::mainWindowLanguageTable()) {
            // Rows with no control hold texts used inside commands, and the Lang row goes into the
            // title, so neither has a control text to compare here.
            if (row.control.empty() || row.key == "Lang") continue;
            const QString control = QString::fromLatin1(row.control.data(), row.control.size());
            // The expected text is the row's default plus its suffix, each read as Latin-1; rows
            // marked toolTip compare the tool tip instead.
            QCOMPARE(shownText(*window, control, row.toolTip),
                     QString::fromLatin1(row.defaultText.data(), row.defaultText.size()) +
                         QString::fromLatin1(row.suffix.data(), row.suffix.size()));
        }
    }

    // The Open key replaces only the word before each format name, and the rest of the caption
    // stays English; with no Lang key the title keeps its default.
    void theOpenWordComesBeforeEnglishFormatNames() {
        auto window = windowWithEnglishFile("[Lang]\r\nOpen=Open file\r\n");
        QCOMPARE(withoutMnemonic(window->CorelDxf->text()),
                 QStringLiteral("Open file CorelDraw HPGL(.plt) -> convert to AutoCad 2000 (.dxf)"));
        QCOMPARE(window->windowTitle(), QStringLiteral("Tornel 1.79-No file loaded !"));
    }

    void aLongTextIsCutAt2047Characters() {
        auto window = windowWithEnglishFile("[Lang]\r\nLang=" + std::string(3000, 'x') + "\r\n");
        // 3000 characters are given and 2047 are kept after the prefix.
        QCOMPARE(window->windowTitle(), QStringLiteral("Tornel 1.79-") + QString(2047, QLatin1Char('x')));
    }

    void oddFilesGiveDefaultsOrTheirTexts_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("saveButton");
        const QString defaultTitle = QStringLiteral("Tornel 1.79-No file loaded !");
        // The length 48 keeps the embedded NULs: a value ends at its first NUL, giving Deu, and
        // the line of NULs does not stop the reading, since Save_Gcode after it is still taken.
        QTest::newRow("NUL bytes") << QByteArray("[Lang]\r\nLang=Deu\0tsch\r\n\0\0\0\r\nSave_Gcode=Sichern\r\n", 48)
                                   << "Tornel 1.79-Deu"
                                   << "Sichern";
        // 10 << 20 is 10,485,760 bytes on one line; it is cut to 2047 characters, and the Lang
        // line after it is still read.
        QTest::newRow("10 MB line") << "[Lang]\r\nSave_Gcode=" + QByteArray(10 << 20, 'z') + "\r\nLang=Deutsch\r\n"
                                    << "Tornel 1.79-Deutsch" << QString(2047, QLatin1Char('z'));
        // Without a [Lang] line no key is taken, though each key is valid.
        QTest::newRow("no section") << QByteArray("Lang=Deutsch\r\nSave_Gcode=Sichern\r\n") << defaultTitle
                                    << "Save G-code";
        // Of two equal keys the first wins.
        QTest::newRow("duplicate keys") << QByteArray("[Lang]\r\nLang=Erste\r\nLang=Zweite\r\n") << "Tornel 1.79-Erste"
                                        << "Save G-code";
        // UTF-8 text in the file shows as written, in both the title and the button.
        QTest::newRow("UTF-8") << QByteArray("[Lang]\r\nLang=Русский\r\nSave_Gcode=Сохранить\r\n")
                               << QString::fromUtf8("Tornel 1.79-Русский") << QString::fromUtf8("Сохранить");
        // An image header, its length 20 keeping the NULs, gives the defaults and no error.
        QTest::newRow("binary") << QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\xff\xfe", 20) << defaultTitle
                                << "Save G-code";
    }

    void oddFilesGiveDefaultsOrTheirTexts() {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, title);
        QFETCH(QString, saveButton);
        // Each row's bytes become the default English file; no row may raise an error dialog.
        auto window = windowWithEnglishFile(std::string_view(bytes.constData(), bytes.size()));
        QCOMPARE(window->windowTitle(), title);
        QCOMPARE(window->btn_save->text(), saveButton);
        QVERIFY(dialogs_->errors.empty());
    }

    void aFolderNamedAsTheLanguageFileGivesTheDefaults() {
        // A directory with the language file's name is not read as a file: the title and the File
        // menu keep their defaults.
        QDir().mkpath(folder_->path(QStringLiteral("program/Lang/English.lng")));
        auto window = makeWindow(programFolder());
        QCOMPARE(window->windowTitle(), QStringLiteral("Tornel 1.79-No file loaded !"));
        QCOMPARE(withoutMnemonic(window->N1->title()), QStringLiteral("File"));
    }

    // The files the build puts beside the program, found the way the program finds them.
    void shippedFilesShowOnTheWindows_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QStringList>("texts");     // N1, first File item, btn_convert, lbl1, chk_g42, lbl4
        QTest::addColumn<QStringList>("settings");  // the settings window's caption and Open button
        QTest::addColumn<QString>("qtCancel");      // Qt's own Cancel
        QTest::newRow("English") << "English"
                                 << "Tornel 1.79-English"
                                 << QStringList{"File",
                                                "Open SprintLayout Excellon (.drl)",
                                                "Make G-code",
                                                "G01 Drilling Feed",
                                                "Border PCB milling (G42)",
                                                "Z height for manual tool change:"}
                                 << QStringList{"Setup", "Open"} << QStringLiteral("Cancel");
        QTest::newRow("Russian") << "Russian" << QString::fromUtf8("Tornel 1.79-Русский")
                                 << QStringList{QString::fromUtf8("Файл"),
                                                QString::fromUtf8("Открыть SprintLayout Excellon (.drl)"),
                                                QString::fromUtf8("Создать G-code"),
                                                QString::fromUtf8("G01 Подача сверления (мм/мин):"),
                                                QString::fromUtf8("Контур платы (G42 комп.)"),
                                                QString::fromUtf8("Высота смены инструмента:")}
                                 << QStringList{QString::fromUtf8("Настройки"), QString::fromUtf8("Открыть")}
                                 << QString::fromUtf8("Отмена");
    }

    void shippedFilesShowOnTheWindows() {
        QFETCH(QString, language);
        QFETCH(QString, title);
        QFETCH(QStringList, texts);
        QFETCH(QStringList, settings);
        QFETCH(QString, qtCancel);
        // English is what the program reads with no choice stored.
        if (language != QLatin1String("English"))
            chooseLanguageFile(std::string(kProgramFolder) + "/Lang/" + language.toStdString() + ".lng");
        // The build's program folder, so the shipped files are the ones read.
        auto window = makeWindow(kProgramFolder);
        const ui::TForm8& settingsWindow = program_->form8;
        QCOMPARE(window->windowTitle(), title);
        QCOMPARE((QStringList{withoutMnemonic(window->N1->title()), withoutMnemonic(window->Excellondrl1->text()),
                              window->btn_convert->text(), window->lbl1->text(), window->chk_g42->text(),
                              window->lbl4->text()}),
                 texts);
        QCOMPARE((QStringList{settingsWindow.windowTitle(), settingsWindow.btn2->text()}), settings);
        // Qt's own texts (the file dialogs' buttons) follow the language.
        QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), qtCancel);
        // A long caption is drawn condensed rather than run into the program text.
        for (QLabel* label : {window->lbl1, window->lbl2, window->lbl3, window->lbl6})
            QVERIFY2(label->geometry().right() < 176, qPrintable(label->text()));
        // 176 is the left edge of the program text, which the four labels above must stay left of;
        // the tool change caption shares its row with the box at x 152 and must end before it.
        QVERIFY2(window->lbl4->geometry().right() < 152, qPrintable(window->lbl4->text()));

        // Help -> Show help opens the guide of the same language.
        window->N6->trigger();
        // The guide lies under Lang/help in the program folder, named after the language, and is
        // handed over as an absolute path.
        QCOMPARE(
            opened_,
            QStringList{QDir(QString::fromLatin1(kProgramFolder)).absoluteFilePath("Lang/help/" + language + ".html")});
        QVERIFY(dialogs_->errors.empty());
    }

    // A language file of the user's own, chosen through prog.ini, names its guide with Help_file;
    // the guide is looked up beside that file, not in the program folder.
    void helpOfAnOwnLanguageFileStandsBesideIt() {
        QDir().mkpath(folder_->path(QStringLiteral("mine")));
        const QString guide = folder_->write(QStringLiteral("mine/hilfe.html"), "<p>Hilfe</p>");
        folder_->write(QStringLiteral("mine/Deutsch.lng"), "[Lang]\r\nLang=Deutsch\r\nHelp_file=hilfe.html\r\n");
        chooseLanguageFile(folder_->path(QStringLiteral("mine/Deutsch.lng")).toStdString());
        auto window = makeWindow(programFolder());
        window->N6->trigger();
        QCOMPARE(opened_, QStringList{guide});
    }

    // The test program folder holds no guide, so nothing is handed to the opener and one error
    // titled Tornel names the help file that was looked for.
    void aMissingGuideIsReported() {
        auto window = makeWindow(programFolder());
        window->N6->trigger();
        QVERIFY(opened_.isEmpty());
        QCOMPARE(dialogs_->errors.size(), std::size_t{1});
        QCOMPARE(dialogs_->errors[0].title, QStringLiteral("Tornel"));
        QVERIFY2(dialogs_->errors[0].text.contains(QStringLiteral("help/English.html was not found")),
                 qPrintable(dialogs_->errors[0].text));
    }

    void aGuideNoProgramOpensIsReported() {
        // The opener reports failure: the shipped English guide is still handed over once, then an
        // error names it.
        openerAnswers_ = false;
        auto window = makeWindow(kProgramFolder);
        window->N6->trigger();
        QCOMPARE(opened_.size(), 1);
        QCOMPARE(dialogs_->errors.size(), std::size_t{1});
        QVERIFY2(dialogs_->errors[0].text.contains(QStringLiteral("English.html")),
                 qPrintable(dialogs_->errors[0].text));
    }
};

}  // namespace tornel::test

TORNEL_WINDOW_TEST_MAIN(tornel::test::LanguageWindowTest)

#include "language_window_test.moc"

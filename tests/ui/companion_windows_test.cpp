// The windows beside the main one: created hidden at their stored places, shown by the main
// window's menu items, their places written back when the main window closes.
#include <QAction>
#include <QLabel>
#include <QtTest>
#include <memory>

#include "platform/message_pump.h"
#include "program_windows.h"
#include "scripted_dialogs.h"
#include "settings/ini_file.h"
#include "window_fixture.h"
#include "window_test_main.h"

namespace tornel::test {

// All eight windows, created in the program's order, as the program wires them.
struct ProgramWindows : ui::ProgramWindows {
    // Replaces form1's endProgram with a lambda that does nothing, so a test can close the main
    // window and any call of endProgram it makes has no effect.
    ProgramWindows(const std::string& iniPath, platform::Dialogs& dialogs, platform::MessagePump& pump)
        : ui::ProgramWindows(iniPath, dialogs, pump) {
        form1.endProgram = [] {};
    }
};

class CompanionWindowsTest : public QObject {
    Q_OBJECT

private:
    // Replaced in init, which Qt Test runs before each test function, so each test starts with its
    // own folder and no stored places left by another test.
    std::unique_ptr<TestFolder> folder_;
    // Not recreated between tests, so recorded messages pile up across test functions; a test that
    // counts them takes the count before acting.
    ScriptedDialogs dialogs_;
    platform::MessagePump pump_;

private slots:
    void init() { folder_ = std::make_unique<TestFolder>(); }

    // No prog.ini is written here, so every place and size checked below is the one the windows
    // are built with.
    void windowsStartHiddenWithTheirCaptionsAndDesignPlaces() {
        ProgramWindows windows(folder_->iniPath(), dialogs_, pump_);
        const std::pair<QWidget*, QString> captions[] = {
            {&windows.form2, "About"},
            {&windows.form3, "Make g-code from bmp picture"},
            {&windows.form4, "Form4"},
            {&windows.form5, "G-code View"},
            {&windows.form6, "Picture"},
            {&windows.form7, QString::fromUtf8("2д обработка")},
            // The settings window takes its caption from the main window's language file: with
            // none beside the test program, the English default.
            {&windows.form8, "Setup"},
        };
        for (const auto& [window, caption] : captions) {
            QCOMPARE(window->windowTitle(), caption);
            // Each companion window is hidden after construction; only a menu item of the main
            // window shows one.
            QVERIFY(!window->isVisible());
        }
        // QPoint is (x, y), so form3 is 342 from the left and 131 from the top.
        QCOMPARE(windows.form3.pos(), QPoint(342, 131));
        QCOMPARE(windows.form5.pos(), QPoint(268, 164));
        QCOMPARE(windows.form6.pos(), QPoint(722, 217));
        QCOMPARE(windows.form5.size(), QSize(602, 627));
        QCOMPARE(windows.form2.size(), QSize(341, 206));
        QCOMPARE(windows.form2.pos(), QPoint(580, 170));
    }

    // Each stored section gives one window's place, with Left as x and Top as y: [BMPForm] is
    // form3, [PictureForm] is form6 and [VisForm] is form5.
    void storedPlacesAreReadAndWrittenBack() {
        folder_->write("prog.ini",
                       "[BMPForm]\r\nTop=10\r\nLeft=20\r\n[PictureForm]\r\nTop=abc\r\nLeft=40\r\n"
                       "[VisForm]\r\nTop=50\r\nLeft=60\r\n[LangFile]\r\nLang=/x/Deutsch.lng\r\n");
        ProgramWindows windows(folder_->iniPath(), dialogs_, pump_);
        // Top=10 and Left=20 give QPoint(20, 10).
        QCOMPARE(windows.form3.pos(), QPoint(20, 10));
        // Top=abc is not a number, so y keeps the built-in 217 while the readable Left=40 is still
        // taken.
        QCOMPARE(windows.form6.pos(), QPoint(40, 217));
        QCOMPARE(windows.form5.pos(), QPoint(60, 50));
        // The settings window takes its language file path from the Lang key of [LangFile].
        QCOMPARE(QByteArray::fromStdString(windows.form8.langFileName()), QByteArray("/x/Deutsch.lng"));

        // Closing the main window writes the places back, so the moves must come before close():
        // form3 at (70, 80) is stored as Top=80 and Left=70.
        windows.form3.move(70, 80);
        windows.form5.move(90, 100);
        QVERIFY(windows.form1.close());
        core::IniFile ini(folder_->iniPath());
        QCOMPARE(ini.readInteger("BMPForm", "Top", -1), 80);
        QCOMPARE(ini.readInteger("BMPForm", "Left", -1), 70);
        // form6 was never moved, so its current y of 217 is written and replaces the unreadable
        // abc.
        QCOMPARE(ini.readInteger("PictureForm", "Top", -1), 217);
        QCOMPARE(ini.readInteger("PictureForm", "Left", -1), 40);
        QCOMPARE(ini.readInteger("VisForm", "Top", -1), 100);
        QCOMPARE(ini.readInteger("VisForm", "Left", -1), 90);
        // Only the settings window writes the language file path.
        QCOMPARE(ini.readString("LangFile", "Lang", ""), std::string("/x/Deutsch.lng"));
    }

    // Nothing made up: no address of a maker or a donation page that does not exist.
    void aboutAndDonateShowNoPlaceholderAddress() {
        ProgramWindows windows(folder_->iniPath(), dialogs_, pump_);
        // Taken before the trigger because the shared dialogs_ may already hold messages from
        // earlier tests; exactly one new message must follow.
        const std::size_t before = dialogs_.messages.size();
        windows.form1.Donate1->trigger();
        QCOMPARE(dialogs_.messages.size(), before + 1);
        QCOMPARE(dialogs_.messages.back().title, QStringLiteral("Donate"));
        QCOMPARE(dialogs_.messages.back().text, QStringLiteral("Thank you for using Tornel!"));
        QCOMPARE(windows.form2.lbl1->text(), QStringLiteral("Tornel 1.79: G-code for hobby CNC machines"));
        // Every QLabel child of form2 is checked against every placeholder fragment, and a failure
        // prints the offending label's text.
        for (const QLabel* label : windows.form2.findChildren<QLabel*>())
            for (const char* placeholder : {"example.", "@", "http", "www"})
                QVERIFY2(!label->text().contains(QLatin1String(placeholder)), qPrintable(label->text()));
    }

    // Each row pairs a QAction's objectName in form1 with the objectName of the one companion
    // window that action must show.
    void menuItemsShowTheirWindows_data() {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("window");
        QTest::newRow("BMP1") << "BMP1"
                              << "Form3";
        QTest::newRow("N8") << "N8"
                            << "Form5";
        QTest::newRow("N7") << "N7"
                            << "Form2";
        QTest::newRow("Language1") << "Language1"
                                   << "Form8";
        QTest::newRow("N21") << "N21"
                             << "Form7";
    }

    void menuItemsShowTheirWindows() {
        QFETCH(QString, item);
        QFETCH(QString, window);
        ProgramWindows windows(folder_->iniPath(), dialogs_, pump_);
        // The action is found by its objectName among form1's children and triggered as if chosen
        // from the menu.
        windows.form1.findChild<QAction*>(item)->trigger();
        // Exactly one window in the list may be visible afterwards: the one whose objectName
        // matches the row. form1 is left out of the check.
        for (QWidget* other :
             std::initializer_list<QWidget*>{&windows.form2, &windows.form3, &windows.form4, &windows.form5,
                                             &windows.form6, &windows.form7, &windows.form8})
            QCOMPARE(other->isVisible(), other->objectName() == window);
    }
};

}  // namespace tornel::test

TORNEL_WINDOW_TEST_MAIN(tornel::test::CompanionWindowsTest)

#include "companion_windows_test.moc"

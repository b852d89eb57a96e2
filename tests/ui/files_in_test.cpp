// Files that come in without an open command of their own: named on the command line, dropped on
// the window, chosen in Open... or from Open recent, and programs opened into the program text;
// and the shortcut keys of the main window's commands.
#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QStatusBar>
#include <QUrl>
#include <QtTest>
#include <memory>

#include "base/cp1251.h"
#include "main_window_case.h"
#include "program_editor.h"
#include "view_window.h"
#include "window_test_main.h"

namespace tornel::test {
namespace {

// A short plot that the tests expect to be told as a plot by its content, whatever its name.
constexpr std::string_view kPlot = "IN;SP1;PU0,0;PD400,0,400,400;PU;";
// One line entity in CR LF lines; opened as part.dxf it must set flag_dxf.
constexpr std::string_view kDrawing =
    "  0\r\nSECTION\r\n  2\r\nENTITIES\r\n  0\r\nLINE\r\n  8\r\n0\r\n 10\r\n0.0\r\n 20\r\n0.0\r\n 11\r\n10.0\r\n"
    " 21\r\n0.0\r\n  0\r\nENDSEC\r\n  0\r\nEOF\r\n";
// A program as a CAM program writes it, with a Cyrillic comment in Windows-1251 and LF line ends.
const std::string kProgram = "%\nG90\n(" + core::utf8ToCp1251("Фреза") +
                             ")\nG0 Z2\nG0 X0 Y0\nG1 Z-1 F300\n"
                             "G1 X300.5 Y100\nG0 Z2\nM30\n%\n";

// Encodes a 6 by 4 white image as BMP bytes in memory; the picture case checks that form6 ends up
// 6 pixels wide.
QByteArray smallBmp() {
    QImage image(6, 4, QImage::Format_RGB32);
    image.fill(Qt::white);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "BMP");
    return bytes;
}

}  // namespace

// Each slot gets a fresh MainWindowCase from init() and loses it in cleanup(), so no queued
// answer, recorded dialog or written file carries over between tests.
class FilesInTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<MainWindowCase> case_;
    ui::TForm1* window() const { return case_->window; }
    ScriptedDialogs& dialogs() const { return case_->dialogs; }
    // Writes bytes under name in the case's folder and returns the full path that openFiles and
    // the dialog answers take.
    QString write(const char* name, std::string_view bytes) const {
        return case_->folder.write(QString::fromLatin1(name), bytes);
    }

    // What a file manager hands over when files are dropped.
    static void drop(QWidget* target, const QStringList& files) {
        // The mime data lives on the stack and outlives both events, since sendEvent delivers them
        // before returning. files must hold at least one path, because urls.first() is read.
        QMimeData data;
        QList<QUrl> urls;
        for (const QString& file : files) urls << QUrl::fromLocalFile(file);
        data.setUrls(urls);
        data.setText(urls.first().toString());
        // Both events land in the centre of target.
        const QPoint at(target->width() / 2, target->height() / 2);
        QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(target, &enter);
        // The enter must be accepted, as a real drag that reaches a drop has been.
        QVERIFY2(enter.isAccepted(), "a drag of files is taken");
        QDropEvent dropped(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(target, &dropped);
        QVERIFY(dropped.isAccepted());
    }

    // The program started again on the same prog.ini, its language files where the build puts them.
    void restart() {
        // The old windows are ended before the new ones are built, so whatever they keep in the
        // shared prog.ini is there for the new set to read.
        case_->windows.reset();
        case_->windows = std::make_unique<ui::ProgramWindows>(case_->folder.iniPath(), dialogs(), case_->pump,
                                                              std::string(TORNEL_PROGRAM_DIR));
        // window() reads case_->window, so it must point at the new form1 before any other call.
        case_->window = &case_->windows->form1;
        // The count lives in case_, not in the windows, so it survives the restart.
        window()->endProgram = [this] { ++case_->programEnds; };
    }

    QStringList recentItems() const {
        QStringList texts;
        // Texts as shown: an & in a name is doubled and each item carries its &1, &2 prefix,
        // newest first.
        for (QAction* item : window()->RecentFiles1->actions()) texts << item->text();
        return texts;
    }

    // Shortcut keys reach only an active window, so the test waits for activation and then gives
    // the program text the focus.
    void showActive() {
        window()->show();
        window()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window()));
        window()->mmo_gcode->setFocus();
    }

private slots:
    void init() { case_ = std::make_unique<MainWindowCase>(); }
    void cleanup() { case_.reset(); }

    // As "tornel FILE" hands them over: each opens in its kind's command, with no dialog shown.
    void commandLineFilesOpenInTheirKind_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("kind");
        QTest::newRow("drill file") << "board.drl" << QByteArray(kExampleDrillFile.data()) << "drill";
        // A drill file saved as .tap, which the board programs do: told by its header.
        QTest::newRow("drill file named .tap") << "drills.tap" << QByteArray(kExampleDrillFile.data()) << "drill";
        // A .txt name tells nothing, so this plot must be recognised by its content.
        QTest::newRow("plot named .txt") << "plot.txt" << QByteArray(kPlot.data()) << "plot";
        QTest::newRow("drawing") << "part.dxf" << QByteArray(kDrawing.data()) << "drawing";
        // A program opens into the program text, not as a source.
        QTest::newRow("program named .nc") << "job.nc" << QByteArray::fromStdString(kProgram) << "program";
        QTest::newRow("picture") << "logo.bmp" << smallBmp() << "picture";
    }

    void commandLineFilesOpenInTheirKind() {
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, kind);
        const QString path = case_->folder.write(name, bytes.toStdString());
        window()->openFiles({path});
        // The message reads errors[0] only when there is one.
        QVERIFY2(dialogs().errors.empty(), qPrintable(dialogs().errors.empty() ? "" : dialogs().errors[0].text));
        QVERIFY2(dialogs().openShown.empty(), "a file given needs no open dialog");
        const ui::SourceKindFlags& flags = window()->flags;
        // Each flag is 1 for its own kind and 0 otherwise: for the drill rows flag_drl is 1 and
        // the other two 0, while the program and picture rows expect all three flags at 0.
        QCOMPARE(flags.flag_drl, std::uint8_t(kind == "drill"));
        QCOMPARE(flags.flag_hpgl, std::uint8_t(kind == "plot"));
        QCOMPARE(flags.flag_dxf, std::uint8_t(kind == "drawing"));
        // Only source kinds fill the source name, the status text and mmo1; a program goes into
        // the program text and a picture into its own windows.
        if (kind == "drill" || kind == "plot" || kind == "drawing") {
            QCOMPARE(window()->dlgOpen.fileName, path);
            QCOMPARE(window()->sb1Panels[0]->text(), "File:" + path);
            // mmo1 holds the file as read, so its byte count equals the file's size.
            QCOMPARE(window()->mmo1.byteCount(), std::size_t(bytes.size()));
        }
        if (kind == "program") QCOMPARE(case_->program(), bytes);
        if (kind == "picture") {
            QCOMPARE(case_->windows->form6.pixels().width(), 6);
            QVERIFY(case_->windows->form3.isVisible());
        }
        // Every kind, program and picture included, becomes the one recent file.
        QCOMPARE(window()->recentFiles(), (std::vector<std::string>{path.toStdString()}));
    }

    // Made from a drill file given as the open dialog would give it, the program is the same.
    void commandLineDrillFileMakesTheSameProgram() {
        window()->openFiles({write("main.drl", kExampleDrillFile)});
        window()->btn_convert->click();
        QCOMPARE(case_->program(), exampleDrillProgram());
    }

    void fileOfNoKindIsRefusedByName() {
        window()->openFiles({write("board.drl", kExampleDrillFile)});
        const QString notes = write("notes.txt", "shopping list\nbread\n");
        // An unknown file and a missing file in one call each give their own error, and neither
        // replaces the drill file opened first.
        window()->openFiles({notes, case_->folder.path("missing.plt")});
        QCOMPARE(dialogs().errors.size(), std::size_t{2});
        QCOMPARE(dialogs().errors[0].text,
                 notes +
                     ": is none of the files Tornel opens: a drill file, a plot, a drawing, a picture or a "
                     "G-code program. Open it with the File menu's item for its kind.");
        QVERIFY(dialogs().errors[1].text.startsWith("Cannot open file \"" + case_->folder.path("missing.plt")));
        QCOMPARE(window()->flags.flag_drl, std::uint8_t{1});
        // mmo1 keeps the drill file, the same size 10 seen after the drop test's drill file.
        QCOMPARE(window()->mmo1.size(), std::size_t{10});
        // Neither failed file joins the recent list.
        QCOMPARE(window()->recentFiles().size(), std::size_t{1});
    }

    void droppedFilesOpenInTheirKind() {
        const QString drill = write("board.drl", kExampleDrillFile);
        // On the program text, which would otherwise type the file's name into the program.
        drop(window()->mmo_gcode->viewport(), {drill});
        QCOMPARE(window()->flags.flag_drl, std::uint8_t{1});
        QCOMPARE(window()->mmo1.size(), std::size_t{10});
        // The program stays empty: the drop opened the file instead of inserting its name.
        QCOMPARE(case_->program(), QByteArray());
        // On an edit box, which would take it as text.
        drop(window()->edt_feed, {write("plot.plt", kPlot)});
        QCOMPARE(window()->flags.flag_hpgl, std::uint8_t{1});
        // 1000 is the box's value before the drop; the URL text set by drop() did not reach it.
        QCOMPARE(window()->edt_feed->text(), QStringLiteral("1000"));
        // On the window itself, several at once: each is opened, the last stays the source.
        drop(window(), {write("job.ngc", kProgram), write("part.dxf", kDrawing)});
        // The .ngc file fills the program text, while the .dxf, dropped after it, becomes the
        // source.
        QCOMPARE(case_->program(), QByteArray::fromStdString(kProgram));
        QCOMPARE(window()->flags.flag_dxf, std::uint8_t{1});
        QVERIFY(dialogs().errors.empty());
    }

    void openDialogTellsTheKindByContent() {
        // Only one answer is queued, so the second trigger below finds none and is taken as
        // Cancel.
        dialogs().openAnswers.push_back(write("plot.txt", kPlot));
        window()->OpenFile1->trigger();
        QCOMPARE(dialogs().openShown.size(), std::size_t{1});
        // The filter offered lists drill files among its patterns, even though the file picked is
        // a plot.
        QVERIFY(dialogs().openShown[0].filter.find("*.drl;") != std::string::npos);
        QCOMPARE(window()->flags.flag_hpgl, std::uint8_t{1});
        // Cancel opens nothing.
        window()->OpenFile1->trigger();
        QCOMPARE(window()->flags.flag_hpgl, std::uint8_t{1});
        QVERIFY(dialogs().errors.empty());
    }

    void recentFilesSurviveARestart() {
        // With no recent files the menu starts disabled.
        QVERIFY(!window()->RecentFiles1->isEnabled());
        // The & must show up doubled in the menu text, or Qt would take it as an accelerator.
        const QString drill = write("a&b.drl", kExampleDrillFile);
        const QString plot = write("plot.plt", kPlot);
        case_->openDrillFile(drill);
        // Opening drill again moves it to the top instead of listing it twice: two items, drill
        // first.
        window()->openFiles({plot, drill});
        QCOMPARE(recentItems(), (QStringList{"&1 " + case_->folder.path("a&&b.drl"), "&2 " + plot}));
        window()->N2->trigger();
        QCOMPARE(case_->programEnds, 1);

        // The list checked next is the one read back by the new windows.
        restart();
        QCOMPARE(recentItems(), (QStringList{"&1 " + case_->folder.path("a&&b.drl"), "&2 " + plot}));
        // The second item is the plot; opening it moves it to &1.
        window()->RecentFiles1->actions()[1]->trigger();
        QCOMPARE(window()->flags.flag_hpgl, std::uint8_t{1});
        QCOMPARE(window()->dlgOpen.fileName, plot);
        QCOMPARE(recentItems().first(), "&1 " + plot);
        // The one open dialog counted was shown before the restart, since the dialogs outlive the
        // windows; the recent item itself showed none.
        QVERIFY(dialogs().openShown.size() == 1 && dialogs().errors.empty());
    }

    // The keys work while the program text has the focus, which keeps every other key for itself.
    void shortcutKeysRunTheirCommands() {
        // The windows are rebuilt on the build's program folder instead of the case's own.
        restart();
        showActive();
        // No answer is queued, so the dialog shown opens nothing.
        QTest::keyClick(window()->mmo_gcode, Qt::Key_O, Qt::ControlModifier);
        QCOMPARE(dialogs().openShown.size(), std::size_t{1});
        QVERIFY(dialogs().openShown[0].filter.find("*.dxf;") != std::string::npos);

        window()->openFiles({write("main.drl", kExampleDrillFile)});
        // F5 makes the program from the drill file just opened.
        QTest::keyClick(window()->mmo_gcode, Qt::Key_F5);
        QCOMPARE(case_->program(), exampleDrillProgram());

        // The name has no extension; the save adds .tap, as the read of saved.tap shows.
        dialogs().saveAnswers.push_back(case_->folder.path("saved"));
        QTest::keyClick(window()->mmo_gcode, Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(dialogs().saveShown.size(), std::size_t{1});
        QCOMPARE(case_->folder.read("saved.tap"), exampleDrillProgram());

        QStringList opened;
        // F1 then records the path it would open instead of opening it.
        window()->openDocument = [&opened](const QString& path) {
            opened << path;
            return true;
        };
        QTest::keyClick(window()->mmo_gcode, Qt::Key_F1);
        QCOMPARE(opened.size(), 1);
        QVERIFY(opened[0].endsWith(QStringLiteral("help/English.html")));

        QTest::keyClick(window()->mmo_gcode, Qt::Key_Q, Qt::ControlModifier);
        QCOMPARE(case_->programEnds, 1);
        // The program text had the focus throughout, so unchanged content shows that none of the
        // keys reached it as typing.
        QVERIFY2(case_->program() == exampleDrillProgram(), "no key was typed into the program");
        QVERIFY(dialogs().errors.empty());
    }

    void openedProgramIsDrawnAndSavedUnderItsName() {
        window()->openFiles({write("main.drl", kExampleDrillFile)});
        const QString job = write("job.nc", kProgram);
        dialogs().openAnswers.push_back(job);
        window()->OpenGcode1->trigger();
        // Pipe-separated pairs of a description and its patterns, ending with an all-files pair.
        QCOMPARE(QByteArray::fromStdString(dialogs().openShown[0].filter),
                 QByteArray("G-code program (.tap, .nc, .ngc, .gcode)|*.tap;*.nc;*.ngc;*.gcode|All Files (*.*)|*.*|"));
        // program() gives bytes, so the Windows-1251 comment and the LF line ends must come back
        // unchanged.
        QVERIFY2(case_->program() == QByteArray::fromStdString(kProgram), "8-bit bytes, line ends as in the file");
        // The shown text holds the comment decoded from Windows-1251.
        QVERIFY(window()->mmo_gcode->text().contains(QString::fromUtf8("(Фреза)")));
        // Opening a file does not count as an edit.
        QVERIFY(!window()->mmo_gcode->hasUnsavedEdits());
        // The drill file stays the source.
        QCOMPARE(window()->flags.flag_drl, std::uint8_t{1});
        QCOMPARE(window()->dlgOpen.fileName, case_->folder.path("main.drl"));

        ui::TForm5& viewer = case_->windows->form5;
        window()->N8->trigger();
        const QPoint at(5, 5);
        // A press with the left button held, then a release with no button held, both at (5, 5) on
        // img1.
        for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            QMouseEvent event(type, QPointF(at), viewer.img1->mapToGlobal(QPointF(at)), Qt::LeftButton,
                              type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
            QCoreApplication::sendEvent(viewer.img1, &event);
        }
        // 300.5 is the largest X in kProgram, from G1 X300.5.
        QCOMPARE(viewer.lbl1->text(), QStringLiteral("Max X:300.5"));
        // kProgram has ten lines, the two % lines included.
        QCOMPARE(viewer.lbl5->text(), QStringLiteral("Lines:10"));
        // The pixel at (300, 501), masked to its RGB part, must be yellow.
        QCOMPARE(viewer.img1->pixmap().toImage().pixel(300, 501) & 0xFFFFFF, QRgb(0xFFFF00));

        // Saved under its own name and extension, every line ending in CR LF.
        dialogs().saveAnswers.push_back(case_->folder.path("job.nc"));
        // job.nc already exists in the folder, so the question before overwriting it is answered
        // yes.
        dialogs().confirmAnswers.push_back(true);
        window()->btn_save->click();
        // The save dialog is offered the opened program's own path.
        QCOMPARE(dialogs().saveShown[0].fileName, job);
        // The all-files filter is the one selected, so .nc is kept and no default extension is
        // added.
        QCOMPARE(platform::filterPattern(dialogs().saveShown[0].filter, dialogs().saveShown[0].filterIndex),
                 std::string("*.*"));
        // Each LF of kProgram becomes CR LF, so "%\n" is saved as "%\r\n".
        QByteArray crlf = QByteArray::fromStdString(kProgram);
        crlf.replace("\n", "\r\n");
        QCOMPARE(case_->folder.read("job.nc"), crlf);
        QVERIFY(dialogs().errors.empty());
    }

    void openingAProgramAsksBeforeLosingEdits() {
        case_->typeIntoProgram(QStringLiteral("G0 X1"));
        dialogs().openAnswers.push_back(write("job.ngc", kProgram));
        window()->OpenGcode1->trigger();  // answered No
        // The open asked once and, with no confirm answer queued, kept the typed text.
        QCOMPARE(dialogs().confirmations.size(), std::size_t{1});
        QCOMPARE(case_->program(), QByteArray("G0 X1"));
        // A file that is no text is refused before anything is asked.
        window()->openFiles({write("photo.tap", std::string_view("\0\0\0\x01", 4))});
        dialogs().openAnswers.push_back(write("photo.gcode", std::string_view("G0\0", 3)));
        window()->OpenGcode1->trigger();
        QCOMPARE(dialogs().errors.size(), std::size_t{2});
        QCOMPARE(dialogs().errors[1].text, QStringLiteral("photo.gcode is not a text file."));
        // Still only the one question from before: neither refusal asked anything.
        QCOMPARE(dialogs().confirmations.size(), std::size_t{1});
        QCOMPARE(case_->program(), QByteArray("G0 X1"));
    }
};

}  // namespace tornel::test

TORNEL_WINDOW_TEST_MAIN(tornel::test::FilesInTest)
#include "files_in_test.moc"

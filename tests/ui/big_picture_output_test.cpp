// The bitmap window's large outputs and its Cancel button: an output past the window's limit
// skips the program text and goes into a file the user picks, the text showing what was saved;
// a cancelled command, or a declined file, leaves the program text and every file as they were.
#include <QCheckBox>
#include <QDir>
#include <QImage>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QtTest>
#include <functional>
#include <memory>

#include "base/program_text.h"
#include "bmp_window.h"
#include "main_window.h"
#include "main_window_case.h"
#include "picture_output_file.h"
#include "picture_window.h"
#include "platform/message_pump.h"
#include "program_editor.h"
#include "program_windows.h"
#include "relief/bmp_picture.h"
#include "relief/picture_file.h"
#include "relief/picture_program.h"
#include "relief/relief_export.h"
#include "scripted_dialogs.h"
#include "support/program_safety.h"
#include "window_fixture.h"
#include "window_test_main.h"

namespace tornel::test {

namespace {

using MakeCommand = void (*)(const core::PixelSource&, const core::PictureFields&, core::ProgramText&, core::Job&);

// Which command a case runs, by the button the user clicks.
enum class Button { MakeGcode, MakePoints, MakeStl };

// The filter holds description|pattern pairs, with binary STL first. Index 0, the one the dialog
// offers, is therefore binary, and choosing index 1 gives ASCII.
constexpr char kStlFilter[] = "STL binary (.stl)|*.stl|STL (.stl)|*.stl|";

}  // namespace

class BigPictureOutputTest : public QObject {
    Q_OBJECT

private:
    // case_ owns the windows, the scripted dialogs and the temporary folder. window_ points into
    // it, so cleanup clears window_ before it destroys case_.
    std::unique_ptr<MainWindowCase> case_;
    ui::TForm3* window_ = nullptr;
    QString picturePath_;
    static constexpr int kWidth = 120;
    static constexpr int kHeight = 60;
    // There are 7200 pixels; cancelHalfWay clicks Cancel after 3600 ticks of a running command.
    static constexpr int kPixels = kWidth * kHeight;

    std::string program() const { return case_->window->programText(); }

    // A ramp of greys, so every pixel of a row has its own depth: 120 x 60 pixels make a relief
    // program of about 200 KB.
    QString writeRamp(const char* name, int width, int height) {
        // Every test draws a fresh ramp. For example, x=119, y=59 gives (833+177)%256 = 242, so
        // the shade changes along both axes.
        QImage image(width, height, QImage::Format_RGB32);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                const int grey = (x * 7 + y * 3) % 256;
                image.setPixel(x, y, qRgb(grey, grey, grey));
            }
        const QString path = case_->folder.path(QString::fromLatin1(name));
        image.save(path, "BMP");
        return path;
    }
    // The path is queued before the click, because the Open button takes its file from the next
    // scripted open answer.
    void load(const QString& path) {
        case_->dialogs.openAnswers.push_back(path);
        window_->btn1->click();
        QVERIFY(case_->dialogs.errors.empty());
    }
    // The point-list command has no button field here, so its click handler is called directly.
    void click(Button button) {
        if (button == Button::MakeGcode)
            window_->btn2->click();
        else if (button == Button::MakeStl)
            window_->btn3->click();
        else
            window_->btn_3dpointClick();
    }
    // The program the core makes of the loaded picture with the window's fields as they start.
    std::string coreOutput(Button button) {
        // The same file is read through the core alone, giving a reference that is independent of
        // the window. Only depth is set, so the window's other starting fields must match
        // PictureFields' defaults for the comparisons to hold.
        const core::RedPlane picture = core::readBmpPicture(core::readPictureFile(picturePath_.toStdString()));
        core::PictureFields fields;
        fields.depth = "-3.5";
        core::ProgramText text;
        core::Job job;
        // A plain core::Job is used, so nothing cancels and the whole output is made.
        const MakeCommand make = button == Button::MakeGcode ? core::makePictureProgram
                                 : button == Button::MakeStl ? core::makeReliefStl
                                                             : core::makeReliefPoints;
        make(picture, fields, text, job);
        return text.text();
    }
    // The STL file the core writes of the loaded picture in this form.
    std::string coreStl(const core::StlForm& form) {
        const core::RedPlane picture = core::readBmpPicture(core::readPictureFile(picturePath_.toStdString()));
        core::PictureFields fields;
        fields.depth = "-3.5";
        std::string bytes;
        core::Job job;
        // The STL arrives in pieces through the sink, which appends them in order.
        core::writeReliefStl(
            picture, fields, form, [&bytes](std::string_view piece) { bytes.append(piece); }, job);
        return bytes;
    }
    // Clicks Cancel half way through the command, as a user watching the bar would: every step
    // of the command lets the messages run once (see the pump's clock), and so the timer ticks
    // once, so half the picture's pixels in ticks is half way.
    void cancelHalfWay(QTimer& timer, int& ticksWhileRunning) {
        // An interval of zero fires each time the event loop runs, which is on every step of the
        // command.
        timer.setInterval(0);
        connect(&timer, &QTimer::timeout, this, [this, &timer, &ticksWhileRunning] {
            // Ticks that come while Cancel is disabled, before the command starts or after it
            // ends, are not counted.
            if (!window_->btn_cancel->isEnabled()) return;
            if (++ticksWhileRunning < kPixels / 2) return;
            window_->btn_cancel->click();
            timer.stop();
        });
        timer.start();
    }
    // The files the commands left, a temporary one included; prog.ini is the window's own.
    QStringList filesInFolder() const {
        // Hidden files are listed too, so a leftover temporary file whose name starts with a dot
        // would still make the comparison fail. Sorting by name keeps the order stable.
        QStringList files = QDir(case_->folder.path(QString())).entryList(QDir::Files | QDir::Hidden, QDir::Name);
        files.removeAll(QStringLiteral("prog.ini"));
        return files;
    }

private slots:
    void init() {
        // Every yield of a command lets the messages run, so a timer sees each step of it.
        case_ = std::make_unique<MainWindowCase>([now = qint64{0}]() mutable { return now += 1000; });
        window_ = &case_->windows->form3;
        // This marker text shows whether a cancelled or declined command touched the program text.
        case_->window->replaceProgram("old program\r\n");
        picturePath_ = writeRamp("ramp.bmp", kWidth, kHeight);
        load(picturePath_);
    }

    void cleanup() {
        window_ = nullptr;
        case_.reset();
    }

    void theLimitStartsAtTwentyMegabytesOrAsProgIniSays() {
        // 20 << 20 is 20,971,520 bytes. A setting of -1 falls back to that same value, not to an
        // unlimited text.
        QCOMPARE(window_->textLimitBytes, std::size_t{20} << 20);
        // prog.ini is read once, when the program starts: the settings read from it are changed.
        case_->windows->settings.writeString("BMPForm", "StraightToFileAboveMB", "3");
        window_->ReadParam();
        QCOMPARE(window_->textLimitBytes, std::size_t{3} << 20);
        case_->windows->settings.writeString("BMPForm", "StraightToFileAboveMB", "-1");
        window_->ReadParam();
        QCOMPARE(window_->textLimitBytes, std::size_t{20} << 20);
    }

    void countsAreGroupedByThousands_data() {
        QTest::addColumn<long long>("count");
        QTest::addColumn<QString>("text");
        QTest::newRow("zero") << 0LL << QStringLiteral("0");
        QTest::newRow("three digits") << 999LL << QStringLiteral("999");
        QTest::newRow("four digits") << 1000LL << QStringLiteral("1 000");
        QTest::newRow("two million") << 2000000LL << QStringLiteral("2 000 000");
        QTest::newRow("eight digits") << 12345678LL << QStringLiteral("12 345 678");
    }

    void countsAreGroupedByThousands() {
        QFETCH(long long, count);
        QFETCH(QString, text);
        QCOMPARE(ui::groupedCount(count), text);
    }

    void aBigOutputGoesIntoTheChosenFile_data() {
        QTest::addColumn<Button>("button");
        QTest::addColumn<QString>("summaryStart");
        QTest::newRow("relief program") << Button::MakeGcode << QStringLiteral("Program of ");
        QTest::newRow("point list") << Button::MakePoints << QStringLiteral("Point list of ");
    }

    void aBigOutputGoesIntoTheChosenFile() {
        QFETCH(Button, button);
        QFETCH(QString, summaryStart);
        // A limit of 10000 bytes is far below the ramp's output of more than 100000, so the file
        // dialog must be offered.
        window_->textLimitBytes = 10000;
        // The answer has no extension, and the file is then expected as relief.tap, so the command
        // adds ".tap" itself.
        case_->dialogs.saveAnswers.push_back(case_->folder.path(QStringLiteral("relief")));
        click(button);
        QVERIFY(case_->dialogs.errors.empty());
        QCOMPARE(case_->dialogs.saveShown.size(), std::size_t{1});
        QCOMPARE(case_->dialogs.saveShown.back().filter, std::string("Mach3 CNC (.tap)|*.tap|All Files (*.*)|*.*|"));
        // The suggested name is the picture's file name followed by "_gcode".
        QCOMPARE(case_->dialogs.saveShown.back().fileName, QStringLiteral("ramp.bmp_gcode"));
        const std::string expected = coreOutput(button);
        QVERIFY2(expected.size() > 100000, "the output is well past the limit");
        const QByteArray saved = case_->folder.read(QStringLiteral("relief.tap"));
        QVERIFY2(saved.toStdString() == expected, "the file holds the program the text would have held");
        if (button == Button::MakeGcode) QCOMPARE(testing::programSafetyFault(saved.toStdString()), std::string());
        const std::size_t lines = static_cast<std::size_t>(std::count(expected.begin(), expected.end(), '\n'));
        // Lines are counted as newlines, and KB is rounded up: 200000 bytes gives
        // (200000+1023)/1024 = 196.
        QCOMPARE(QString::fromStdString(program()),
                 summaryStart + ui::groupedCount(static_cast<long long>(lines)) + QStringLiteral(" lines, ") +
                     QString::number((expected.size() + 1023) / 1024) + QStringLiteral(" KB, saved as relief.tap\r\n"));
        QVERIFY(!window_->btn_cancel->isEnabled());
        // Only the picture and the chosen file remain, so no temporary file is left behind after
        // the save.
        QCOMPARE(filesInFolder(), QStringList({QStringLiteral("ramp.bmp"), QStringLiteral("relief.tap")}));
    }

    void anOutputWithinTheLimitStaysInTheText() {
        // The limit is set one byte above the output's size. This shows that an output just under
        // the limit stays in the text, but says nothing of one exactly at it.
        window_->textLimitBytes = coreOutput(Button::MakeGcode).size() + 1;
        click(Button::MakeGcode);
        QVERIFY(case_->dialogs.saveShown.empty());
        QCOMPARE(program(), coreOutput(Button::MakeGcode));
    }

    void decliningTheFileLeavesEverythingAsItWas() {
        // No save answer is queued, so the scripted dialog returns Cancel.
        window_->textLimitBytes = 10000;
        click(Button::MakeGcode);  // the save dialog is cancelled
        QCOMPARE(case_->dialogs.saveShown.size(), std::size_t{1});
        QCOMPARE(program(), std::string("old program\r\n"));
        QVERIFY2(case_->dialogs.errors.empty() && case_->dialogs.messages.empty(), "declining is no failure");
        QCOMPARE(window_->pb1->value(), 0);
        QCOMPARE(filesInFolder(), QStringList({QStringLiteral("ramp.bmp")}));
    }

    void anExistingFileIsReplacedOnlyWhenTheUserSaysSo() {
        window_->textLimitBytes = 10000;
        case_->folder.write(QStringLiteral("relief.tap"), "kept\r\n");
        // The first answer, "relief", meets the existing relief.tap, and the user declines to
        // replace it. The dialog comes back, and the second answer is confirmed; two confirmations
        // are expected.
        case_->dialogs.saveAnswers = {case_->folder.path(QStringLiteral("relief")),
                                      case_->folder.path(QStringLiteral("relief.tap"))};
        case_->dialogs.confirmAnswers = {false, true};
        click(Button::MakeGcode);
        QCOMPARE(case_->dialogs.confirmations.size(), std::size_t{2});
        QVERIFY(case_->dialogs.confirmations.front().text.contains(QStringLiteral("relief.tap")));
        QCOMPARE(case_->folder.read(QStringLiteral("relief.tap")).toStdString(), coreOutput(Button::MakeGcode));
    }

    void aBigSurfaceOrASolidGoesIntoTheChosenFile_data() {
        QTest::addColumn<bool>("solid");
        QTest::addColumn<int>("fileType");
        QTest::addColumn<bool>("binary");
        QTest::addColumn<QString>("summary");
        // The binary size is 84 + 50*14160 = 708084 bytes, which is 691.5 KB and rounds up to 692.
        // For the solid, 84 + 50*15232 = 761684 bytes, which rounds up to 744 KB. The larger ASCII
        // files are shown in MB with one decimal.
        QTest::newRow("big surface, binary as offered")
            << false << -1 << true << QStringLiteral("STL of 14 160 facets, 692 KB, saved as relief.stl\r\n");
        QTest::newRow("big surface, ASCII chosen")
            << false << 1 << false << QStringLiteral("STL of 14 160 facets, 1.6 MB, saved as relief.stl\r\n");
        QTest::newRow("solid, binary as offered")
            << true << -1 << true << QStringLiteral("STL of 15 232 facets, 744 KB, saved as relief.stl\r\n");
        QTest::newRow("solid, ASCII chosen")
            << true << 1 << false << QStringLiteral("STL of 15 232 facets, 2.4 MB, saved as relief.stl\r\n");
    }

    void aBigSurfaceOrASolidGoesIntoTheChosenFile() {
        QFETCH(bool, solid);
        QFETCH(int, fileType);
        QFETCH(bool, binary);
        QFETCH(QString, summary);
        // A solid goes into a file whatever its size; a surface only past the limit.
        if (!solid) window_->textLimitBytes = 10000;
        window_->chk_solid->setChecked(solid);
        QCOMPARE(window_->edt_base->isEnabled(), solid);
        // The comma form "3,5" must be read as the 3.5 mm base given to the core form below.
        window_->edt_base->setText(QStringLiteral("3,5"));
        case_->dialogs.saveAnswers.push_back(case_->folder.path(QStringLiteral("relief")));
        // A fileType of -1 queues no choice, so the filter the dialog offers, binary, stands.
        if (fileType >= 0) case_->dialogs.saveFilterChoices.push_back(fileType);
        click(Button::MakeStl);
        QVERIFY(case_->dialogs.errors.empty());
        QCOMPARE(case_->dialogs.saveShown.size(), std::size_t{1});
        QCOMPARE(case_->dialogs.saveShown.back().filter, std::string(kStlFilter));
        QCOMPARE(case_->dialogs.saveShown.back().filterIndex, 0);
        QCOMPARE(case_->dialogs.saveShown.back().fileName, QStringLiteral("ramp.stl"));
        core::StlForm form;
        form.solid = solid;
        form.baseMillimetres = 3.5;
        form.binary = binary;
        const std::string expected = coreStl(form);
        const QByteArray saved = case_->folder.read(QStringLiteral("relief.stl"));
        QVERIFY2(saved.toStdString() == expected, "the file holds the core's STL of the chosen form");
        // A binary STL is an 84-byte header and facet count, followed by 50 bytes per facet.
        if (binary)
            QCOMPARE(saved.size(), qsizetype(84 + 50 * core::reliefStlFacetCount(kWidth, kHeight, form)));
        else if (!solid)
            QVERIFY2(saved.toStdString() == coreOutput(Button::MakeStl), "the ASCII file is the text it skipped");
        QCOMPARE(QString::fromStdString(program()), summary);
        QCOMPARE(filesInFolder(), QStringList({QStringLiteral("ramp.bmp"), QStringLiteral("relief.stl")}));
    }

    void aBadBaseIsRefusedBeforeAnyFile_data() {
        QTest::addColumn<QString>("base");
        QTest::addColumn<QString>("error");
        // "2mm" fails the number parsing, and "0" falls below the 0.001 mm minimum that the
        // message names.
        QTest::newRow("no number") << QStringLiteral("2mm")
                                   << QStringLiteral("Base: '2mm' is not a valid floating point value.");
        QTest::newRow("no base") << QStringLiteral("0")
                                 << QStringLiteral(
                                        "The base of a closed solid must be at least 0.001 and at most 10000 mm.");
    }

    void aBadBaseIsRefusedBeforeAnyFile() {
        QFETCH(QString, base);
        QFETCH(QString, error);
        window_->chk_solid->setChecked(true);
        window_->edt_base->setText(base);
        // The user even agrees to replace the existing file, yet it must still hold "kept"
        // afterwards. The base is checked before any file is written.
        case_->folder.write(QStringLiteral("relief.stl"), "kept");
        case_->dialogs.saveAnswers.push_back(case_->folder.path(QStringLiteral("relief.stl")));
        case_->dialogs.confirmAnswers.push_back(true);
        click(Button::MakeStl);
        QCOMPARE(case_->dialogs.errors.size(), std::size_t{1});
        QCOMPARE(case_->dialogs.errors.back().text, error);
        QCOMPARE(program(), std::string("old program\r\n"));
        QCOMPARE(case_->folder.read(QStringLiteral("relief.stl")), QByteArray("kept"));
        QCOMPARE(filesInFolder(), QStringList({QStringLiteral("ramp.bmp"), QStringLiteral("relief.stl")}));
    }

    void cancelMidwayLeavesTheTextAndTheFileAsTheyWere_data() {
        QTest::addColumn<Button>("button");
        QTest::addColumn<bool>("intoFile");
        QTest::newRow("program into the text") << Button::MakeGcode << false;
        QTest::newRow("program into a file") << Button::MakeGcode << true;
        QTest::newRow("point list into a file") << Button::MakePoints << true;
        QTest::newRow("surface into the text") << Button::MakeStl << false;
        QTest::newRow("solid into a file") << Button::MakeStl << true;
    }

    void cancelMidwayLeavesTheTextAndTheFileAsTheyWere() {
        QFETCH(Button, button);
        QFETCH(bool, intoFile);
        const QString output = button == Button::MakeStl ? QStringLiteral("relief.stl") : QStringLiteral("relief.tap");
        if (intoFile) {
            // A solid goes into a file at any size. The small limit sends the program and the
            // point list into a file too, which is why only the STL case checks the solid box.
            window_->chk_solid->setChecked(button == Button::MakeStl);
            window_->textLimitBytes = 10000;
            case_->folder.write(output, "kept\r\n");
            case_->dialogs.saveAnswers.push_back(case_->folder.path(output));
            case_->dialogs.confirmAnswers.push_back(true);
        }
        // The window is shown so that the later check, that it stays visible after Cancel,
        // actually tests something.
        window_->show();
        QVERIFY(!window_->btn_cancel->isEnabled());
        QTimer timer;
        int ticksWhileRunning = 0;
        cancelHalfWay(timer, ticksWhileRunning);
        click(button);
        // Only the Cancel click stops the timer, so an inactive timer proves that Cancel was
        // enabled and clicked during the run.
        QVERIFY2(!timer.isActive(), "Cancel was offered, and clicked half way");
        QCOMPARE(case_->dialogs.saveShown.size(), std::size_t{intoFile ? 1u : 0u});
        QCOMPARE(program(), std::string("old program\r\n"));
        QVERIFY2(case_->dialogs.errors.empty() && case_->dialogs.messages.empty(), "a cancelled command is no failure");
        QCOMPARE(window_->pb1->value(), 0);
        QVERIFY(!window_->btn_cancel->isEnabled());
        QVERIFY2(window_->isVisible(), "the window stays open after Cancel");
        QStringList expectedFiles{QStringLiteral("ramp.bmp")};
        if (intoFile) {
            QCOMPARE(case_->folder.read(output), QByteArray("kept\r\n"));
            QCOMPARE(case_->dialogs.confirmations.size(), std::size_t{1});
            expectedFiles << output;
        }
        QCOMPARE(filesInFolder(), expectedFiles);
        // The guard is free again: the next command runs to its end.
        QVERIFY(!case_->pump.commandRunning());
        window_->textLimitBytes = std::size_t{20} << 20;
        window_->btn_3dpointClick();
        QCOMPARE(program(), coreOutput(Button::MakePoints));
    }

    void closingTheWindowStopsItsCommand() {
        window_->show();
        QTimer timer;
        timer.setInterval(0);
        // The window is closed on the first tick at which the command is running. The program text
        // must keep its marker, and the window must end up hidden.
        connect(&timer, &QTimer::timeout, this, [this, &timer] {
            if (!window_->btn_cancel->isEnabled()) return;
            window_->close();
            timer.stop();
        });
        timer.start();
        window_->btn_3dpointClick();
        QCOMPARE(program(), std::string("old program\r\n"));
        QVERIFY(!window_->isVisible());
    }
};

}  // namespace tornel::test

// The macro supplies main for this Qt test object, presumably the whole window test harness.
TORNEL_WINDOW_TEST_MAIN(tornel::test::BigPictureOutputTest)

#include "big_picture_output_test.moc"

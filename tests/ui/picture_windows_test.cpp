// The bitmap window and its Picture window: controls, loading pictures of several kinds, the size
// labels and mode texts, the three commands into the program text, the typed fields and the
// threshold, and the save of an STL.
#include <QCheckBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QtTest>
#include <memory>

#include "base/program_text.h"
#include "bmp_window.h"
#include "main_window.h"
#include "picture_window.h"
#include "platform/message_pump.h"
#include "program_editor.h"
#include "program_windows.h"
#include "relief/bmp_picture.h"
#include "relief/picture_file.h"
#include "relief/picture_program.h"
#include "relief/relief_export.h"
#include "scripted_dialogs.h"
#include "window_fixture.h"
#include "window_test_main.h"

namespace tornel::test {

namespace {

// Joins the test data folder, which the TORNEL_TEST_DATA macro gives as a literal, with its
// picture subfolder and the name. The name is read as Latin-1, so fixture names must stay ASCII.
QString fixture(const char* name) {
    return QString::fromUtf8(TORNEL_TEST_DATA "/picture/") + QString::fromLatin1(name);
}

// Decodes a UTF-8 literal so that expected label and message texts with non-ASCII letters compare
// exactly with the widgets' texts.
QString utf8(const char* text) { return QString::fromUtf8(text); }

}  // namespace

// init builds a fresh set of windows for each test slot and cleanup drops them. No loaded picture,
// typed field, queued answer or recorded dialog carries over into the next test.
class PictureWindowsTest : public QObject {
    Q_OBJECT

private:
    // Holds the settings file and the pictures the tests write. cleanup resets it last, after the
    // windows built with its ini path.
    std::unique_ptr<TestFolder> folder_;
    // Answers queued in openAnswers and saveAnswers are taken in order by the file dialogs. Every
    // error box, message box and dialog shown is recorded for the checks.
    std::unique_ptr<ScriptedDialogs> dialogs_;
    // Handed to the windows at construction. commandsAreRefusedWhileOneRuns holds a CommandGuard
    // on it to mark a command as running.
    std::unique_ptr<platform::MessagePump> pump_;
    std::unique_ptr<ui::ProgramWindows> windows_;
    // Non-owning pointers into windows_. cleanup sets them to null before windows_ is destroyed,
    // so none of them outlives the window it points to.
    ui::TForm6* picture_ = nullptr;
    ui::TForm3* window_ = nullptr;
    // How often the main window's program text changed since the test began: each program the
    // bitmap window gives it changes it.
    int programsGiven_ = 0;

    // The main window's program text, where the bitmap window's commands put their text.
    std::string program() const { return windows_->form1.programText(); }

    // A picture written by Qt into the test folder, all pixels of one grey value.
    QString writePicture(const char* name, int width, int height, int grey, const char* format) {
        // Red, green and blue are set equal, so the red value a reader takes from the saved file
        // is the grey asked for.
        QImage image(width, height, QImage::Format_RGB32);
        image.fill(qRgb(grey, grey, grey));
        const QString path = folder_->path(QString::fromLatin1(name));
        // The format is passed explicitly rather than left for Qt to infer from the file
        // extension.
        image.save(path, format);
        return path;
    }
    void load(const QString& path) {
        // The answer must be in the queue before the click, because the Open button's click is
        // what shows the file dialog that takes it.
        dialogs_->openAnswers.push_back(path);
        window_->btn1->click();
    }
    // Builds the reference program with the core library alone, without the windows. It reads the
    // fixture file, turns it into a red plane and runs the given maker (makePictureProgram,
    // makeReliefStl or makeReliefPoints) with the given fields. Tests then compare its text with
    // what the window produced.
    std::string coreProgram(const char* file, core::PictureFields fields,
                            void (*make)(const core::PixelSource&, const core::PictureFields&, core::ProgramText&,
                                         core::Job&)) {
        const core::RedPlane picture = core::readBmpPicture(core::readPictureFile(fixture(file).toStdString()));
        core::ProgramText text;
        // A fresh job for each call; nothing in it is checked afterwards.
        core::Job job;
        make(picture, fields, text, job);
        return text.text();
    }

private slots:
    void init() {
        folder_ = std::make_unique<TestFolder>();
        dialogs_ = std::make_unique<ScriptedDialogs>();
        pump_ = std::make_unique<platform::MessagePump>();
        windows_ = std::make_unique<ui::ProgramWindows>(folder_->iniPath(), *dialogs_, *pump_);
        windows_->form1.endProgram = [] {};
        picture_ = &windows_->form6;
        window_ = &windows_->form3;
        // The known program text is set before the counter is reset and connected. So this
        // replacement is not counted, and later checks can see that the text was left as it was.
        windows_->form1.replaceProgram("old program\r\n");
        programsGiven_ = 0;
        // Every textChanged signal of the main editor adds one.
        // aBadFieldLeavesTheProgramTextAsItWas expects 0, and commandsAreRefusedWhileOneRuns
        // expects no change while its guard is held.
        connect(windows_->form1.mmo_gcode, &QsciScintilla::textChanged, this, [this] { ++programsGiven_; });
    }

    // The windows were constructed with the dialogs, the pump and the folder's ini path. They are
    // destroyed before the dialogs and the folder.
    void cleanup() {
        window_ = nullptr;
        picture_ = nullptr;
        windows_.reset();
        dialogs_.reset();
        folder_.reset();
    }

    // Checks the design state with no picture loaded. Both size fields are disabled, both steps
    // read 0.1, safe Z is 5, feed 800 and spindle speed 18000. 3D (rb2) is selected, and the
    // threshold is empty and disabled.
    void controlsStartWithTheirDesignTexts() {
        QCOMPARE(window_->edt1->text(), QStringLiteral("0"));
        QVERIFY(!window_->edt1->isEnabled());
        QVERIFY(!window_->edt2->isEnabled());
        QCOMPARE(window_->edt3->text(), QStringLiteral("0.1"));
        QCOMPARE(window_->edt4->text(), QStringLiteral("0.1"));
        QCOMPARE(window_->edt8->text(), QStringLiteral("5"));
        QCOMPARE(window_->edt6->text(), QStringLiteral("800"));
        QCOMPARE(window_->edt7->text(), QStringLiteral("18000"));
        QVERIFY(window_->rb2->isChecked());
        // The depth field starts as that of 3D, the mode selected.
        QCOMPARE(window_->lbl6->text(), utf8("Максимальная глубина:"));
        QCOMPARE(window_->edt5->text(), QStringLiteral("-3.5"));
        QCOMPARE(window_->edt_threshold->text(), QString());
        QVERIFY2(!window_->edt_threshold->isEnabled(), "the threshold is for engraving only");
        QVERIFY(window_->rb_post->isChecked());
        QVERIFY(window_->rb_vl->isChecked());
        QVERIFY(!window_->rb_vp->isEnabled() && !window_->rb_nl->isEnabled() && !window_->rb_np->isEnabled());
        QCOMPARE(window_->chk1->text(), QStringLiteral("Compression  g-code"));
        QVERIFY(!window_->chk1->isChecked());
        QVERIFY(window_->btn_3dpoint->isHidden());
        QCOMPARE(window_->btn3->text(), QStringLiteral("Make .stl (ascii)"));
    }

    // Clicking a mode button other than the selected one writes that mode's default depth over the
    // typed one: -0.35 for engraving (rb1) and -3.5 for 3D (rb2). Clicking the button already
    // selected keeps the typed value.
    void modeButtonsSetTheDepthCaptionAndText() {
        window_->edt5->setText(QStringLiteral("-9"));
        window_->rb1->click();
        QCOMPARE(window_->lbl6->text(), utf8("Глубина гравировки:"));
        QCOMPARE(window_->edt5->text(), QStringLiteral("-0.35"));
        window_->edt5->setText(QStringLiteral("-9"));
        window_->rb1->click();  // already selected: nothing changes
        QCOMPARE(window_->edt5->text(), QStringLiteral("-9"));
        window_->rb2->click();
        QCOMPARE(window_->lbl6->text(), utf8("Максимальная глубина:"));
        QCOMPARE(window_->edt5->text(), QStringLiteral("-3.5"));
    }

    // A 250 x 120 BMP puts the height into edt1 and the width into edt2. With the default step of
    // 0.1 mm, the labels show 250 × 0.1 = 25 mm on X and 120 × 0.1 = 12 mm on Y.
    void loadingSetsTheSizesAndShowsThePicture() {
        load(writePicture("wide.bmp", 250, 120, 0, "BMP"));
        QVERIFY(dialogs_->errors.empty());
        // Only the first 24 characters of the open dialog's filter are compared: the BMP entry and
        // the start of the next one.
        QCOMPARE(dialogs_->openShown.back().filter.substr(0, 24), std::string("BMP Image (.bmp)|*.bmp|A"));
        QVERIFY(picture_->isVisible());
        QCOMPARE(picture_->img1->size(), QSize(250, 120));
        QCOMPARE(window_->edt1->text(), QStringLiteral("120"));
        QCOMPARE(window_->edt2->text(), QStringLiteral("250"));
        QCOMPARE(window_->lbl3->text(), utf8("Размер перемещения по X:25мм"));
        QCOMPARE(window_->lbl17->text(), utf8("Размер перемещения по Y:12мм"));
    }

    // Each step edit recomputes both labels from the picture's current sizes. For a 3 x 2 picture,
    // X is 3 × 0.15 = 0.45 mm and Y is 2 × 0.5 = 1 mm, with "0,5" read as 0.5.
    void stepEditsRecomputeBothLabels() {
        window_->edt3->setText(QStringLiteral("0.2"));
        // no picture: both sizes hold 0
        QCOMPARE(window_->lbl3->text(), utf8("Размер гравировки по X:0мм"));
        QCOMPARE(window_->lbl17->text(), utf8("Размер гравировки по Y:0мм"));
        load(writePicture("narrow.bmp", 3, 2, 0, "BMP"));
        window_->edt3->setText(QStringLiteral("0.15"));
        QCOMPARE(window_->lbl3->text(), utf8("Размер гравировки по X:0.45мм"));
        window_->edt4->setText(QStringLiteral("0,5"));
        QVERIFY2(dialogs_->errors.empty(), "a decimal comma is read as a point");
        QCOMPARE(window_->lbl17->text(), utf8("Размер гравировки по Y:1мм"));
        window_->edt3->setText(QStringLiteral("0.2"));
        // "0.5mm" raises exactly one error. The X label, recomputed before the Y step is
        // converted, already shows 3 × 0.2 = 0.6 mm.
        window_->edt4->setText(QStringLiteral("0.5mm"));
        QCOMPARE(dialogs_->errors.size(), std::size_t{1});
        QCOMPARE(dialogs_->errors.back().text,
                 QStringLiteral("Step on Y Axis: '0.5mm' is not a valid floating point value."));
        // the X label came first
        QCOMPARE(window_->lbl3->text(), utf8("Размер гравировки по X:0.6мм"));
    }

    // The bad Y step raises one error while it is typed, and the load raises a second with the
    // same text. The picture and its width are still taken. The X label stays at 0 mm because the
    // load stops at converting the steps, before it writes any label.
    void aBadStepStopsTheLoadAfterThePictureAndSizes() {
        window_->edt4->setText(QStringLiteral("0.1."));  // an error box while typing
        load(writePicture("first.bmp", 4, 3, 0, "BMP"));
        QCOMPARE(dialogs_->errors.size(), std::size_t{2});
        QCOMPARE(dialogs_->errors.back().text,
                 QStringLiteral("Step on Y Axis: '0.1.' is not a valid floating point value."));
        QCOMPARE(picture_->pixels().width(), 4);
        QCOMPARE(window_->edt2->text(), QStringLiteral("4"));
        // both steps are converted before a label changes
        QCOMPARE(window_->lbl3->text(), utf8("Размер гравировки по X:0мм"));
    }

    // After a good 4 x 3 load, three more attempts each leave the sizes, the pixels and the shown
    // image of that first picture. They are a cancelled dialog, a file that starts with BM but is
    // no bitmap, and a header claiming 100000 x 100000 pixels. The cancel itself raises no error,
    // since the count is still 1 after the bad file.
    void cancellingOrABadFileChangesNothing() {
        load(writePicture("first.bmp", 4, 3, 0, "BMP"));
        dialogs_->openAnswers.push_back(std::nullopt);
        window_->btn1->click();
        load(folder_->write(QStringLiteral("notes.bmp"), "BM this is no picture"));
        QCOMPARE(dialogs_->errors.size(), std::size_t{1});
        QCOMPARE(dialogs_->errors.back().text, QStringLiteral("Bitmap image is not valid."));
        load(fixture("huge_header.bmp"));
        QCOMPARE(dialogs_->errors.back().text,
                 QStringLiteral("Bitmap image is too large: 100000 x 100000 pixels (at most 50000000)"));
        QCOMPARE(window_->edt2->text(), QStringLiteral("4"));
        QCOMPARE(picture_->pixels().width(), 4);
        QCOMPARE(picture_->img1->size(), QSize(4, 3));
    }

    // Every fixture here is 5 pixels wide. The pixel at column 1, row 0 is expected to read 128,
    // except in the 16-bit BMP, where 132 is expected.
    void everyReadablePictureKindGivesItsPixels() {
        // A palette, RLE and 16-bit BMP, a PNG of another kind: all read with their red values.
        for (const char* file : {"pal8.bmp", "rle4.bmp", "rgb16.bmp", "grey.png"}) {
            load(fixture(file));
            QVERIFY2(dialogs_->errors.empty(), file);
            QCOMPARE(picture_->pixels().width(), 5);
            QCOMPARE(picture_->pixels().pixelValue(1, 0), std::uint8_t(file == std::string("rgb16.bmp") ? 132 : 128));
        }
        // A JPEG written by Qt loads as well, and its width of 6 reaches edt2.
        load(writePicture("photo.jpg", 6, 4, 0, "JPEG"));
        QVERIFY(dialogs_->errors.empty());
        QCOMPARE(window_->edt2->text(), QStringLiteral("6"));
    }

    // The window is shown first so that its closing can be seen. A successful Make G-code gives
    // one message box and the same program as the core maker with depth -3.5. It also returns the
    // progress bar to 0 and hides both windows.
    void makeGcodeWritesTheProgramAndClosesBothWindows() {
        window_->show();
        load(fixture("pal4.bmp"));
        // The first Make G-code, the modes never touched, cuts at the 3D depth (the CLI's default).
        window_->btn2->click();
        QVERIFY(dialogs_->errors.empty());
        QCOMPARE(dialogs_->messages.size(), std::size_t{1});
        QCOMPARE(dialogs_->messages.back().title, QStringLiteral("Tornel"));
        QCOMPARE(dialogs_->messages.back().text, utf8("Управляющая программа\r\nуспешно сгенерирована!"));
        core::PictureFields fields;
        fields.depth = "-3.5";
        // the window's program is the CLI's
        QCOMPARE(program(), coreProgram("pal4.bmp", fields, core::makePictureProgram));
        QCOMPARE(window_->pb1->value(), 0);
        QVERIFY(!window_->isVisible());
        QVERIFY(!picture_->isVisible());
    }

    // The first run is engraving at -0.35. The second is 3D with Spiral chosen, and its program
    // with the compression box checked still equals the core's, whose fields were not told to
    // compress.
    void engravingAndSpiralFollowTheButtons() {
        load(fixture("engrave.bmp"));
        window_->rb1->click();
        window_->btn2->click();
        core::PictureFields fields;
        fields.mode = core::PictureMode::Engraving;
        fields.depth = "-0.35";
        QCOMPARE(program(), coreProgram("engrave.bmp", fields, core::makePictureProgram));
        window_->rb2->click();
        window_->rb_spiral->click();
        window_->chk1->setChecked(true);  // Spiral never compresses
        window_->btn2->click();
        fields.mode = core::PictureMode::Spiral;
        fields.depth = "-3.5";
        QCOMPARE(program(), coreProgram("engrave.bmp", fields, core::makePictureProgram));
    }

    // Make STL and the points command put their text into the main program text. Neither shows a
    // message box or closes a window. For the 5 x 3 picture the bar stops at 12 and is not reset
    // afterwards.
    void stlAndPointsLeaveTheWindowsOpen() {
        window_->show();
        load(fixture("rle8.bmp"));
        window_->edt5->setText(QStringLiteral("-3.5"));
        window_->btn3->click();
        core::PictureFields fields;
        fields.depth = "-3.5";
        QCOMPARE(program(), coreProgram("rle8.bmp", fields, core::makeReliefStl));
        QVERIFY(dialogs_->messages.empty());
        QVERIFY(window_->isVisible() && picture_->isVisible());
        // the bar keeps its last position: ten cells and two row changes of the 5 x 3 picture
        QCOMPARE(window_->pb1->value(), 5 * 2 + 2);
        // Called as a method because btn_3dpoint starts hidden, as
        // controlsStartWithTheirDesignTexts checks.
        window_->btn_3dpointClick();
        QCOMPARE(program(), coreProgram("rle8.bmp", fields, core::makeReliefPoints));
    }

    // Each row names a line edit by its object name, the text typed into it and the exact error
    // expected. The empty feed and the exponent form 1e4 are refused just as letters are.
    void aBadFieldLeavesTheProgramTextAsItWas_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("error");
        QTest::newRow("safe Z") << "edt8"
                                << "safe"
                                << "Safe Z: 'safe' is not a valid floating point value.";
        QTest::newRow("depth") << "edt5"
                               << "-1,5mm"
                               << "Max depth: '-1,5mm' is not a valid floating point value.";
        QTest::newRow("feed") << "edt6"
                              << "fast"
                              << "G1 Feedrate: 'fast' is not a valid floating point value.";
        QTest::newRow("speed in exponent form") << "edt7"
                                                << "1e4"
                                                << "Spindle speed: '1e4' is not a valid floating point value.";
        QTest::newRow("empty feed") << "edt6"
                                    << ""
                                    << "G1 Feedrate: '' is not a valid floating point value.";
    }

    void aBadFieldLeavesTheProgramTextAsItWas() {
        QFETCH(QString, field);
        QFETCH(QString, text);
        QFETCH(QString, error);
        load(fixture("pal4.bmp"));
        // findChild finds the field by the object name given in the data row.
        window_->findChild<QLineEdit*>(field)->setText(text);
        window_->btn2->click();
        QCOMPARE(dialogs_->errors.size(), std::size_t{1});
        QCOMPARE(dialogs_->errors.back().text, error);
        // The program text is still "old program" and textChanged never fired, so the main window
        // received no text at all before the error.
        QCOMPARE(program(), std::string("old program\r\n"));
        QCOMPARE(programsGiven_, 0);
        QVERIFY(dialogs_->messages.empty());
    }

    // Commas typed into depth, safe Z and the X step come out as points. The program equals the
    // core's made with "-0.2", "2.5" and "0.25", contains "G1 Z-0.2" and holds no comma anywhere.
    void decimalCommasAreWrittenWithAPoint() {
        load(fixture("engrave.bmp"));
        window_->rb1->click();
        window_->edt5->setText(QStringLiteral("-0,2"));
        window_->edt8->setText(QStringLiteral("2,5"));
        window_->edt3->setText(QStringLiteral("0,25"));
        window_->btn2->click();
        QVERIFY(dialogs_->errors.empty());
        core::PictureFields fields;
        fields.mode = core::PictureMode::Engraving;
        fields.depth = "-0.2";
        fields.safeZ = "2.5";
        fields.stepX = "0.25";
        QCOMPARE(program(), coreProgram("engrave.bmp", fields, core::makePictureProgram));
        QVERIFY(program().find("G1 Z-0.2\r\n") != std::string::npos);
        QVERIFY(program().find(',') == std::string::npos);
    }

    // photo.bmp in engraving mode enables the threshold field. Without a threshold, a warning
    // about 968 grey pixels comes before the success message, two boxes in all.
    void engravingAPhotoWarnsAndTheThresholdMakesItTwoLevel() {
        load(fixture("photo.bmp"));
        window_->rb1->click();
        QVERIFY(window_->edt_threshold->isEnabled());
        window_->btn2->click();
        QCOMPARE(dialogs_->messages.size(), std::size_t{2});
        QCOMPARE(dialogs_->messages.front().text,
                 QStringLiteral("photo.bmp: Not two-level: 968 pixels are neither black nor white; each continues the "
                                "cut or travel before it (a threshold turns the picture into black and white)"));
        QCOMPARE(dialogs_->messages.back().text, utf8("Управляющая программа\r\nуспешно сгенерирована!"));

        // With threshold 100 the run adds a single box, the success message, and the program
        // equals the core's made with the same threshold.
        window_->edt_threshold->setText(QStringLiteral("100"));
        window_->btn2->click();
        // only the success message: no grey pixel is left
        QCOMPARE(dialogs_->messages.size(), std::size_t{3});
        core::PictureFields fields;
        fields.mode = core::PictureMode::Engraving;
        fields.depth = "-0.35";
        fields.threshold = "100";
        QCOMPARE(program(), coreProgram("photo.bmp", fields, core::makePictureProgram));

        // 300 lies outside 0..255, so the click shows an error and leaves the program text
        // unchanged.
        window_->edt_threshold->setText(QStringLiteral("300"));
        const std::string before = program();
        window_->btn2->click();
        QCOMPARE(dialogs_->errors.back().text, QStringLiteral("Threshold: '300' is not a whole number from 0 to 255."));
        QCOMPARE(program(), before);

        // The 3D relief follows every grey and leaves the field alone.
        window_->rb2->click();
        QVERIFY(!window_->edt_threshold->isEnabled());
        // In 3D the threshold field is disabled and its text is ignored. The program equals the
        // core's Lines mode with no threshold.
        window_->btn2->click();
        fields.mode = core::PictureMode::Lines;
        fields.depth = "-3.5";
        fields.threshold.clear();
        QCOMPARE(program(), coreProgram("photo.bmp", fields, core::makePictureProgram));
    }

    // While the guard lives, Make G-code, Make STL and Open do nothing. The program text is not
    // changed, and no second open dialog is shown, so the queued answer stays unused.
    void commandsAreRefusedWhileOneRuns() {
        load(fixture("pal4.bmp"));
        const int given = programsGiven_;
        platform::MessagePump::CommandGuard running(*pump_);
        window_->btn2->click();
        window_->btn3->click();
        dialogs_->openAnswers.push_back(fixture("pal8.bmp"));
        window_->btn1->click();
        QCOMPARE(programsGiven_, given);
        // no second open dialog
        QCOMPARE(dialogs_->openShown.size(), std::size_t{1});
    }

    // A resize below 448 x 360 is held at that design size. At 700 x 500, Cancel keeps a 10 px
    // right margin and the bar grows past 344 px while ending left of Cancel.
    void theWindowsGrowWithoutLosingTheirControls() {
        window_->show();
        window_->resize(200, 100);
        QCOMPARE(window_->size(), QSize(448, 360));  // the design size is the smallest
        window_->resize(700, 500);
        // geometry().right() is x + width - 1, hence the + 1 to get the edge.
        QCOMPARE(window_->btn_cancel->geometry().right() + 1, 700 - 10);
        QVERIFY2(window_->pb1->geometry().right() < window_->btn_cancel->x(), "the bar stops before Cancel");
        QVERIFY(window_->pb1->width() > 344);
        // A picture larger than the screen opens a window that fits on it, showing the picture
        // scaled to the screen with its proportions.
        load(writePicture("huge.bmp", 3000, 2500, 128, "BMP"));
        const QRect screen = picture_->screen()->availableGeometry();
        QVERIFY(picture_->width() <= screen.width() && picture_->height() <= screen.height());
        QVERIFY2(screen.contains(picture_->geometry()), "the window stands on the screen");
        const QSize shown = picture_->img1->size();
        QVERIFY(shown.width() <= screen.width() && shown.height() <= screen.height());
        QVERIFY(shown.width() == screen.width() || shown.height() == screen.height());
        // Proportions are checked by cross-multiplying, height × 3000 against width × 2500. The
        // allowance of 3000 is one pixel of height in that product, leaving room for rounding.
        QVERIFY(std::abs(shown.height() * 3000 - shown.width() * 2500) <= 3000);
        // A small one opens a window of its size.
        load(writePicture("small.bmp", 300, 200, 128, "BMP"));
        // A picture that fits on the screen gets a window of exactly its own size.
        QCOMPARE(picture_->size(), QSize(300, 200));
    }

    // After Make STL, saving as relief.STL writes the ASCII STL under that exact name, adds no
    // .tap and offers the STL filter first. After Make G-code the text is a program again: the
    // filter starts with .tap and the name "relief" gets the .tap extension.
    void mainWindowSavesAnStlUnderItsOwnName() {
        ui::TForm1& main = windows_->form1;
        load(fixture("rle8.bmp"));
        window_->btn3->click();
        dialogs_->saveAnswers.push_back(folder_->path(QStringLiteral("relief.STL")));
        main.btn_save->click();
        QCOMPARE(dialogs_->saveShown.back().filter.substr(0, 17), std::string("STL (.stl)|*.stl|"));
        QVERIFY(QFileInfo::exists(folder_->path(QStringLiteral("relief.STL"))));
        QVERIFY(!QFileInfo::exists(folder_->path(QStringLiteral("relief.STL.tap"))));
        QVERIFY(folder_->read(QStringLiteral("relief.STL")).startsWith("solid ascii\r\n"));
        // A program is still offered as .tap first and gets its extension.
        window_->btn2->click();
        dialogs_->saveAnswers.push_back(folder_->path(QStringLiteral("relief")));
        main.btn_save->click();
        QCOMPARE(dialogs_->saveShown.back().filter.substr(0, 16), std::string("Mach3 CNC (.tap)"));
        QVERIFY(QFileInfo::exists(folder_->path(QStringLiteral("relief.tap"))));
    }
};

}  // namespace tornel::test

// The test class is declared in this .cpp. The moc output included after this line is what
// supplies its Q_OBJECT meta-object code.
TORNEL_WINDOW_TEST_MAIN(tornel::test::PictureWindowsTest)

#include "picture_windows_test.moc"

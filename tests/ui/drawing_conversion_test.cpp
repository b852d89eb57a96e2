// The three drawing conversions of the File menu driven as a user drives them: the open dialogs,
// the drawing in the program text, the save dialog with its proposal, Cancel at each dialog, and
// what the window looks like afterwards.
#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QtTest>
#include <memory>

#include "main_window.h"
#include "platform/message_pump.h"
#include "program_editor.h"
#include "program_windows.h"
#include "scripted_dialogs.h"
#include "window_fixture.h"
#include "window_test_main.h"

namespace tornel::test {
namespace {

// A drawing as the DXF writer makes it, put together here from the written form of each part,
// so a test compares the whole text byte for byte.
class ExpectedDrawing {
public:
    // Every expected drawing begins with this same header and then opens the ENTITIES section, so
    // line and circle add entities directly after it.
    ExpectedDrawing() {
        pairs({{"  0", "SECTION"},
               {"  2", "HEADER"},
               {"  9", "$ACADVER"},
               {"  1", "AC1009"},
               {"  9", "$EXTMIN"},
               {" 10", " 0.0"},
               {" 20", " 0.0"},
               {" 30", " 0.0"},
               {"  9", "$EXTMAX"},
               {" 10", "300.00000000"},
               {" 20", "300.00000000"},
               {" 30", " 0.0"},
               {"  0", "ENDSEC"},
               {"  0", "SECTION"},
               {"  2", "ENTITIES"}});
    }
    // Returns *this so entities can be chained. The layer is "0", and both z values are " 0.0"
    // with a leading space.
    ExpectedDrawing& line(const char* x1, const char* y1, const char* x2, const char* y2) {
        pairs({{"  0", "LINE"},
               {"  8", "0"},
               {" 10", x1},
               {" 20", y1},
               {" 30", " 0.0"},
               {" 11", x2},
               {" 21", y2},
               {" 31", " 0.0"}});
        return *this;
    }
    // Unlike line, the circle's z value is "0.0" with no leading space. The test compares bytes,
    // so this difference must match what the writer produces.
    ExpectedDrawing& circle(const char* x, const char* y, const char* r) {
        pairs({{"  0", "CIRCLE"}, {"  8", "0"}, {" 10", x}, {" 20", y}, {" 30", "0.0"}, {" 40", r}});
        return *this;
    }
    // Ends the ENTITIES section and the file. The tests compare against the closed form.
    QByteArray closed() const { return text_ + "  0\r\nENDSEC\r\n  0\r\nEOF\r\n"; }
    QByteArray open() const { return text_; }

private:
    // Each pair becomes two lines ending in CR LF: the group code first, then its value.
    void pairs(std::initializer_list<std::pair<const char*, const char*>> list) {
        for (const auto& [code, value] : list) text_ += QByteArray(code) + "\r\n" + value + "\r\n";
    }
    QByteArray text_;
};

// Pen up, an absolute move to 100,200, pen down, then an absolute move to 300,200. sprintDrawing
// expects each unit scaled by 0.0249936, so 100 becomes 2.49936 and 300 becomes 7.49808.
constexpr std::string_view kSprintPlot = "PU;\r\nPA100,200;\r\nPD;\r\nPA300,200;\r\nPU;\r\n";
// One tool, T1, with diameter 0.800 and one hole at X012345Y067890. The expected drawing places a
// circle at 12.345, 67.89 with radius 0.4, half the diameter.
constexpr std::string_view kDrillFile = "M48\r\nT1C0.800\r\n%\r\nT1\r\nX012345Y067890\r\nM30\r\n";
// Coordinates follow PU and PD without PA. With the same scale, 1000 gives 24.9936 and 3000 gives
// 74.9808. Unlike the other plot, the expected drawing has no zero-length line where the pen goes
// down.
constexpr std::string_view kCorelPlot = "PU1000 2000;\r\nPD1000 3000;\r\nPD2000 3000;\r\nPU2000 3000;\r\n";
// The filter that every save dialog of these conversions is expected to show.
constexpr char kDrawingFilter[] = "AutoCad (.dxf)|*.dxf|All Files (*.*)|*.*|";

// The first line is zero-length, at 2.49936,4.99872, where the pen goes down. The second line
// follows the PA300,200 move.
QByteArray sprintDrawing() {
    return ExpectedDrawing()
        .line("2.49936", "4.99872", "2.49936", "4.99872")
        .line("2.49936", "4.99872", "7.49808", "4.99872")
        .closed();
}

}  // namespace

class DrawingConversionTest : public QObject {
    Q_OBJECT

private:
    // Each member is created in init and released in cleanup, so every test starts with fresh
    // windows, dialogs and folder.
    std::unique_ptr<TestFolder> folder_;
    std::unique_ptr<ScriptedDialogs> dialogs_;
    std::unique_ptr<platform::MessagePump> pump_;
    std::unique_ptr<ui::ProgramWindows> program_;
    // Points into program_ and is never owned; cleanup clears it before program_ is reset.
    ui::TForm1* window_ = nullptr;  // the main window of program_

    // The editor's text as bytes, so it can be compared exactly with an ExpectedDrawing.
    QByteArray program() const { return QByteArray::fromStdString(window_->mmo_gcode->program()); }
    // True if any one of the four tool-change controls is enabled; the plot tests expect all four
    // disabled after a conversion.
    bool toolChangeControlsEnabled() const {
        return window_->chk_m->isEnabled() || window_->edt_ztc->isEnabled() || window_->edt_Zzero->isEnabled() ||
               window_->lbl6->isEnabled();
    }

private slots:
    void init() {
        folder_ = std::make_unique<TestFolder>();
        dialogs_ = std::make_unique<ScriptedDialogs>();
        pump_ = std::make_unique<platform::MessagePump>();
        program_ = std::make_unique<ui::ProgramWindows>(folder_->iniPath(), *dialogs_, *pump_);
        window_ = &program_->form1;
        window_->endProgram = [] {};
    }

    // Releases program_ before the pump and dialogs passed to its constructor, and the folder
    // last.
    void cleanup() {
        window_ = nullptr;
        program_.reset();
        pump_.reset();
        dialogs_.reset();
        folder_.reset();
    }

    // The save dialog proposes the chosen plot's file name with "-dxf.dxf" added, so board.plt
    // becomes board.plt-dxf.dxf.
    void plotBecomesADrawingSavedUnderItsProposal() {
        const QString plot = folder_->write("board.plt", kSprintPlot);
        dialogs_->openAnswers.push_back(plot);
        dialogs_->saveAnswers.push_back(folder_->path("board.plt-dxf.dxf"));
        window_->Openpltconverttodxf1->trigger();

        QCOMPARE(QByteArray::fromStdString(dialogs_->openShown.at(0).filter),
                 QByteArray("hpgl (.plt)|*.plt|All Files (*.*)|*.*|"));
        QCOMPARE(program(), sprintDrawing());
        QCOMPARE(dialogs_->saveShown.size(), std::size_t{1});
        QCOMPARE(QByteArray::fromStdString(dialogs_->saveShown[0].filter), QByteArray(kDrawingFilter));
        QCOMPARE(dialogs_->saveShown[0].fileName, QStringLiteral("board.plt-dxf.dxf"));
        // The drawing is written as it stands.
        QCOMPARE(folder_->read("board.plt-dxf.dxf"), sprintDrawing());
        QVERIFY(dialogs_->errors.empty());

        // The window has the SprintLayout look, and the plot stays the source of Make G-code.
        QCOMPARE(int(window_->flags.flag_plt), 1);
        QCOMPARE(window_->lbl1->text(), QStringLiteral("G01 Graver Feed"));
        QCOMPARE(window_->lbl3->text(), QStringLiteral("Graver depth Z(mm):"));
        QVERIFY(!toolChangeControlsEnabled());
        QCOMPARE(window_->sb1Panels[0]->text(), "File:" + plot);
        // Make G-code then works from the plot. Its first rapid move, X2.499 Y4.999, is the
        // drawing's start 2.49936, 4.99872 at three decimals.
        window_->btn_convert->click();
        QVERIFY2(program().startsWith("%\r\nG90\r\nM3 S30000\r\nG1 F1000\r\nG0 Z2\r\nG0 X2.499 Y4.999\r\n"),
                 program().constData());
    }

    // No save answer is queued: the save dialog is shown once and nothing is written. The drawing
    // still replaces the program text set before.
    void cancelAtTheSaveDialogKeepsTheDrawingInTheProgramText() {
        dialogs_->openAnswers.push_back(folder_->write("board.plt", kSprintPlot));
        window_->replaceProgram("%\r\nG90\r\n");
        window_->Openpltconverttodxf1->trigger();
        QCOMPARE(dialogs_->saveShown.size(), std::size_t{1});
        QCOMPARE(program(), sprintDrawing());
        QVERIFY(!QFile::exists(folder_->path("board.plt-dxf.dxf")));
    }

    // Cancel ends the conversion with nothing changed: no drawing of the lines held before.
    void cancelAtTheOpenDialogEndsTheConversion() {
        // A first HPGL1 run makes this plot the source. Its status text must survive the later
        // cancelled conversion.
        const QString plot = folder_->write("board.plt", kSprintPlot);
        dialogs_->openAnswers.push_back(plot);
        window_->HPGL1->trigger();
        window_->replaceProgram("%\r\nM30\r\n");
        // std::nullopt answers the open dialog as Cancel: the program text, the status panel and
        // the save dialog count are all unchanged.
        dialogs_->openAnswers.push_back(std::nullopt);
        window_->Openpltconverttodxf1->trigger();
        QCOMPARE(program(), QByteArray("%\r\nM30\r\n"));
        QVERIFY(dialogs_->saveShown.empty());
        QCOMPARE(window_->sb1Panels[0]->text(), "File:" + plot);
    }

    // Two open dialogs come in order: the plot, then the drill file. The drawing holds the plot's
    // lines and then the drill's circle, under one header.
    void plotAndDrillFileBecomeOneDrawing() {
        const QString plot = folder_->write("board.plt", kSprintPlot);
        const QString drill = folder_->write("board.drl", kDrillFile);
        dialogs_->openAnswers = {plot, drill};
        dialogs_->saveAnswers.push_back(folder_->path("board.drl-dxf.dxf"));
        window_->OpenHPGLOpendrlconverttodxf1->trigger();

        QCOMPARE(dialogs_->openShown.size(), std::size_t{2});
        QCOMPARE(QByteArray::fromStdString(dialogs_->openShown[1].filter),
                 QByteArray("Excellon (.drl)|*.drl|All Files (*.*)|*.*|"));
        const QByteArray expected = ExpectedDrawing()
                                        .line("2.49936", "4.99872", "2.49936", "4.99872")
                                        .line("2.49936", "4.99872", "7.49808", "4.99872")
                                        .circle("12.345", "67.89", "0.4")
                                        .closed();
        QCOMPARE(program(), expected);
        // The status panel names both files, joined by "+".
        QCOMPARE(window_->sb1Panels[0]->text(), "File:" + plot + "+File:" + drill);
        // The proposal names the file chosen last.
        QCOMPARE(dialogs_->saveShown.at(0).fileName, QStringLiteral("board.drl-dxf.dxf"));
        QCOMPARE(folder_->read("board.drl-dxf.dxf"), expected);
        QCOMPARE(int(window_->flags.flag_plt), 1);
        QCOMPARE(window_->mmo2.size(), std::size_t{6});
    }

    // Cancel at the drill file's dialog ends the conversion too: the plot chosen before it does
    // not become the source, and the drill file of an earlier run is not drawn again.
    void cancelAtTheDrillDialogChangesNothing() {
        // The first run succeeds with both files and shows the only save dialog of this test. The
        // second run cancels at the drill dialog, after its plot was chosen.
        const QString drill = folder_->write("board.drl", kDrillFile);
        dialogs_->openAnswers = {folder_->write("board.plt", kSprintPlot), drill};
        window_->OpenHPGLOpendrlconverttodxf1->trigger();
        QVERIFY(program().contains("CIRCLE"));
        const QString status = window_->sb1Panels[0]->text();
        window_->replaceProgram("kept\r\n");
        dialogs_->openAnswers = {folder_->write("other.plt", "PU;\r\nPA1,1;\r\n"), std::nullopt};
        window_->OpenHPGLOpendrlconverttodxf1->trigger();
        QCOMPARE(program(), QByteArray("kept\r\n"));
        QCOMPARE(window_->mmo1.size(), std::size_t{5});
        QCOMPARE(window_->sb1Panels[0]->text(), status);
        // The open dialog still holds the first run's drill file name, which the second run did
        // not replace.
        QCOMPARE(window_->dlgOpen.fileName, drill);
        QCOMPARE(dialogs_->saveShown.size(), std::size_t{1});
    }

    // The save dialog is answered with Cancel, so the drawing stays only in the program text.
    void corelPlotBecomesADrawingAndKeepsTheCaptions() {
        const QString plot = folder_->write("logo.plt", kCorelPlot);
        dialogs_->openAnswers.push_back(plot);
        dialogs_->saveAnswers.push_back(std::nullopt);
        const QString feedCaption = window_->lbl1->text();
        window_->CorelDxf->trigger();

        QCOMPARE(QByteArray::fromStdString(dialogs_->openShown.at(0).filter),
                 QByteArray("Corel hpgl (.plt)|*.plt|All Files (*.*)|*.*|"));
        QCOMPARE(program(), ExpectedDrawing()
                                .line("24.9936", "49.9872", "24.9936", "74.9808")
                                .line("24.9936", "74.9808", "49.9872", "74.9808")
                                .closed());
        // The drawing is offered like the others.
        QCOMPARE(dialogs_->saveShown.size(), std::size_t{1});
        QCOMPARE(dialogs_->saveShown[0].fileName, QStringLiteral("logo.plt-dxf.dxf"));
        QCOMPARE(int(window_->flags.flag_corel_dxf), 1);
        QCOMPARE(int(window_->flags.flag_plt), 0);
        // The feed caption is compared with its value before the conversion, since this conversion
        // leaves the captions as they were.
        QCOMPARE(window_->lbl1->text(), feedCaption);
        QVERIFY(!toolChangeControlsEnabled());
        QCOMPARE(window_->sb1Panels[0]->text(), "File:" + plot);

        // Make G-code has nothing to make from a CorelDraw drawing: the drawing stays.
        window_->btn_convert->click();
        // The program text still starts with the drawing's header, so Make G-code did not replace
        // it.
        QVERIFY(program().startsWith("  0\r\nSECTION\r\n"));
    }

    // A conversion that fails leaves the program text as it was: half a drawing without its end
    // must not stand there ready to be saved.
    void aBadNumberLeavesTheProgramTextAndOffersNoSave() {
        // The PA command with four numbers ends in an error that names the value it could not
        // read. No save dialog is shown, and the text set before stays.
        window_->replaceProgram("%\r\nM30\r\n");
        dialogs_->openAnswers.push_back(folder_->write("bad.plt", "PU;\r\nPD;\r\nPA1,2,3,4;\r\n"));
        window_->Openpltconverttodxf1->trigger();
        QCOMPARE(dialogs_->errors.size(), std::size_t{1});
        QCOMPARE(dialogs_->errors[0].text, QStringLiteral("'1,2,3' is not a valid floating point value."));
        QVERIFY(dialogs_->saveShown.empty());
        QCOMPARE(program(), QByteArray("%\r\nM30\r\n"));
        // The progress bar stands at 0 after the failed conversion.
        QCOMPARE(window_->pb->value(), 0);
    }

    void aFileThatIsNoTextEndsTheCommandBeforeAnyDrawing() {
        window_->replaceProgram("kept");
        // The explicit length of 10 keeps the embedded NUL bytes, which would otherwise end the
        // string at the first one.
        dialogs_->openAnswers.push_back(folder_->write("picture.plt", std::string_view("\x89PNG\r\n\x1a\n\0\0", 10)));
        window_->Openpltconverttodxf1->trigger();
        QCOMPARE(dialogs_->errors.size(), std::size_t{1});
        QVERIFY2(dialogs_->errors[0].text.contains(QStringLiteral("is not a text file")),
                 qPrintable(dialogs_->errors[0].text));
        // Read through text() as well as program(): the editor still shows exactly "kept".
        QCOMPARE(window_->mmo_gcode->text(), QStringLiteral("kept"));
        QVERIFY(dialogs_->saveShown.empty());
    }
};

}  // namespace tornel::test

TORNEL_WINDOW_TEST_MAIN(tornel::test::DrawingConversionTest)

#include "drawing_conversion_test.moc"

// The plot of any program and the choices a DXF drawing leaves to the user, driven as a user
// drives them: the HPGL items of the File menu, Make G-code on such a plot, the layers a drawing
// offers and the unit of a drawing whose header names none.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStatusBar>
#include <QtTest>
#include <memory>

#include "main_window_case.h"
#include "program_editor.h"
#include "window_test_main.h"

namespace tornel::test {
namespace {

// As a plotter driver writes it: pens chosen, point lists after PD, a label.
constexpr std::string_view kDriverPlot =
    "IN;SP1;PU0,0;\r\nPD400,0,400,400;\r\nPU800,0;PD1200,0;SP2;\r\nLBHOLE\x03;PU;SP0;\r\n";

// A line from (0, 0) to (5, 0) in a drawing without a header: its unit is the user's to choose.
constexpr std::string_view kDrawingWithoutHeader =
    "  0\r\nSECTION\r\n  2\r\nENTITIES\r\n  0\r\nLINE\r\n 10\r\n0\r\n 20\r\n0\r\n 11\r\n5\r\n 21\r\n0\r\n"
    "  0\r\nENDSEC\r\n  0\r\nEOF\r\n";

// The same line after a header that names millimetres, or says only "imperial".
std::string drawingWithHeader(std::string_view variable, std::string_view value) {
    return "  0\r\nSECTION\r\n  2\r\nHEADER\r\n  9\r\n" + std::string(variable) + "\r\n 70\r\n" + std::string(value) +
           "\r\n  0\r\nENDSEC\r\n" + std::string(kDrawingWithoutHeader);
}

QString fixture(const char* name) { return QStringLiteral(TORNEL_TEST_DATA "/") + QString::fromLatin1(name); }

QStringList itemTexts(const QListWidget& list) {
    QStringList texts;
    for (int i = 0; i < list.count(); ++i) texts << list.item(i)->text();
    return texts;
}

}  // namespace

class PlotAndDrawingChoicesTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<MainWindowCase> case_;

    ui::TForm1& window() { return *case_->window; }

    void open(QAction* item, const QString& path) {
        case_->dialogs.openAnswers.push_back(path);
        item->trigger();
    }
    void openDrawing(const QString& path) { open(window().AutoCad20001, path); }

    // Leaves only the named layers checked.
    void checkOnly(const QStringList& layers) {
        QListWidget& list = *window().lst_dxfLayers;
        for (int i = 0; i < list.count(); ++i)
            list.item(i)->setCheckState(layers.contains(list.item(i)->text()) ? Qt::Checked : Qt::Unchecked);
    }

    QString messages() const {
        QStringList texts;
        for (const auto& box : case_->dialogs.messages) texts << box.text;
        return texts.join(QLatin1Char('\n'));
    }

private slots:
    void init() { case_ = std::make_unique<MainWindowCase>(); }
    void cleanup() { case_.reset(); }

    void hpglItemOpensAPlotOfAnyProgram() {
        // Start from a drill file, so every flag, caption and state must change.
        case_->openDrillFile(case_->folder.write("main.drl", kExampleDrillFile));
        const QString plot = case_->folder.write("board.hpgl", kDriverPlot);
        open(window().HpglPlot1, plot);
        QCOMPARE(withoutMnemonic(window().HpglPlot1->text()), QStringLiteral("Open HPGL plot (.plt, .hpgl, .hp)"));
        QCOMPARE(QByteArray::fromStdString(case_->dialogs.openShown.back().filter),
                 QByteArray("HPGL plot (.plt, .hpgl, .hp)|*.plt;*.hpgl;*.hp|All Files (*.*)|*.*|"));
        const ui::SourceKindFlags& f = window().flags;
        QCOMPARE(int(f.flag_hpgl), 1);
        QCOMPARE(int(f.flag_drl + f.flag_plt + f.flag_corel + f.flag_dxf + f.flag_rou + f.flag_corel_dxf), 0);
        QCOMPARE(ui::generatorKind(f), ui::SourceKind::HpglPlot);
        QCOMPARE(window().lbl1->text(), QStringLiteral("G01 Graver Feed"));
        QCOMPARE(window().lbl3->text(), QStringLiteral("Graver depth Z(mm):"));
        QVERIFY(!window().edt_ztc->isEnabled() && !window().chk_m->isEnabled());
        QCOMPARE(window().sb1Panels[0]->text(), "File:" + plot);

        // Cancel at the next open leaves the plot the source.
        case_->dialogs.openAnswers.push_back(std::nullopt);
        window().HpglPlot1->trigger();
        QCOMPARE(int(window().flags.flag_hpgl), 1);
        QCOMPARE(window().sb1Panels[0]->text(), "File:" + plot);
    }

    // The engraving program with the window's feed, heights and depth; what the plot holds that
    // is not milled reaches the user once, after the program is shown; the program is safe.
    void makeGcodeEngravesThePlot() {
        open(window().HpglPlot1, case_->folder.write("board.hpgl", kDriverPlot));
        window().edt_feed->setText(QStringLiteral("450"));
        window().edt_Zup->setText(QStringLiteral("3"));
        window().edt_Zdown->setText(QStringLiteral("-0,3"));
        window().btn_convert->click();
        QVERIFY(case_->dialogs.errors.empty());
        QCOMPARE(case_->program(), QByteArray("%\r\nG90\r\nM3 S30000\r\nG1 F450\r\nG0 Z3\r\nG0 X0 Y0\r\nG1 Z-0.3\r\n"
                                              "G1 X10 Y0\r\nG1 X10 Y10\r\nG0 Z3\r\nG0 X20 Y0\r\nG1 Z-0.3\r\n"
                                              "G1 X30 Y0\r\nG0 Z3\r\nM5\r\nM30\r\n"));
        QCOMPARE(case_->safetyFault(), std::string());
        QCOMPARE(messages(), QStringLiteral("board.hpgl: Several pens, all milled with the one tool: SP1, SP2\n"
                                            "board.hpgl: Labels not milled: 1 LB"));
        // The save proposal goes by the plot's name, as for the other sources.
        case_->dialogs.saveAnswers.push_back(std::nullopt);
        window().btn_save->click();
        QCOMPARE(case_->dialogs.saveShown.back().fileName, QStringLiteral("board.hpgl_gcode"));
    }

    void aNumberThatCannotBeReadShowsTheErrorAndKeepsTheProgram() {
        open(window().HpglPlot1, fixture("cli/hpgl_bad_number.hpgl"));
        window().replaceProgram("kept");
        window().btn_convert->click();
        QCOMPARE(case_->dialogs.errors.size(), std::size_t{1});
        QVERIFY2(case_->dialogs.errors[0].text.contains(QStringLiteral("is not a valid floating point value")),
                 qPrintable(case_->dialogs.errors[0].text));
        QCOMPARE(case_->program(), QByteArray("kept"));
    }

    // The drawing is the one the command line writes for the same plot.
    void conversionItemWritesTheDrawingOfThePlot() {
        QFile expected(QStringLiteral(TORNEL_TEST_DATA "/../cli/expected/hpgl_drawing_example.dxf"));
        QVERIFY(expected.open(QIODevice::ReadOnly));
        const QString plot = case_->folder.write("example.hpgl", [] {
            QFile source(fixture("cli/hpgl_drawing_example.hpgl"));
            return source.open(QIODevice::ReadOnly) ? source.readAll().toStdString() : std::string();
        }());
        case_->dialogs.saveAnswers.push_back(case_->folder.path("example.hpgl-dxf.dxf"));
        open(window().HpglPlotDxf1, plot);
        QCOMPARE(QByteArray::fromStdString(case_->dialogs.openShown.back().filter),
                 QByteArray("HPGL plot (.plt, .hpgl, .hp)|*.plt;*.hpgl;*.hp|All Files (*.*)|*.*|"));
        QCOMPARE(case_->dialogs.saveShown.at(0).fileName, QStringLiteral("example.hpgl-dxf.dxf"));
        QCOMPARE(case_->folder.read("example.hpgl-dxf.dxf"), expected.readAll());
        QVERIFY(case_->dialogs.errors.empty());
        // The plot stays the source: Make G-code then engraves it.
        QCOMPARE(int(window().flags.flag_hpgl), 1);
        window().btn_convert->click();
        QVERIFY(case_->program().contains("G3 X50 Y60 R10"));
        QCOMPARE(case_->safetyFault(), std::string());
    }

    // A drawing with layers of its own offers them all checked; only the checked ones are milled.
    void theLayerListChoosesTheLayersToMill() {
        openDrawing(fixture("dxf/layers_r2000.dxf"));
        QListWidget& list = *window().lst_dxfLayers;
        QVERIFY(list.isEnabled());
        QCOMPARE(itemTexts(list), (QStringList{"0", "Defpoints", "OUTLINE", "HOLES", "ENGRAVE"}));
        for (int i = 0; i < list.count(); ++i) QCOMPARE(list.item(i)->checkState(), Qt::Checked);

        // All checked: every layer, with no word about layers.
        window().btn_convert->click();
        const QByteArray everything = case_->program();
        QVERIFY(everything.contains("G1 X40 Y30") && everything.contains("G2 X6.5 Y5 R1.5"));
        QVERIFY2(!messages().contains(QStringLiteral("layers not chosen")), qPrintable(messages()));

        checkOnly({"OUTLINE"});
        case_->dialogs.messages.clear();
        window().btn_convert->click();
        QVERIFY(case_->program().contains("G1 X40 Y30"));
        QVERIFY(!case_->program().contains("G2 X6.5 Y5 R1.5"));
        QVERIFY(!case_->program().contains("G1 X60 Y0"));
        QVERIFY2(messages().contains(QStringLiteral("Not milled: 4 entities on layers not chosen")),
                 qPrintable(messages()));
        QCOMPARE(case_->safetyFault(), std::string());

        // None checked would be every layer to the reader: refused instead.
        checkOnly({});
        window().replaceProgram("kept");
        window().btn_convert->click();
        QCOMPARE(case_->dialogs.errors.size(), std::size_t{1});
        QCOMPARE(case_->dialogs.errors[0].text.contains(QStringLiteral("no layer is checked")), true);
        QCOMPARE(case_->program(), QByteArray("kept"));
    }

    // One layer leaves nothing to choose, and another kind of source takes the list away.
    void theListFollowsTheSource() {
        openDrawing(fixture("dxf/layers_r2000.dxf"));
        QCOMPARE(window().lst_dxfLayers->count(), 5);
        openDrawing(case_->folder.write("line.dxf", kDrawingWithoutHeader));
        QCOMPARE(window().lst_dxfLayers->count(), 0);
        QVERIFY(!window().lst_dxfLayers->isEnabled());
        openDrawing(fixture("dxf/layers_r2000.dxf"));
        open(window().HpglPlot1, case_->folder.write("board.hpgl", kDriverPlot));
        QCOMPARE(window().lst_dxfLayers->count(), 0);
        QVERIFY(!window().lst_dxfLayers->isEnabled());
        QVERIFY(!window().cmb_dxfUnit->isEnabled());
    }

    void theUnitChoiceCountsWhereTheHeaderNamesNone_data() {
        QTest::addColumn<QByteArray>("drawing");
        QTest::addColumn<int>("unit");  // index of cmb_dxfUnit
        QTest::addColumn<bool>("offered");
        QTest::addColumn<QByteArray>("cut");
        QTest::addColumn<QString>("message");
        const QByteArray noHeader(kDrawingWithoutHeader.data(), kDrawingWithoutHeader.size());
        QTest::newRow("no header, mm as always") << noHeader << 0 << true << QByteArray("G1 X5 Y0") << QString();
        QTest::newRow("no header, inch") << noHeader << 1 << true << QByteArray("G1 X127 Y0")
                                         << "line.dxf: The drawing names no unit: read in inches as chosen";
        QTest::newRow("no unit code, cm")
            << QByteArray::fromStdString(drawingWithHeader("$INSUNITS", "0")) << 2 << true << QByteArray("G1 X50 Y0")
            << "line.dxf: The drawing names no unit: read in centimetres as chosen";
        QTest::newRow("only imperial, inch")
            << QByteArray::fromStdString(drawingWithHeader("$MEASUREMENT", "0")) << 1 << true
            << QByteArray("G1 X127 Y0") << "line.dxf: The drawing names no unit: read in inches as chosen";
        QTest::newRow("only imperial, mm")
            << QByteArray::fromStdString(drawingWithHeader("$MEASUREMENT", "0")) << 0 << true << QByteArray("G1 X5 Y0")
            << "line.dxf: The drawing names no unit and its header says imperial "
               "($MEASUREMENT 0): milled as written, its numbers may be inches";
        QTest::newRow("millimetres named, the file wins")
            << QByteArray::fromStdString(drawingWithHeader("$INSUNITS", "4")) << 1 << false << QByteArray("G1 X5 Y0")
            << QString();
    }

    void theUnitChoiceCountsWhereTheHeaderNamesNone() {
        QFETCH(QByteArray, drawing);
        QFETCH(int, unit);
        QFETCH(bool, offered);
        QFETCH(QByteArray, cut);
        QFETCH(QString, message);
        openDrawing(case_->folder.write("line.dxf", drawing.toStdString()));
        QCOMPARE(window().cmb_dxfUnit->isEnabled(), offered);
        window().cmb_dxfUnit->setCurrentIndex(unit);
        window().btn_convert->click();
        QVERIFY2(case_->program().contains(cut + "\r\n"), case_->program().constData());
        QCOMPARE(messages(), message);
        QCOMPARE(case_->safetyFault(), std::string());
    }

    // The tool diameter under the board contour box, open only while the box is checked: blank
    // leaves the outline to the controller ("G42 D1"), a diameter offsets it in the program as
    // the command line does, a diameter that is no number is refused before anything is made, and
    // the text comes back at the next start.
    void theToolDiameterOffsetsTheBoardOutlineInTheProgram() {
        QVERIFY(!window().edt_toolDiameter->isEnabled());
        window().chk_g42->setChecked(true);
        QVERIFY(window().edt_toolDiameter->isEnabled() && window().lbl_toolDiameter->isEnabled());
        open(window().HPGL1, fixture("plot/board_outline.plt"));
        window().btn_convert->click();
        QVERIFY2(case_->program().contains("\r\nG42 D1\r\n"), case_->program().constData());

        window().edt_toolDiameter->setText(QStringLiteral("2"));
        window().btn_convert->click();
        QVERIFY(case_->dialogs.errors.empty());
        QFile golden(QStringLiteral(TORNEL_TEST_DATA "/../cli/expected/sprint_outline_offset.tap"));
        QVERIFY(golden.open(QIODevice::ReadOnly));
        QCOMPARE(case_->program(), golden.readAll());
        QCOMPARE(case_->safetyFault(), std::string());

        window().edt_toolDiameter->setText(QStringLiteral("2 mm"));
        window().replaceProgram("kept");
        window().btn_convert->click();
        QCOMPARE(case_->dialogs.errors.size(), std::size_t{1});
        QCOMPARE(case_->dialogs.errors[0].text,
                 QStringLiteral("Tool diameter: '2 mm' is not a valid floating point value."));
        QCOMPARE(case_->program(), QByteArray("kept"));

        window().chk_g42->setChecked(false);
        QVERIFY(!window().edt_toolDiameter->isEnabled());
        window().edt_toolDiameter->setText(QStringLiteral("3,175"));
        window().WriteParams();
        QVERIFY(case_->folder.read("prog.ini").contains("[Outline]\r\nToolDiameter=3,175\r\n"));
        ui::ProgramWindows next(case_->folder.iniPath(), case_->dialogs, case_->pump);
        QCOMPARE(next.form1.edt_toolDiameter->text(), QStringLiteral("3,175"));
        next.form1.endProgram = [] {};
    }

    // The choice is the user's for every such drawing: it stays in prog.ini for the next start.
    void theUnitChoiceComesBackAtTheNextStart() {
        window().cmb_dxfUnit->setCurrentIndex(2);
        window().WriteParams();
        QVERIFY(case_->folder.read("prog.ini").contains("[Drawing]\r\nUnitWhenUnnamed=cm\r\n"));
        ui::ProgramWindows next(case_->folder.iniPath(), case_->dialogs, case_->pump);
        QCOMPARE(next.form1.cmb_dxfUnit->currentText(), QStringLiteral("cm"));
        next.form1.endProgram = [] {};
    }
};

}  // namespace tornel::test

TORNEL_WINDOW_TEST_MAIN(tornel::test::PlotAndDrawingChoicesTest)
#include "plot_and_drawing_choices_test.moc"

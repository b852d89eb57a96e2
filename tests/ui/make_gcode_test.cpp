// Make G-code before it makes anything: the typed fields the program is to hold are checked, and
// what the reader can tell from the file comes before the questions the program asks.
#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>
#include <memory>

#include "main_window_case.h"
#include "program_editor.h"
#include "window_test_main.h"

namespace tornel::test {
namespace {

// A plot with one pen-down stroke from (100,200) to (300,200); the "plot" and "corel" sources both
// open this same text, each through its own menu action.
constexpr std::string_view kPlot = "IN;PU;\r\nPA100,200;\r\nPD;\r\nPA300,200;\r\nPU;\r\n";
// A minimal drawing whose ENTITIES section holds a single LINE; it is used for the "dxf" source
// kind.
constexpr std::string_view kDrawing =
    "  0\r\nSECTION\r\n  2\r\nENTITIES\r\n  0\r\nLINE\r\n 10\r\n0\r\n 20\r\n0\r\n 11\r\n5\r\n 21\r\n0\r\n"
    "  0\r\nENDSEC\r\n  0\r\nEOF\r\n";

// This drill file declares inch units, which is what makes the conversion raise the warning that
// warningsComeBeforeTheQuestions expects.
QString inchDrillFile() { return QStringLiteral(TORNEL_TEST_DATA "/drill/cad_inch.drl"); }

}  // namespace

class MakeGcodeTest : public QObject {
    Q_OBJECT

private:
    // Built fresh by init and destroyed by cleanup, so the queued dialog answers, the recorded
    // dialogs and the written files never carry over between test functions or data rows.
    std::unique_ptr<MainWindowCase> case_;

    // Opens a source of the given kind: "drill", "plot", "corel" or "dxf".
    void openSource(const QString& kind) {
        ui::TForm1& window = *case_->window;
        // Drill files go through the case's own opener. The other kinds queue the file path as the
        // answer to the next open dialog, and then trigger the menu action that takes that answer.
        if (kind == QLatin1String("drill")) {
            case_->openDrillFile(case_->folder.write("board.drl", kExampleDrillFile));
            return;
        }
        const bool drawing = kind == QLatin1String("dxf");
        case_->dialogs.openAnswers.push_back(
            case_->folder.write(drawing ? "board.dxf" : "board.plt", drawing ? kDrawing : kPlot));
        // "plot" and "corel" read the same file through different actions, and every other kind
        // falls through to the AutoCad action.
        QAction* item = kind == QLatin1String("plot")    ? window.HPGL1
                        : kind == QLatin1String("corel") ? window.CorelDrawHPGLplt1
                                                         : window.AutoCad20001;
        item->trigger();
    }

    // Finds the field by object name and returns null when no child has that name, so a misspelt
    // name in a data row fails at the first use of the pointer.
    QLineEdit* field(const QString& name) const { return case_->window->findChild<QLineEdit*>(name); }

private slots:
    void init() { case_ = std::make_unique<MainWindowCase>(); }
    void cleanup() { case_.reset(); }

    // Each row gives the source kind, the object name of the field to spoil, the typed text and
    // the exact message. An empty entry, a unit suffix, a trailing semicolon and exponent notation
    // are all refused.
    void aFieldThatIsNoNumberIsRefusedBeforeAnything_data() {
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("error");
        QTest::newRow("drill safe Z") << "drill"
                                      << "edt_Zup"
                                      << "abc"
                                      << "Safe Z: 'abc' is not a valid floating point value.";
        QTest::newRow("drill depth empty") << "drill"
                                           << "edt_Zdown"
                                           << ""
                                           << "Depth: '' is not a valid floating point value.";
        QTest::newRow("drill start height") << "drill"
                                            << "edt_Zzero"
                                            << "0.05 mm"
                                            << "Start drill height: '0.05 mm' is not a valid floating point value.";
        QTest::newRow("drill tool change") << "drill"
                                           << "edt_ztc"
                                           << "up"
                                           << "Tool change height: 'up' is not a valid floating point value.";
        QTest::newRow("plot feed") << "plot"
                                   << "edt_feed"
                                   << "fast"
                                   << "Feed: 'fast' is not a valid floating point value.";
        QTest::newRow("corel safe Z") << "corel"
                                      << "edt_Zup"
                                      << "2;"
                                      << "Safe Z: '2;' is not a valid floating point value.";
        QTest::newRow("drawing depth") << "dxf"
                                       << "edt_Zdown"
                                       << "-1e-1"
                                       << "Depth: '-1e-1' is not a valid floating point value.";
    }

    void aFieldThatIsNoNumberIsRefusedBeforeAnything() {
        QFETCH(QString, source);
        QFETCH(QString, field);
        QFETCH(QString, typed);
        QFETCH(QString, error);
        openSource(source);
        // A known program is put in place first, so the test can show that a refused conversion
        // leaves it untouched.
        case_->window->replaceProgram("G90\r\nM30\r\n");
        this->field(field)->setText(typed);
        case_->window->btn_convert->click();
        // The first recorded entry predates the click and is skipped. After it exactly one error
        // must appear, so no prompt or confirmation may come before the refusal.
        QCOMPARE(case_->dialogs.shownInOrder.mid(1), QStringList{QStringLiteral("error: ") + error});
        QCOMPARE(case_->dialogs.errors.at(0).title, QStringLiteral("Tornel"));
        // Both the program and the typed text are kept, so the user can correct the field and try
        // again.
        QCOMPARE(case_->program(), QByteArray("G90\r\nM30\r\n"));
        QCOMPARE(this->field(field)->text(), typed);
    }

    // A field the chosen command does not write is not its business.
    void onlyTheFieldsTheCommandWritesAreChecked() {
        // With the spindle option off, drill conversion writes no feed and neither spindle height,
        // so junk in these three fields raises no error.
        openSource(QStringLiteral("drill"));
        field(QStringLiteral("edt_feed"))->setText(QStringLiteral("fast"));
        field(QStringLiteral("edt_dzup"))->setText(QStringLiteral("x"));
        field(QStringLiteral("edt_m5zup"))->setText(QStringLiteral("y"));
        case_->window->btn_convert->click();
        QVERIFY(case_->dialogs.errors.empty());
        QVERIFY(case_->program().startsWith("%\r\nG90\r\nM3 S30000\r\n"));
        QVERIFY(!case_->program().contains("fast"));
        QCOMPARE(case_->safetyFault(), std::string());

        // Switching the spindle at every hole writes the two spindle heights: now they count.
        case_->window->chk_spind->setChecked(true);
        // Now both spindle heights hold junk, but only one error appears, the one for the field
        // named "M3 Z" in the message; the second bad height adds no second error.
        case_->window->btn_convert->click();
        QCOMPARE(case_->dialogs.errors.size(), std::size_t{1});
        QCOMPARE(case_->dialogs.errors[0].text, QStringLiteral("M3 Z: 'x' is not a valid floating point value."));

        // Errors still holds the earlier drill error, so a size of 1 shows the plot conversion
        // added none. This holds even though the start height and the tool change height are bad,
        // because the plot command does not write them.
        openSource(QStringLiteral("plot"));
        field(QStringLiteral("edt_feed"))->setText(QStringLiteral("1000"));
        field(QStringLiteral("edt_Zzero"))->setText(QStringLiteral("x"));
        field(QStringLiteral("edt_ztc"))->setText(QStringLiteral("up"));
        case_->window->btn_convert->click();
        QCOMPARE(case_->dialogs.errors.size(), std::size_t{1});
        // The feed is valid now, and it reaches the program as the F word of G1.
        QVERIFY(case_->program().contains("G1 F1000"));
        QCOMPARE(case_->safetyFault(), std::string());
    }

    // "-0,1" as a Russian keyboard types it goes into the program as "-0.1"; the field keeps it.
    void aDecimalCommaIsWrittenAsAPoint() {
        openSource(QStringLiteral("plot"));
        // A comma is accepted as the decimal separator when the field is read, and the program is
        // written with points: "2,5" becomes Z2.5 and "-0,1" becomes Z-0.1.
        field(QStringLiteral("edt_Zup"))->setText(QStringLiteral("2,5"));
        field(QStringLiteral("edt_Zdown"))->setText(QStringLiteral("-0,1"));
        case_->window->btn_convert->click();
        QVERIFY(case_->dialogs.errors.empty());
        QVERIFY2(case_->program().contains("G0 Z2.5\r\n") && case_->program().contains("G1 Z-0.1\r\n"),
                 case_->program().constData());
        // No comma anywhere in the program means no field value was copied into the output as
        // typed.
        QVERIFY(!case_->program().contains(','));
        QCOMPARE(case_->safetyFault(), std::string());
        QCOMPARE(field(QStringLiteral("edt_Zdown"))->text(), QStringLiteral("-0,1"));
    }

    // The drill file declares inch units: the user learns it before the first prompt and may
    // stop there.
    void warningsComeBeforeTheQuestions() {
        // The program is replaced first so that declining the warning can be seen to leave it as
        // it was.
        case_->openDrillFile(inchDrillFile());
        case_->window->replaceProgram("G90\r\nM30\r\n");
        case_->window->btn_convert->click();
        const QString warning = QStringLiteral(
            "cad_inch.drl: The drill file declares inch units (line 3: INCH,TZ); its coordinates were read as "
            "thousandths of a millimetre; choose the drill format 'from the file' to read it as declared");
        // The warning and the go-on question form a single confirmation. With no answer queued, it
        // is declined here, and nothing is generated.
        QCOMPARE(case_->dialogs.shownInOrder.mid(1), QStringList{QStringLiteral("confirm: ") + warning +
                                                                 QStringLiteral("\n\nGo on and make the program?")});
        QCOMPARE(case_->program(), QByteArray("G90\r\nM30\r\n"));

        // The record is cleared so that index 0 is the first dialog of this click.
        case_->dialogs.shownInOrder.clear();
        case_->dialogs.confirmAnswers.push_back(true);
        case_->window->btn_convert->click();
        const QStringList shown = case_->dialogs.shownInOrder;
        // More than two entries means the confirmation plus at least two prompts; the joined list
        // shows the whole sequence if the check fails.
        QVERIFY2(shown.size() > 2, qPrintable(shown.join(QLatin1Char('|'))));
        QVERIFY(shown[0].startsWith(QStringLiteral("confirm: ") + warning));
        // Every dialog after the confirmation is a prompt, so warnings appear only before the
        // questions, never among them.
        for (const QString& later : shown.mid(1))
            QVERIFY2(later.startsWith(QStringLiteral("prompt: ")), qPrintable(later));
        QVERIFY(case_->program().startsWith("%\r\nG90\r\nM3 S30000\r\n"));
        QCOMPARE(case_->safetyFault(), std::string());
    }

    void aFileWithoutWarningsGoesStraightToTheQuestions() {
        case_->openDrillFile(case_->folder.write("board.drl", kExampleDrillFile));
        case_->dialogs.shownInOrder.clear();
        case_->window->btn_convert->click();
        // A file without warnings produces exactly five prompts and no confirmation, and the
        // result matches the reference program for the example drill file.
        QCOMPARE(case_->dialogs.shownInOrder.size(), qsizetype{5});
        for (const QString& shown : case_->dialogs.shownInOrder)
            QVERIFY2(shown.startsWith(QStringLiteral("prompt: ")), qPrintable(shown));
        QCOMPARE(case_->program(), exampleDrillProgram());
    }
};

}  // namespace tornel::test

// Expands to the program entry point that runs this test class.
TORNEL_WINDOW_TEST_MAIN(tornel::test::MakeGcodeTest)

#include "make_gcode_test.moc"

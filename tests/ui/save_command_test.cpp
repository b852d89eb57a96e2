// Saving never replaces a file without asking, and asks about the name the file really gets;
// the file type chosen in the dialog gives that name its extension.
#include <QAction>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QtTest>
#include <memory>

#include "main_window_case.h"
#include "program_editor.h"
#include "window_test_main.h"

namespace tornel::test {
namespace {

// A relief's STL text with no facets; as the program text, it makes the save dialog list the STL
// types first.
constexpr char kSurface[] = "solid ascii\r\nendsolid\r\n";

// The text of the replace question: the path in native separators, then the question on its own
// line.
QString replaceQuestion(const QString& path) {
    return QDir::toNativeSeparators(path) + QStringLiteral("\nThis file already exists. Replace it?");
}

}  // namespace

class SaveCommandTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<MainWindowCase> case_;

    // Hidden files are listed too, so a temporary or stray file left by a save makes the
    // comparisons fail.
    QStringList savedFiles() const {
        return QDir(case_->folder.path(QString())).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    }

private slots:
    // A new case for every test function, so the dialog queues and records start empty.
    void init() { case_ = std::make_unique<MainWindowCase>(); }
    void cleanup() { case_.reset(); }

    // The proposal main.drl_gcode becomes main.drl_gcode.tap after the dialog: the question
    // names that file, and No shows the dialog again.
    void replacingAFileIsAskedOnTheFinalName() {
        // Converting first puts the drilling program into the program text, which the saves below
        // write.
        case_->openDrillFile(case_->folder.write("main.drl", kExampleDrillFile));
        case_->window->btn_convert->click();
        const QString existing = case_->folder.write("main.drl_gcode.tap", "old program\r\n");

        // The first answer becomes the existing main.drl_gcode.tap. confirmAnswers is empty, so
        // the question gets No, and nullopt cancels the dialog when it is shown again.
        case_->dialogs.saveAnswers = {case_->folder.path("main.drl_gcode"), std::nullopt};
        case_->window->btn_save->click();
        QCOMPARE(case_->dialogs.confirmations.size(), std::size_t{1});
        QCOMPARE(case_->dialogs.confirmations[0].title, QStringLiteral("Confirm"));
        QCOMPARE(case_->dialogs.confirmations[0].text, replaceQuestion(existing));
        // Shown once for the first answer and again after No, the second time with the name as
        // typed, without .tap.
        QCOMPARE(case_->dialogs.saveShown.size(), std::size_t{2});
        QCOMPARE(case_->dialogs.saveShown[1].fileName, case_->folder.path("main.drl_gcode"));
        QCOMPARE(case_->folder.read("main.drl_gcode.tap"), QByteArray("old program\r\n"));

        // Answered with another name the second time: a free name is written without a question.
        case_->dialogs.saveAnswers = {case_->folder.path("main.drl_gcode"), case_->folder.path("second")};
        case_->window->btn_save->click();
        QCOMPARE(case_->dialogs.confirmations.size(), std::size_t{2});
        QCOMPARE(case_->folder.read("second.tap"), exampleDrillProgram());
        QCOMPARE(case_->folder.read("main.drl_gcode.tap"), QByteArray("old program\r\n"));

        // This time the question gets Yes, and the old program is replaced.
        case_->dialogs.saveAnswers = {case_->folder.path("main.drl_gcode")};
        case_->dialogs.confirmAnswers = {true};
        case_->window->btn_save->click();
        QCOMPARE(case_->dialogs.confirmations.size(), std::size_t{3});
        QCOMPARE(case_->folder.read("main.drl_gcode.tap"), exampleDrillProgram());
        // Exactly three files remain; the refused and cancelled rounds left nothing behind.
        QCOMPARE(savedFiles(), (QStringList{"main.drl", "main.drl_gcode.tap", "second.tap"}));
    }

    void aDrawingIsAskedAboutToo() {
        // The save dialog is answered with board.plt-dxf.dxf, which already exists; with no
        // confirm answers, the replace question gets No.
        const QString existing = case_->folder.write("board.plt-dxf.dxf", "old drawing");
        case_->dialogs.openAnswers.push_back(case_->folder.write("board.plt", "PU;\r\nPD;\r\nPA300,200;\r\nPU;\r\n"));
        case_->dialogs.saveAnswers.push_back(case_->folder.path("board.plt-dxf.dxf"));
        case_->window->Openpltconverttodxf1->trigger();
        QCOMPARE(case_->dialogs.confirmations.size(), std::size_t{1});
        QCOMPARE(case_->dialogs.confirmations[0].text, replaceQuestion(existing));
        QCOMPARE(case_->folder.read("board.plt-dxf.dxf"), QByteArray("old drawing"));
        // The drawing's text still reaches the program window, although the file was not written.
        QVERIFY(case_->program().startsWith("  0\r\nSECTION\r\n"));
    }

    void theChosenFileTypeGivesTheExtension_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<int>("fileType");  // -1: the one the dialog was shown with
        QTest::addColumn<QByteArray>("filter");
        QTest::addColumn<QString>("written");
        const QByteArray surfaceFilter(
            "STL (.stl)|*.stl|STL binary (.stl)|*.stl|Mach3 CNC (.tap)|*.tap|All Files (*.*)|*.*|");
        const QByteArray programFilter("Mach3 CNC (.tap)|*.tap|All Files (*.*)|*.*|");
        // -1 pushes no filter choice, so the dialog keeps index 0 and the STL extension is added.
        QTest::newRow("surface as STL") << QByteArray(kSurface) << "relief" << -1 << surfaceFilter << "relief.stl";
        // The name already ends in the type's extension apart from case, so nothing is added.
        QTest::newRow("surface named .STL")
            << QByteArray(kSurface) << "relief.STL" << 0 << surfaceFilter << "relief.STL";
        QTest::newRow("surface as program") << QByteArray(kSurface) << "relief" << 2 << surfaceFilter << "relief.tap";
        // Under the program type, .stl is just part of the name, so .tap is appended to give
        // relief.stl.tap.
        QTest::newRow("surface named .stl as program")
            << QByteArray(kSurface) << "relief.stl" << 2 << surfaceFilter << "relief.stl.tap";
        // All Files adds no extension; the name is written as typed.
        QTest::newRow("surface as any file")
            << QByteArray(kSurface) << "relief.txt" << 3 << surfaceFilter << "relief.txt";
        QTest::newRow("program") << QByteArray("G90\r\nM30\r\n") << "job" << -1 << programFilter << "job.tap";
        QTest::newRow("program as any file")
            << QByteArray("G90\r\nM30\r\n") << "job.nc" << 1 << programFilter << "job.nc";
    }

    void theChosenFileTypeGivesTheExtension() {
        QFETCH(QByteArray, text);
        QFETCH(QString, chosen);
        QFETCH(int, fileType);
        QFETCH(QByteArray, filter);
        QFETCH(QString, written);
        case_->window->replaceProgram(text.toStdString());
        case_->dialogs.saveAnswers.push_back(case_->folder.path(chosen));
        if (fileType >= 0) case_->dialogs.saveFilterChoices.push_back(fileType);
        case_->window->btn_save->click();
        // Every row opens the dialog on the first filter; the type changes only through
        // saveFilterChoices.
        QCOMPARE(QByteArray::fromStdString(case_->dialogs.saveShown.at(0).filter), filter);
        QCOMPARE(case_->dialogs.saveShown.at(0).filterIndex, 0);
        QCOMPARE(savedFiles(), QStringList{written});
        QCOMPARE(case_->folder.read(written), text);
        // No row's name exists yet, so no replace question is asked.
        QVERIFY(case_->dialogs.confirmations.empty());
    }

    // The second STL type saves the relief's text as binary STL: 80 bytes of header, the count, and
    // 50 bytes a facet; a text edited into no STL is refused and nothing is written.
    void aReliefIsSavedAsBinaryStlOnRequest() {
        case_->window->replaceProgram(
            "solid ascii\r\nfacet normal 0 0 0\r\nouter loop\r\nvertex 0 0 0\r\nvertex 1 0 0\r\n"
            "vertex 0 1 -1.5\r\nendloop\r\nendfacet\r\nendsolid\r\n");
        case_->dialogs.saveAnswers = {case_->folder.path("relief")};
        case_->dialogs.saveFilterChoices = {1};
        case_->window->btn_save->click();
        const QByteArray binary = case_->folder.read("relief.stl");
        // 80-byte header + 4-byte facet count + one 50-byte facet = 134 bytes.
        QCOMPARE(binary.size(), 134);
        // Byte 80 starts the little-endian 32-bit facet count, so its low byte reads 1 for the
        // single facet.
        QCOMPARE(static_cast<int>(binary.at(80)), 1);

        case_->window->replaceProgram("solid ascii\r\nvertex 0 0\r\nendsolid\r\n");
        case_->dialogs.saveAnswers = {case_->folder.path("edited")};
        case_->dialogs.saveFilterChoices = {1};
        case_->window->btn_save->click();
        QVERIFY(!QFile::exists(case_->folder.path("edited.stl")));
        QCOMPARE(case_->dialogs.errors.size(), std::size_t{1});
        QVERIFY(case_->dialogs.errors[0].text.contains(QStringLiteral("Line 2 of the STL text")));
    }

    // GRBL's senders split lines at LF: its programs are saved so, one file or one per tool. A
    // relief's text is no program and keeps its CR LF.
    void aGrblProgramIsSavedWithLfLineEnds() {
        case_->window->setMachine(core::MachineKind::Grbl);
        case_->window->replaceProgram("G90\r\nG0 Z5\r\nM30\r\n");
        // One answer for each of the two saves below.
        case_->dialogs.saveAnswers = {case_->folder.path("job"), case_->folder.path("relief")};
        case_->window->btn_save->click();
        // With the GRBL machine, each CR LF of the program is written as a lone LF.
        QCOMPARE(case_->folder.read("job.tap"), QByteArray("G90\nG0 Z5\nM30\n"));

        case_->window->replaceProgram(kSurface);
        case_->window->btn_save->click();
        // The same save under GRBL writes the STL text byte for byte, CR LF included, as
        // relief.stl.
        QCOMPARE(case_->folder.read("relief.stl"), QByteArray(kSurface));
    }
};

}  // namespace tornel::test

TORNEL_WINDOW_TEST_MAIN(tornel::test::SaveCommandTest)

#include "save_command_test.moc"

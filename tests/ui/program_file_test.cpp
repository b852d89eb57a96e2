// The bytes a save writes, the name it writes them under, and the dialog filters in Qt's form.
#include <QtTest>

#include "files/program_file.h"
#include "platform/dialogs.h"
#include "test_classes.h"

namespace tornel::test {

class ProgramFileTest : public QObject {
    Q_OBJECT

private slots:
    // Each row is a program text and the exact bytes written for it: every break (CR LF, lone LF
    // or lone CR) comes out as CR LF, and a last line without a break gets one.
    void everyLineEndsInCrLf_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QByteArray>("file");
        // Empty text stays empty: with no line, no break is added.
        QTest::newRow("empty") << QByteArray("") << QByteArray("");
        QTest::newRow("no final break") << QByteArray("G90\r\nM30") << QByteArray("G90\r\nM30\r\n");
        QTest::newRow("final break") << QByteArray("G90\r\nM30\r\n") << QByteArray("G90\r\nM30\r\n");
        QTest::newRow("LF only") << QByteArray("G90\nM30\n") << QByteArray("G90\r\nM30\r\n");
        QTest::newRow("CR only") << QByteArray("G90\rM30") << QByteArray("G90\r\nM30\r\n");
        // Each of the three breaks counts once, so CR LF, CR LF, LF give three CR LF, and the b
        // line gets a fourth.
        QTest::newRow("blank lines kept") << QByteArray("a\r\n\r\n\nb") << QByteArray("a\r\n\r\n\r\nb\r\n");
        QTest::newRow("one blank line") << QByteArray("\r\n") << QByteArray("\r\n");
        // Bytes above 0x7F pass through unchanged; only line breaks are rewritten.
        QTest::newRow("8-bit bytes") << QByteArray("( \xD1\xE2\xE5\xF0\xEB\xEE )")
                                     << QByteArray("( \xD1\xE2\xE5\xF0\xEB\xEE )\r\n");
    }

    void everyLineEndsInCrLf() {
        QFETCH(QByteArray, text);
        QFETCH(QByteArray, file);
        QCOMPARE(QByteArray::fromStdString(core::programFileBytes(text.toStdString())), file);
    }

    void saveProposalIsTheOpenedNameWithGcode_data() {
        QTest::addColumn<QByteArray>("opened");
        QTest::addColumn<QByteArray>("proposal");
        // The folder is dropped, and the full name with its extension gets _gcode appended.
        QTest::newRow("path") << QByteArray("/home/me/boards/main.drl") << QByteArray("main.drl_gcode");
        QTest::newRow("bare name") << QByteArray("main.plt") << QByteArray("main.plt_gcode");
        // With nothing opened, the proposal is the bare suffix.
        QTest::newRow("nothing opened") << QByteArray("") << QByteArray("_gcode");
    }

    void saveProposalIsTheOpenedNameWithGcode() {
        QFETCH(QByteArray, opened);
        QFETCH(QByteArray, proposal);
        QCOMPARE(QByteArray::fromStdString(core::saveProposal(opened.toStdString())), proposal);
    }

    void filtersBecomeQtNameFilters() {
        // Each description|pattern pair becomes description (pattern), and the trailing bar adds
        // no empty filter.
        QCOMPARE(platform::qtNameFilters("Excellon (.drl)|*.drl|"), QStringList{"Excellon (.drl) (*.drl)"});
        QCOMPARE(platform::qtNameFilters("Mach3 CNC (.tap)|*.tap|All Files (*.*)|*.*|"),
                 (QStringList{"Mach3 CNC (.tap) (*.tap)", "All Files (*.*) (*.*)"}));
        // A last pair without a closing bar is still read.
        QCOMPARE(platform::qtNameFilters("Lang files|*.lng"), QStringList{"Lang files (*.lng)"});
    }
};

// Runs at static initialization and adds the class to testClasses() before that list is read.
static const bool registered = registerTestClass<ProgramFileTest>();

}  // namespace tornel::test

#include "program_file_test.moc"

// The bitmap window, the Picture window and the viewer in the program's language: with a language
// file whose every text is a marker, no text they show lacks it, in any mode and in what their
// commands ask and report; without a file they show the texts they always showed, and the
// shipped files give theirs.
#include <QAbstractButton>
#include <QCheckBox>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QtTest>
#include <memory>

#include "bmp_window.h"
#include "lang/language_table.h"
#include "language_markers.h"
#include "main_window.h"
#include "picture_window.h"
#include "platform/message_pump.h"
#include "program_windows.h"
#include "scripted_dialogs.h"
#include "support/program_safety.h"
#include "view_window.h"
#include "window_fixture.h"
#include "window_test_main.h"

namespace tornel::test {
namespace {

// Folder holding the shipped Lang files: the data-driven test starts the windows from it and
// points prog.ini at one of its language files.
constexpr char kProgramFolder[] = TORNEL_PROGRAM_DIR;

// Each text of the marker language file starts with this sign followed by its key, as the checks
// below expect, e.g. marker() + "Bmp_Relief_Depth"; it is built from UTF-8 because the sign is not
// ASCII.
QString marker() { return QString::fromUtf8("§"); }

// Reads exactly size() bytes, so a view that is not null-terminated is still read only up to its
// end; table control names are plain ASCII, so Latin-1 keeps them unchanged.
QString latin1(std::string_view text) { return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size())); }

// The text a control shows: the window's caption for its own name, a tool tip for "tip:name".
QString shownText(QWidget& window, const QString& control) {
    // The window's own object name stands for its caption, as in the row whose window and control
    // are both "Form3".
    if (control == window.objectName()) return window.windowTitle();
    // mid(4) drops the four characters "tip:", so "tip:edt_base" looks up the control edt_base and
    // returns its tool tip.
    if (control.startsWith(QStringLiteral("tip:"))) {
        auto* tipped = window.findChild<QWidget*>(control.mid(4));
        // A missing control gives a placeholder naming it instead of an empty string, so a failed
        // QCOMPARE shows which name was not found.
        return tipped ? tipped->toolTip() : QStringLiteral("<no control %1>").arg(control);
    }
    // Labels are tried first, then buttons (check and radio boxes included), then group boxes; the
    // first child of that type with the name decides the text.
    if (auto* label = window.findChild<QLabel*>(control)) return label->text();
    if (auto* button = window.findChild<QAbstractButton*>(control)) return button->text();
    if (auto* group = window.findChild<QGroupBox*>(control)) return group->title();
    return QStringLiteral("<no control %1>").arg(control);
}

// Each text as "where: text", for a failure that says where the text stood.
QStringList placed(const QString& where, const QStringList& texts) {
    // Empty input gives an empty list, so a failure list built from these stays empty when every
    // text carries the marker.
    QStringList found;
    for (const QString& text : texts) found << where + QStringLiteral(" - ") + text;
    return found;
}

}  // namespace

class PictureWindowsLanguageTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<TestFolder> folder_;
    std::unique_ptr<ScriptedDialogs> dialogs_;
    // Made afresh in init for each test, like the folder and dialogs, so no test sees another's
    // state.
    std::unique_ptr<platform::MessagePump> pump_;
    std::unique_ptr<ui::ProgramWindows> program_;

    // Starts the program's windows from programFolder, whose Lang/English.lng is read when prog.ini
    // chooses no language.
    ui::ProgramWindows& start(const std::string& programFolder) {
        // The windows get the dialogs and pump by reference, which is why cleanup destroys
        // program_ before pump_ and dialogs_.
        program_ = std::make_unique<ui::ProgramWindows>(folder_->iniPath(), *dialogs_, *pump_, programFolder);
        // Replaced with an empty callback so that ending the program from a window does nothing
        // during the test.
        program_->form1.endProgram = [] {};
        return *program_;
    }

    ui::ProgramWindows& startWithMarkers() { return start(markerProgramFolder(*folder_)); }

    // A picture of a few pixels, every one mid grey.
    QString writePicture() {
        // Each call writes the same grey.bmp again, so every load in a test gets an identical 8 by
        // 6 picture.
        QImage image(8, 6, QImage::Format_RGB32);
        image.fill(qRgb(128, 128, 128));
        const QString path = folder_->path(QStringLiteral("grey.bmp"));
        image.save(path, "BMP");
        return path;
    }

private slots:
    void init() {
        folder_ = std::make_unique<TestFolder>();
        dialogs_ = std::make_unique<ScriptedDialogs>();
        pump_ = std::make_unique<platform::MessagePump>();
    }

    void cleanup() {
        program_.reset();
        pump_.reset();
        dialogs_.reset();
        folder_.reset();
    }

    // A row naming a control the window lacks is passed over without a word when the texts are
    // applied: here it is found.
    void everyRowNamesAControlOfItsWindow() {
        // Started without any language file, since only the controls' object names matter for this
        // check.
        ui::ProgramWindows& program = start(folder_->path(QStringLiteral("program")).toStdString());
        const std::vector<std::pair<QWidget*, std::span<const core::LanguageTableRow>>> windows{
            {&program.form3, core::bmpWindowLanguageTable()},
            {&program.form6, core::pictureWindowLanguageTable()},
            {&program.form5, core::viewWindowLanguageTable()}};
        for (const auto& [window, table] : windows)
            for (const core::LanguageTableRow& row : table) {
                // Rows with no control name name nothing in a window and are not checked here.
                if (row.control.empty()) continue;
                const QString control = latin1(row.control);
                // A row passes if it names the window itself, whose caption it sets, or any child
                // object of that name at any depth.
                QVERIFY2(control == window->objectName() || window->findChild<QObject*>(control),
                         qPrintable(window->objectName() + QStringLiteral(" has no ") + control));
            }
    }

    void theBitmapAndPictureWindowsShowOnlyLanguageTextsInEveryMode() {
        ui::ProgramWindows& program = startWithMarkers();
        ui::TForm3& window = program.form3;
        // Failures from every mode are gathered and reported together at the end, each prefixed by
        // the mode it was found in, rather than stopping at the first.
        QStringList found = placed(QStringLiteral("at start"), textsWithoutMarker(window));

        // Queued answer to the next open dialog, so btn1's click loads the grey picture without a
        // user.
        dialogs_->openAnswers.push_back(writePicture());
        window.btn1->click();
        QVERIFY(dialogs_->errors.empty());
        QVERIFY2(window.lbl3->text().startsWith(marker() + QStringLiteral("Bmp_Travel_Size_X")),
                 qPrintable(window.lbl3->text()));
        found << placed(QStringLiteral("picture loaded"), textsWithoutMarker(window));
        found << placed(QStringLiteral("Picture window"), textsWithoutMarker(program.form6));

        window.rb1->click();
        window.edt3->setText(QStringLiteral("0.2"));
        QVERIFY2(window.lbl6->text().startsWith(marker() + QStringLiteral("Bmp_Engraving_Depth")),
                 qPrintable(window.lbl6->text()));
        QVERIFY2(window.lbl17->text().startsWith(marker() + QStringLiteral("Bmp_Engraving_Size_Y")),
                 qPrintable(window.lbl17->text()));
        found << placed(QStringLiteral("engraving"), textsWithoutMarker(window));

        window.rb2->click();
        window.rb_spiral->click();
        window.chk_solid->setChecked(true);
        QVERIFY2(window.lbl6->text().startsWith(marker() + QStringLiteral("Bmp_Relief_Depth")),
                 qPrintable(window.lbl6->text()));
        found << placed(QStringLiteral("3D spiral, solid"), textsWithoutMarker(window));
        // One check reports every text that lacks the marker, across the start, loaded, engraving
        // and 3D spiral solid modes and the Picture window.
        QVERIFY2(found.isEmpty(), qPrintable(found.join(QLatin1Char('\n'))));
    }

    // The outputs too large for the program text: the question before a file is replaced, the
    // summary left in the program text and the box of a program made.
    void theBitmapWindowsCommandsSpeakTheLanguage() {
        ui::ProgramWindows& program = startWithMarkers();
        ui::TForm3& window = program.form3;
        dialogs_->openAnswers.push_back(writePicture());
        window.btn1->click();
        // With a limit of one byte every output is too large for the program text, so the commands
        // save to files and leave a summary there instead.
        window.textLimitBytes = 1;
        const QString saved = folder_->path(QStringLiteral("grey.tap"));

        dialogs_->saveAnswers.push_back(saved);
        window.btn2->click();
        const QString summary = QString::fromLatin1(program.form1.programText());
        QVERIFY2(summary.startsWith(marker() + QStringLiteral("Bmp_Saved_Program ")) &&
                     summary.contains(marker() + QStringLiteral("Bmp_Kilobytes ")),
                 qPrintable(summary));
        // An empty fault text means the saved program passes the safety check.
        QCOMPARE(testing::programSafetyFault(folder_->read(QStringLiteral("grey.tap")).toStdString()), std::string());

        // The same file again: asked before it is replaced.
        window.show();
        dialogs_->openAnswers.push_back(writePicture());
        window.btn1->click();
        dialogs_->saveAnswers.push_back(saved);
        // Answers the replace question with yes, so the second save goes ahead and exactly one
        // confirmation is recorded.
        dialogs_->confirmAnswers.push_back(true);
        window.btn2->click();
        QCOMPARE(dialogs_->confirmations.size(), std::size_t{1});
        QVERIFY2(dialogs_->confirmations[0].title.startsWith(marker() + QStringLiteral("Confirm_Title")),
                 qPrintable(dialogs_->confirmations[0].title));
        // Only the end of the question is pinned: a newline followed by the marker's confirm text.
        QVERIFY2(dialogs_->confirmations[0].text.endsWith(QStringLiteral("\n") + marker() +
                                                          QStringLiteral("File_Exists_Confirm")),
                 qPrintable(dialogs_->confirmations[0].text));

        window.show();
        dialogs_->openAnswers.push_back(writePicture());
        window.btn1->click();
        window.chk_solid->setChecked(true);
        dialogs_->saveAnswers.push_back(folder_->path(QStringLiteral("grey.stl")));
        // With solid checked, btn3 saves a solid to grey.stl and leaves a summary starting with
        // the marker's Bmp_Saved_Stl text.
        window.btn3->click();
        const QString stlSummary = QString::fromLatin1(program.form1.programText());
        QVERIFY2(stlSummary.startsWith(marker() + QStringLiteral("Bmp_Saved_Stl ")), qPrintable(stlSummary));

        QCOMPARE(dialogs_->messages.size(), std::size_t{2});
        // The first box's text joins two language texts with "\r\n", so both lines must come from
        // the language file.
        QCOMPARE(dialogs_->messages[0].text, marker() + QStringLiteral("Bmp_Program_Made\r\n") + marker() +
                                                 QStringLiteral("Bmp_Program_Made_Second_Line"));
        QVERIFY(dialogs_->errors.empty());
        // Looks through every box the scripted dialogs recorded, not just the messages checked
        // above.
        const QStringList found = shownWithoutMarker(*dialogs_);
        QVERIFY2(found.isEmpty(), qPrintable(found.join(QLatin1Char('\n'))));
    }

    void theViewerShowsOnlyLanguageTextsBeforeAndAfterDrawing() {
        ui::ProgramWindows& program = startWithMarkers();
        ui::TForm5& viewer = program.form5;
        // Six CRLF-ended lines from "%" to the last "G0 Z2", with X reaching 30, so the labels
        // below read Lines6 and Max_X30.
        program.form1.replaceProgram("%\r\nG0 Z2\r\nG0 X0 Y0\r\nG1 Z-1 F300\r\nG1 X30 Y10\r\nG0 Z2\r\n");
        QStringList found = placed(QStringLiteral("before drawing"), textsWithoutMarker(viewer));
        QCOMPARE(viewer.img1->text(), marker() + QStringLiteral("Viewer_Hint"));

        // A click draws the picture with its numbers; Draw gives the path's numbers and the run
        // (its bar shows with OpenGL only: its texts are looked at where they stand).
        for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            // Press then release sent straight to img1 at (5, 5) make a click that draws the
            // picture without the window being on screen.
            QMouseEvent event(type, QPointF(5, 5), viewer.img1->mapToGlobal(QPointF(5, 5)), Qt::LeftButton,
                              type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
            QCoreApplication::sendEvent(viewer.img1, &event);
        }
        // Label texts are the marker text followed directly by the number, with no space between
        // them.
        QCOMPARE(viewer.lbl1->text(), marker() + QStringLiteral("Viewer_Max_X30"));
        QCOMPARE(viewer.lbl5->text(), marker() + QStringLiteral("Viewer_Lines6"));
        found << placed(QStringLiteral("picture drawn"), textsWithoutMarker(viewer));
        viewer.btn1->click();
        QCOMPARE(viewer.lbl3->text(), marker() + QStringLiteral("Viewer_Min_X0"));
        QVERIFY2(viewer.lblRun->text().startsWith(marker() + QStringLiteral("Viewer_Run_Summary ")),
                 qPrintable(viewer.lblRun->text()));
        // The suffix is a space followed by the language text, so the unit stands apart from the
        // number in the spin box.
        QCOMPARE(viewer.edtRapid->suffix(), QLatin1Char(' ') + marker() + QStringLiteral("Viewer_Rapid_Unit"));
        found << placed(QStringLiteral("after Draw"), textsWithoutMarker(viewer));
        // The bar's texts are checked even when it is hidden, since it shows only with OpenGL.
        found << placed(QStringLiteral("Draw view's bar"), textsWithoutMarker(*viewer.drawBar));
        found << placed(QStringLiteral("boxes"), shownWithoutMarker(*dialogs_));
        QVERIFY2(found.isEmpty(), qPrintable(found.join(QLatin1Char('\n'))));
        QVERIFY(dialogs_->errors.empty());
    }

    // Without a language file each window shows what it always showed, Russian texts included;
    // the shipped files give each language its own.
    void theWindowsShowTheTextsOfTheirLanguage_data() {
        // An empty language also selects a program folder with no language file, so the built-in
        // texts are checked.
        QTest::addColumn<QString>("language");  // empty: no language file at all
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("text");
        struct Case {
            const char* name;
            const char* language;
            const char* window;
            const char* control;
            const char* text;  // UTF-8
        };
        constexpr Case kCases[] = {
            {"none: bitmap caption", "", "Form3", "Form3", "Make g-code from bmp picture"},
            {"none: 3D depth", "", "Form3", "lbl6", "Максимальная глубина:"},
            {"none: unit", "", "Form3", "lbl_baseUnit", "mm"},
            {"none: Cancel", "", "Form3", "btn_cancel", "Cancel"},
            {"none: base tip", "", "Form3", "tip:edt_base",
             "How far the bottom of the solid lies below the relief's deepest point."},
            {"none: Picture caption", "", "Form6", "Form6", "Picture"},
            {"none: viewer caption", "", "Form5", "Form5", "G-code View"},
            {"none: viewer hint", "", "Form5", "img1", "Click to draw the program"},
            {"none: Rapid", "", "Form5", "lblRapid", "Rapid:"},
            {"English: 3D depth", "English", "Form3", "lbl6", "Maximum depth:"},
            {"English: Make G-code", "English", "Form3", "btn2", "Make G-code"},
            {"Russian: bitmap caption", "Russian", "Form3", "Form3", "G-код из картинки bmp"},
            {"Russian: 3D depth", "Russian", "Form3", "lbl6", "Макс. глубина:"},
            {"Russian: Make G-code", "Russian", "Form3", "btn2", "Создать G-code"},
            {"Russian: Cancel", "Russian", "Form3", "btn_cancel", "Отмена"},
            {"Russian: Picture caption", "Russian", "Form6", "Form6", "Картинка"},
            {"Russian: viewer hint", "Russian", "Form5", "img1", "Щёлкните, чтобы нарисовать программу"},
        };
        // The short columns are ASCII and read as Latin-1; the expected text is read as UTF-8
        // because the Russian rows hold Cyrillic.
        for (const Case& row : kCases)
            QTest::newRow(row.name) << QString::fromLatin1(row.language) << QString::fromLatin1(row.window)
                                    << QString::fromLatin1(row.control) << QString::fromUtf8(row.text);
    }

    void theWindowsShowTheTextsOfTheirLanguage() {
        QFETCH(QString, language);
        QFETCH(QString, window);
        QFETCH(QString, control);
        QFETCH(QString, text);
        // Points prog.ini at the shipped file, e.g. language "Russian" gives Lang=<program
        // folder>/Lang/Russian.lng.
        if (!language.isEmpty())
            folder_->write(QStringLiteral("prog.ini"), "[LangFile]\r\nLang=" + std::string(kProgramFolder) + "/Lang/" +
                                                           language.toStdString() + ".lng\r\n");
        // A named language starts from the shipped program folder; none starts from an empty
        // "program" folder inside the test folder, where no Lang/English.lng exists.
        ui::ProgramWindows& program = start(language.isEmpty() ? folder_->path(QStringLiteral("program")).toStdString()
                                                               : std::string(kProgramFolder));
        // Any window name other than Form3 or Form6 selects the viewer Form5.
        QWidget* shown = window == QLatin1String("Form3")   ? static_cast<QWidget*>(&program.form3)
                         : window == QLatin1String("Form6") ? static_cast<QWidget*>(&program.form6)
                                                            : static_cast<QWidget*>(&program.form5);
        QCOMPARE(shownText(*shown, control), text);
    }
};

}  // namespace tornel::test

TORNEL_WINDOW_TEST_MAIN(tornel::test::PictureWindowsLanguageTest)

#include "picture_windows_language_test.moc"

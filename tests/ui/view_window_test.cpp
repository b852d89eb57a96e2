// The viewer window driven with the mouse: it starts with a hint, a click draws the program, a
// drag shifts the path, a program that cannot be read shows its error once; it grows from its
// design size, and Draw gives the run's lengths and time at the rapid rate kept in prog.ini.
// Pixels of the picture are checked.
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QSpinBox>
#include <QtTest>
#include <memory>

#include "platform/message_pump.h"
#include "platform/opengl_path_view.h"
#include "program_windows.h"
#include "scripted_dialogs.h"
#include "view_window.h"
#include "window_fixture.h"
#include "window_test_main.h"

namespace tornel::test {

class ViewWindowTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<TestFolder> folder_;
    std::unique_ptr<ScriptedDialogs> dialogs_;
    platform::MessagePump pump_;
    std::unique_ptr<ui::ProgramWindows> windows_;
    ui::TForm5* window_ = nullptr;

    // What the main window's program text holds, which the viewer draws.
    void setProgram(std::string_view text) { windows_->form1.replaceProgram(text); }

    void mouse(QEvent::Type type, QPoint at, Qt::MouseButtons held) {
        const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent event(type, QPointF(at), window_->img1->mapToGlobal(QPointF(at)), button, held, Qt::NoModifier);
        QCoreApplication::sendEvent(window_->img1, &event);
    }
    void click(QPoint at) {
        mouse(QEvent::MouseButtonPress, at, Qt::LeftButton);
        mouse(QEvent::MouseButtonRelease, at, Qt::NoButton);
    }
    QImage picture() const { return window_->img1->pixmap().toImage(); }
    QRgb at(int x, int y) const { return picture().pixel(x, y) & 0xFFFFFF; }

private slots:
    void init() {
        folder_ = std::make_unique<TestFolder>();
        dialogs_ = std::make_unique<ScriptedDialogs>();
        windows_ = std::make_unique<ui::ProgramWindows>(folder_->iniPath(), *dialogs_, pump_);
        windows_->form1.endProgram = [] {};
        window_ = &windows_->form5;
        // Travel to (0, 0), then a cut to (300.5, 100): scale 2 fills the 601 pixels.
        setProgram("%\r\nG0 Z2\r\nG0 X0 Y0\r\nG1 Z-1\r\nG1 X300.5 Y100\r\nG0 Z2\r\n");
    }

    void cleanup() {
        window_ = nullptr;
        windows_.reset();
        dialogs_.reset();
        folder_.reset();
    }

    void aClickDrawsTheProgramAndItsLabels() {
        QVERIFY(window_->img1->pixmap().isNull());
        click({5, 5});
        QCOMPARE(window_->lbl3->text(), QStringLiteral("Min X:0"));
        QCOMPARE(window_->lbl4->text(), QStringLiteral("Min Y:0"));
        QCOMPARE(window_->lbl1->text(), QStringLiteral("Max X:300.5"));
        QCOMPARE(window_->lbl2->text(), QStringLiteral("Max Y:100"));
        QCOMPARE(window_->lbl5->text(), QStringLiteral("Lines:6"));
        // The cut from (0, 601) towards (601, 401) is yellow; (150, 50) lands on (300, 501).
        QCOMPARE(at(300, 501), QRgb(0xFFFF00));
        QCOMPARE(at(300, 400), QRgb(0x000000));
        // No segment leads from the picture's corner to the first point.
        QCOMPARE(at(0, 0), QRgb(0x000000));
        QCOMPARE(at(100, 100), QRgb(0x000000));
        QVERIFY(dialogs_->errors.empty());
    }

    void aDragShiftsThePathAndAClickPutsItHome() {
        mouse(QEvent::MouseButtonPress, {100, 100}, Qt::LeftButton);
        mouse(QEvent::MouseMove, {120, 110}, Qt::LeftButton);
        // Dragged 20 right and 10 down: (300, 501) moves to (320, 511).
        QCOMPARE(at(320, 511), QRgb(0xFFFF00));
        QCOMPARE(at(300, 501), QRgb(0x000000));
        mouse(QEvent::MouseButtonRelease, {120, 110}, Qt::NoButton);
        QCOMPARE(at(320, 511), QRgb(0xFFFF00));
        click({50, 50});
        QCOMPARE(at(300, 501), QRgb(0xFFFF00));
    }

    void aMoveWithoutAHeldButtonDrawsNothing() {
        mouse(QEvent::MouseMove, {120, 110}, Qt::NoButton);
        QVERIFY(window_->img1->pixmap().isNull());
        QCOMPARE(window_->lbl5->text(), QString());
    }

    void aProgramThatCannotBeReadShowsItsErrorOnceAndEndsTheDrag() {
        setProgram("G0 X1 Y1\r\nG1 X\r\n");
        mouse(QEvent::MouseButtonPress, {100, 100}, Qt::LeftButton);
        mouse(QEvent::MouseMove, {110, 100}, Qt::LeftButton);
        mouse(QEvent::MouseMove, {120, 100}, Qt::LeftButton);
        mouse(QEvent::MouseButtonRelease, {120, 100}, Qt::NoButton);
        QCOMPARE(dialogs_->errors.size(), std::size_t{1});
        QCOMPARE(dialogs_->errors[0].text, QStringLiteral("'' is not a valid floating point value."));
        QCOMPARE(window_->lbl5->text(), QStringLiteral("Lines:2"));
    }

    // These window tests run without OpenGL; the drawing itself is checked on a real display by
    // the OpenGL test.
    void drawWithoutOpenGlSetsTheLabelsAndSaysWhyNothingIsDrawn() {
        if (platform::openGlAvailable()) QSKIP("this display has OpenGL");
        window_->btn1->click();
        QCOMPARE(window_->lbl1->text(), QStringLiteral("Max X:300.5"));
        QCOMPARE(window_->lbl5->text(), QStringLiteral("Lines:6"));
        QCOMPARE(dialogs_->messages.size(), std::size_t{1});
        QVERIFY(dialogs_->messages[0].text.contains(QStringLiteral("OpenGL is not available")));
        QVERIFY(dialogs_->errors.empty());
        // The picture still draws on a click.
        click({5, 5});
        QCOMPARE(at(300, 501), QRgb(0xFFFF00));
    }

    void drawOfAProgramThatCannotBeReadShowsOnlyItsError() {
        setProgram("G0 X1 Y1\r\nG1 X\r\n");
        window_->btn1->click();
        QCOMPARE(dialogs_->errors.size(), std::size_t{1});
        QCOMPARE(dialogs_->errors[0].text, QStringLiteral("Line 2: the X word has no number."));
        QVERIFY(dialogs_->messages.empty());
        QCOMPARE(window_->lbl1->text(), QString());
        QCOMPARE(window_->lbl5->text(), QStringLiteral("Lines:2"));
    }

    void theViewerStartsWithAHintAndNoDesignCaptions() {
        window_->show();
        QCOMPARE(window_->img1->text(), QStringLiteral("Click to draw the program"));
        QVERIFY(window_->img1->isVisible());
        for (const QLabel* label : window_->findChildren<QLabel*>())
            QVERIFY2(!label->text().startsWith(QStringLiteral("lbl")), qPrintable(label->objectName()));
        // The Draw view's bar waits for Draw.
        QVERIFY(!window_->drawBar->isVisible());
        click({5, 5});
        QVERIFY(window_->img1->text().isEmpty());
        // The hint gives way to the picture.
        QCOMPARE(at(300, 501), QRgb(0xFFFF00));
    }

    // The design size is the starting size and the smallest; larger, the labels and the button
    // keep to the bottom edge and the drawing areas take the rest.
    void theWindowGrowsFromItsDesignSize() {
        window_->show();
        QCOMPARE(window_->size(), QSize(602, 627));
        QCOMPARE(window_->minimumSize(), QSize(602, 627));
        QCOMPARE(window_->btn1->geometry(), QRect(520, 609, 75, 17));
        QCOMPARE(window_->lbl1->pos(), QPoint(192, 608));
        window_->resize(1000, 800);
        QCOMPARE(window_->size(), QSize(1000, 800));
        QCOMPARE(window_->btn1->geometry(), QRect(918, 782, 75, 17));
        QCOMPARE(window_->lbl3->pos(), QPoint(8, 781));
        QCOMPARE(window_->lbl5->pos(), QPoint(400, 781));
        QCOMPARE(window_->img1->size(), QSize(1000, 774));
        QCOMPARE(window_->drawBar->geometry(), QRect(0, 752, 1000, 22));
        window_->resize(300, 200);
        // Never smaller than the design.
        QCOMPARE(window_->size(), QSize(602, 627));
        // The picture keeps its 601 pixels, and a click still draws it.
        window_->resize(900, 700);
        click({5, 5});
        QCOMPARE(window_->img1->pixmap().size(), QSize(601, 601));
        QCOMPARE(at(300, 501), QRgb(0xFFFF00));
    }

    // Cut: a plunge of 3 and a cut of 316.7 without a feed, timed at the rapid rate as the
    // travel up of 3 is: 322.7 mm at 1000 mm/min is 19.4 s, at 100 mm/min 193.6 s.
    void drawGivesTheLengthsAndTheTimeAtTheRapidRate() {
        window_->btn1->click();
        QCOMPARE(window_->lblRun->text(), QStringLiteral("Cut 319.7 mm   Travel 3 mm   Time 0:00:19"));
        QCOMPARE(window_->edtRapid->value(), 1000);
        window_->edtRapid->setValue(100);
        QCOMPARE(window_->lblRun->text(), QStringLiteral("Cut 319.7 mm   Travel 3 mm   Time 0:03:14"));
        emit window_->edtRapid->editingFinished();
        // Kept with every other setting when the program closes.
        windows_->form1.WriteParams();
        QVERIFY(folder_->read(QStringLiteral("prog.ini")).contains("RapidRate=100\r\n"));
        // A new viewer, as at the next start, times travel at the rate kept.
        ui::ProgramWindows again(folder_->iniPath(), *dialogs_, pump_);
        QCOMPARE(again.form5.edtRapid->value(), 100);
    }

    void aRapidRateThatIsNoPositiveNumberReadsAsTheDefault() {
        folder_->write(QStringLiteral("prog.ini"), "[VisForm]\r\nRapidRate=-5\r\n");
        ui::ProgramWindows again(folder_->iniPath(), *dialogs_, pump_);
        QCOMPARE(again.form5.edtRapid->value(), 1000);
    }
};

}  // namespace tornel::test

TORNEL_WINDOW_TEST_MAIN(tornel::test::ViewWindowTest)

#include "view_window_test.moc"

// The viewer window driven with the mouse: a click draws the program, a drag shifts the path, a
// program that cannot be read shows its error once. Pixels of the picture are checked.
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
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
        QCOMPARE(window_->lbl5->text(), QStringLiteral("lbl5"));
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
        QVERIFY(dialogs_->messages.empty());
        QCOMPARE(window_->lbl1->text(), QStringLiteral("lbl1"));
    }
};

}  // namespace tornel::test

TORNEL_WINDOW_TEST_MAIN(tornel::test::ViewWindowTest)

#include "view_window_test.moc"

// The viewer's Draw button on a real display with OpenGL (Mesa's software renderer under Xvfb):
// the framebuffer after Draw holds the background and the path in the drawing's colours, where
// the picture would show them.
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QtTest>
#include <memory>

#include "platform/message_pump.h"
#include "platform/opengl_path_view.h"
#include "program_windows.h"
#include "scripted_dialogs.h"
#include "view_window.h"
#include "window_fixture.h"

namespace tornel::test {

class OpenGlViewTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<TestFolder> folder_;
    std::unique_ptr<ScriptedDialogs> dialogs_;
    platform::MessagePump pump_;
    std::unique_ptr<ui::ProgramWindows> windows_;
    ui::TForm5* window_ = nullptr;

    platform::OpenGlPathView* view() const { return window_->findChild<platform::OpenGlPathView*>(); }

    QImage drawn() {
        window_->btn1->click();
        platform::OpenGlPathView* surface = view();
        if (!surface) return {};
        return surface->grabFramebuffer().convertToFormat(QImage::Format_RGB32);
    }

    // Colours as an 8-bit framebuffer holds them; a channel may round either way.
    static bool near(QRgb got, int red, int green, int blue) {
        return std::abs(qRed(got) - red) <= 1 && std::abs(qGreen(got) - green) <= 1 && std::abs(qBlue(got) - blue) <= 1;
    }
    static QByteArray describe(QRgb colour) {
        return QByteArray::number(qRed(colour)) + "," + QByteArray::number(qGreen(colour)) + "," +
               QByteArray::number(qBlue(colour));
    }

private slots:
    void initTestCase() {
        if (!platform::openGlAvailable()) QSKIP("this display gives no OpenGL context; the drawing is not checked");
    }

    void init() {
        folder_ = std::make_unique<TestFolder>();
        dialogs_ = std::make_unique<ScriptedDialogs>();
        windows_ = std::make_unique<ui::ProgramWindows>(folder_->iniPath(), *dialogs_, pump_);
        windows_->form1.endProgram = [] {};
        window_ = &windows_->form5;
        window_->show();
        QVERIFY(QTest::qWaitForWindowExposed(window_));
        // A travel move to (0, 0), a cut to (300.5, 100), a travel move back along Y 100.
        windows_->form1.replaceProgram("%\r\nG0 Z2\r\nG0 X0 Y0\r\nG1 Z-1\r\nG1 X300.5 Y100\r\nG0 Z2\r\nG0 X0 Y100\r\n");
    }

    void cleanup() {
        window_ = nullptr;
        windows_.reset();
        dialogs_.reset();
        folder_.reset();
    }

    void drawShowsThePathInItsColoursOnTheBackground() {
        const QImage image = drawn();
        QVERIFY(!image.isNull());
        QVERIFY(view()->isVisible());
        QCOMPARE(image.size(), window_->size() * window_->devicePixelRatio());
        QVERIFY2(near(image.pixel(0, 0), 128, 128, 191), describe(image.pixel(0, 0)));
        QVERIFY2(near(image.pixel(100, 100), 128, 128, 191), describe(image.pixel(100, 100)));
        // The cut passes the picture pixel (300, 501); the travel move back runs along row 401.
        QVERIFY2(near(image.pixel(300, 501), 255, 0, 128), describe(image.pixel(300, 501)));
        QVERIFY2(near(image.pixel(300, 401), 255, 77, 179), describe(image.pixel(300, 401)));
        QCOMPARE(window_->lbl5->text(), QStringLiteral("Lines:7"));
        QVERIFY(dialogs_->messages.empty());
        QVERIFY(dialogs_->errors.empty());
    }

    void anEmptyProgramClearsTheViewAndDrawsNothing() {
        windows_->form1.replaceProgram("");
        const QImage image = drawn();
        QVERIFY(!image.isNull());
        for (int y = 0; y < image.height(); y += 7)
            for (int x = 0; x < image.width(); x += 7)
                QVERIFY2(near(image.pixel(x, y), 128, 128, 191), describe(image.pixel(x, y)));
        QCOMPARE(window_->lbl5->text(), QStringLiteral("Lines:0"));
        QCOMPARE(window_->lbl3->text(), QStringLiteral("Min X:1"));
    }

    void aClickOnThePictureShowsThePictureAgain() {
        drawn();
        QVERIFY(view()->isVisible());
        // Clicked through the window, so the click finds its widget as a user's would.
        QTest::mouseClick(window_->windowHandle(), Qt::LeftButton, Qt::NoModifier, QPoint(50, 50));
        QVERIFY(!view()->isVisible());
        QCOMPARE(window_->img1->pixmap().toImage().pixel(300, 501) & 0xFFFFFF, QRgb(0xFFFF00));
    }
};

}  // namespace tornel::test

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    tornel::test::OpenGlViewTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "opengl_view_test.moc"

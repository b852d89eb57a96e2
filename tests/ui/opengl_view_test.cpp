// The viewer's Draw view on a real display with OpenGL (Mesa's software renderer under Xvfb):
// the path fitted with a margin in the drawing's colours, circles drawn round, the wheel zooming
// around the cursor, a drag panning, Fit, the view growing with the window, and a click giving
// the picture back.
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QWheelEvent>
#include <QtTest>
#include <memory>
#include <string>

#include "base/numbers.h"
#include "platform/message_pump.h"
#include "platform/opengl_path_view.h"
#include "program_windows.h"
#include "scripted_dialogs.h"
#include "view_window.h"
#include "window_fixture.h"

namespace tornel::test {

namespace {

// A travel move to (0, 0), a cut to (300.5, 100), a travel move back along Y 100.
constexpr char kLineProgram[] = "%\r\nG0 Z2\r\nG0 X0 Y0\r\nG1 Z-1 F300\r\nG1 X300.5 Y100\r\nG0 Z2\r\nG0 X0 Y100\r\n";
// A circle of radius 40 around (50, 50) in four clockwise quarters, as the DXF milling program
// writes one.
constexpr char kCircleProgram[] =
    "%\r\nG0 Z2\r\nG0 X50 Y90\r\nG1 Z-1 F300\r\nG2 X90 Y50 R40\r\nG2 X50 Y10 R40\r\nG2 X10 Y50 R40\r\n"
    "G2 X50 Y90 R40\r\nG0 Z2\r\nM30\r\n";

// A hatch of cuts up and down between Y10 and Y90, 3 micrometres apart from X10 to X85: more
// vertices than a frame draws as lines and none a coarser level may drop; then a travel move
// from its end at (85, 10) across the hatch to (0, 100).
std::string hatchProgram() {
    std::string text = "%\r\nG0 Z2\r\nG0 X10 Y10\r\nG1 Z-1 F300\r\n";
    constexpr int kCuts = 25000;
    for (int k = 1; k <= kCuts; ++k)
        text += "G1 X" + core::numberText(10 + k * 0.003) + (k % 2 == 1 ? " Y90\r\n" : " Y10\r\n");
    return text + "G0 Z2\r\nG0 X0 Y100\r\nM30\r\n";
}

}  // namespace

class OpenGlViewTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<TestFolder> folder_;
    std::unique_ptr<ScriptedDialogs> dialogs_;
    platform::MessagePump pump_;
    std::unique_ptr<ui::ProgramWindows> windows_;
    ui::TForm5* window_ = nullptr;

    platform::OpenGlPathView* view() const { return window_->findChild<platform::OpenGlPathView*>(); }

    QImage frame() { return view()->grabFramebuffer().convertToFormat(QImage::Format_RGB32); }
    QImage drawn() {
        window_->btn1->click();
        if (!view()) return {};
        return frame();
    }

    QPoint pixelOf(double x, double y) const {
        const core::PlanePoint at = view()->transform().toPixel({x, y});
        return QPoint(static_cast<int>(std::lround(at.x)), static_cast<int>(std::lround(at.y)));
    }

    // The colour at a frame pixel given in the surface's own pixels.
    QRgb colourAt(const QImage& image, QPoint at) const {
        const qreal ratio = view()->devicePixelRatioF();
        return image.pixel(static_cast<int>(at.x() * ratio), static_cast<int>(at.y() * ratio)) & 0xFFFFFF;
    }
    // Whether a pixel of that colour lies within one pixel of at: a line lands on the pixel on
    // either side of a pixel's edge.
    bool drawnNear(const QImage& image, QPoint at, QRgb colour) const {
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                if (colourAt(image, at + QPoint(dx, dy)) == colour) return true;
        return false;
    }
    bool blankAround(const QImage& image, QPoint at, int reach) const {
        for (int dy = -reach; dy <= reach; ++dy)
            for (int dx = -reach; dx <= reach; ++dx)
                if (colourAt(image, at + QPoint(dx, dy)) != kGround) return false;
        return true;
    }

    static constexpr QRgb kCut = 0xFFFF00;
    static constexpr QRgb kTravel = 0x4070FF;
    static constexpr QRgb kGround = 0x000000;

    void wheel(QPointF at, int angle) {
        QWheelEvent event(at, view()->mapToGlobal(at), QPoint(), QPoint(0, angle), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(view(), &event);
    }
    void mouse(QEvent::Type type, QPointF at) {
        const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
        const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent event(type, at, view()->mapToGlobal(at), button, held, Qt::NoModifier);
        QCoreApplication::sendEvent(view(), &event);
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
        windows_->form1.replaceProgram(kLineProgram);
    }

    void cleanup() {
        window_ = nullptr;
        windows_.reset();
        dialogs_.reset();
        folder_.reset();
    }

    void drawFitsThePathWithAMarginInItsColours() {
        const QImage image = drawn();
        QVERIFY(!image.isNull());
        QVERIFY(view()->isVisible());
        QVERIFY(window_->drawBar->isVisible());
        QCOMPARE(view()->size(), QSize(602, 579));
        QCOMPARE(image.size(), view()->size() * view()->devicePixelRatio());
        // The path is wider than high: it spans the width less the margins, nothing clipped.
        const int margin = static_cast<int>(core::ViewTransform::kMargin);
        QCOMPARE(pixelOf(0, 50).x(), margin);
        QCOMPARE(pixelOf(300.5, 50).x(), 602 - margin);
        QVERIFY(drawnNear(image, pixelOf(150.25, 50), kCut));
        QVERIFY(drawnNear(image, pixelOf(300.5 * 0.995, 100 * 0.995), kCut));
        QVERIFY(drawnNear(image, pixelOf(150, 100), kTravel));
        QVERIFY(blankAround(image, QPoint(3, 3), 2));
        QVERIFY(blankAround(image, pixelOf(150, 20), 3));
        QCOMPARE(window_->lbl5->text(), QStringLiteral("Lines:7"));
        QCOMPARE(window_->lbl1->text(), QStringLiteral("Max X:300.5"));
        QVERIFY(dialogs_->messages.empty());
        QVERIFY(dialogs_->errors.empty());
    }

    // On the circle at 45 degrees there is a cut; where the sides of a diamond through the four
    // arc ends would run, nothing.
    void aCircleIsDrawnRound() {
        windows_->form1.replaceProgram(kCircleProgram);
        const QImage image = drawn();
        QVERIFY(!image.isNull());
        const double diagonal = 40 / std::sqrt(2.0);
        for (const QPointF sign : {QPointF(1, 1), QPointF(1, -1), QPointF(-1, -1), QPointF(-1, 1)}) {
            QVERIFY(drawnNear(image, pixelOf(50 + sign.x() * diagonal, 50 + sign.y() * diagonal), kCut));
            QVERIFY(blankAround(image, pixelOf(50 + sign.x() * 20, 50 + sign.y() * 20), 3));
        }
    }

    // Denser than the lines a frame draws: the frame is a picture of the same lines, in the path's
    // colours, the later over the earlier, and still drawn when zoomed in.
    void aPathDenserThanTheScreenIsDrawnWhole() {
        windows_->form1.replaceProgram(hatchProgram());
        const QImage image = drawn();
        QVERIFY(!image.isNull());
        for (const double y : {12.0, 30.0, 70.0, 88.0}) {
            QVERIFY(drawnNear(image, pixelOf(11, y), kCut));
            QVERIFY(drawnNear(image, pixelOf(84, y), kCut));
        }
        QVERIFY(blankAround(image, pixelOf(5, 50), 3));
        QVERIFY(blankAround(image, pixelOf(47.5, 95), 3));
        QVERIFY(drawnNear(image, pixelOf(4.25, 95.5), kTravel));
        QVERIFY(drawnNear(image, pixelOf(42.5, 55), kTravel));  // the travel move over the hatch
        const core::PlanePoint middle = view()->transform().toPixel({47.5, 50});
        for (int notch = 0; notch < 20; ++notch) wheel(QPointF(middle.x, middle.y), 120);
        QVERIFY(drawnNear(frame(), pixelOf(47.5, 50), kCut));
    }

    void theWheelZoomsAroundTheCursor() {
        drawn();
        // Exactly on the cut, so the cut passes the cursor at any scale.
        const core::PlanePoint onTheCut = view()->transform().toPixel({200, 200 * 100 / 300.5});
        const QPointF cursor(onTheCut.x, onTheCut.y);
        const QPoint cursorPixel(static_cast<int>(std::floor(cursor.x())), static_cast<int>(std::floor(cursor.y())));
        const core::PlanePoint held = view()->transform().toProgram({cursor.x(), cursor.y()});
        const double fitted = view()->transform().scale();
        for (int notch = 0; notch < 4; ++notch) wheel(cursor, 120);
        QVERIFY(view()->transform().scale() > fitted * 1.9);
        const core::PlanePoint in = view()->transform().toPixel(held);
        QVERIFY(std::abs(in.x - cursor.x()) < 1e-6 && std::abs(in.y - cursor.y()) < 1e-6);
        QVERIFY(drawnNear(frame(), cursorPixel, kCut));
        for (int notch = 0; notch < 8; ++notch) wheel(cursor, -120);
        QVERIFY(view()->transform().scale() < fitted / 1.9);
        const core::PlanePoint out = view()->transform().toPixel(held);
        QVERIFY(std::abs(out.x - cursor.x()) < 1e-6 && std::abs(out.y - cursor.y()) < 1e-6);
        QVERIFY(drawnNear(frame(), cursorPixel, kCut));
    }

    void aDragPansAndFitBringsTheWholePathBack() {
        drawn();
        const QPoint before = pixelOf(150.25, 50);
        mouse(QEvent::MouseButtonPress, QPointF(100, 100));
        mouse(QEvent::MouseMove, QPointF(120, 110));
        mouse(QEvent::MouseMove, QPointF(140, 125));
        mouse(QEvent::MouseButtonRelease, QPointF(140, 125));
        QCOMPARE(pixelOf(150.25, 50), before + QPoint(40, 25));
        QVERIFY(drawnNear(frame(), before + QPoint(40, 25), kCut));
        QVERIFY(view()->isVisible());  // a drag is no click
        wheel(QPointF(10, 10), 600);
        window_->btnFit->click();
        QCOMPARE(pixelOf(150.25, 50), before);
        QVERIFY(drawnNear(frame(), before, kCut));
    }

    void theDrawViewGrowsWithTheWindow() {
        drawn();
        window_->resize(1000, 800);
        QCOMPARE(view()->size(), QSize(1000, 752));
        const int margin = static_cast<int>(core::ViewTransform::kMargin);
        QCOMPARE(pixelOf(300.5, 50).x(), 1000 - margin);
        QVERIFY(drawnNear(frame(), pixelOf(300.5 * 0.995, 100 * 0.995), kCut));
    }

    void anEmptyProgramClearsTheViewAndDrawsNothing() {
        windows_->form1.replaceProgram("");
        const QImage image = drawn();
        QVERIFY(!image.isNull());
        for (int y = 0; y < image.height(); y += 7)
            for (int x = 0; x < image.width(); x += 7) QCOMPARE(image.pixel(x, y) & 0xFFFFFF, kGround);
        QCOMPARE(window_->lbl5->text(), QStringLiteral("Lines:0"));
        QCOMPARE(window_->lbl3->text(), QStringLiteral("Min X:0"));
    }

    void aClickOnTheDrawViewShowsThePictureAgain() {
        drawn();
        QVERIFY(view()->isVisible());
        // Clicked through the window, so the click finds its widget as a user's would.
        QTest::mouseClick(window_->windowHandle(), Qt::LeftButton, Qt::NoModifier, QPoint(50, 50));
        QVERIFY(!view()->isVisible());
        QVERIFY(!window_->drawBar->isVisible());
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

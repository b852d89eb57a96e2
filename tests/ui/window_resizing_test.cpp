// Windows that grow: the main window's program text takes the room the window is given while the
// parameter boxes keep their places; the Picture window scales its picture.
#include <QLabel>
#include <QMenuBar>
#include <QProgressBar>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStatusBar>
#include <QtTest>
#include <memory>

#include "main_window_case.h"
#include "picture_window.h"
#include "program_editor.h"
#include "window_test_main.h"

namespace tornel::test {

class WindowResizingTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<MainWindowCase> case_;
    ui::TForm1* window() const { return case_->window; }
    QWidget* client() const { return window()->centralWidget(); }

    // Every control of the parameter boxes stands where the design put it, left of the program
    // text, and every control lies wholly inside the window.
    void checkControlsUsable(const QList<QRect>& designPlaces) {
        const QRect inside(QPoint(0, 0), client()->size());
        const QList<QWidget*> controls = client()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
        QCOMPARE(controls.size(), designPlaces.size());
        for (qsizetype i = 0; i < controls.size(); ++i) {
            QWidget* control = controls[i];
            QVERIFY2(inside.contains(control->geometry()), qPrintable(control->objectName()));
            if (control == window()->mmo_gcode || control == window()->pb || control == window()->sb1) continue;
            QCOMPARE(control->geometry(), designPlaces[i]);
            QVERIFY2(control->geometry().right() < window()->mmo_gcode->x(), qPrintable(control->objectName()));
        }
    }

    QList<QRect> places() const {
        QList<QRect> all;
        for (QWidget* control : client()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            all << control->geometry();
        return all;
    }

private slots:
    void init() { case_ = std::make_unique<MainWindowCase>(); }
    void cleanup() { case_.reset(); }

    void designSizeIsTheStartAndTheLeast() {
        window()->show();
        QCOMPARE(client()->size(), QSize(387, 687));
        QCOMPARE(window()->minimumSize(), window()->size());
        window()->resize(200, 300);
        QCOMPARE(client()->size(), QSize(387, 687));
        QCOMPARE(window()->mmo_gcode->geometry(), QRect(176, 1, 209, 642));
    }

    void programTextGrowsWithTheWindow() {
        window()->show();
        const QList<QRect> design = places();
        const int menuHeight = window()->height() - client()->height();
        window()->resize(1000, 900 + menuHeight);
        QCOMPARE(client()->size(), QSize(1000, 900));
        QCOMPARE(window()->mmo_gcode->geometry(), QRect(176, 1, 822, 855));
        QCOMPARE(window()->pb->geometry(), QRect(1, 863, 998, 17));
        QCOMPARE(window()->sb1->geometry(), QRect(0, 881, 1000, 19));
        checkControlsUsable(design);
        // And back to the design size: every place as designed.
        window()->resize(window()->minimumSize());
        QCOMPARE(places(), design);
    }

    void maximisedWindowFillsTheScreen() {
        const QList<QRect> design = places();
        window()->showMaximized();
        QVERIFY(QTest::qWaitForWindowExposed(window()));
        QTRY_VERIFY(window()->isMaximized());
        const QSize screen = window()->screen()->availableGeometry().size();
        // The frame counts: the offscreen screen draws one around the window as a desktop does.
        QTRY_COMPARE(window()->frameGeometry().width(), screen.width());
        QCOMPARE(window()->mmo_gcode->width(), client()->width() - 178);
        QVERIFY(window()->mmo_gcode->width() > 209);
        checkControlsUsable(design);
    }

    // A long line is read whole in the grown program text, without scrolling sideways.
    void longLinesShowInTheGrownText() {
        window()->show();
        window()->replaceProgram("G1 X123.456 Y789.012 Z-0.1 F1000 (a comment of a CAM program)\r\n");
        auto* bar = window()->mmo_gcode->horizontalScrollBar();
        QVERIFY(bar->maximum() > 0);
        window()->resize(1000, window()->height());
        QTRY_COMPARE(bar->maximum(), 0);
    }

    void pictureScalesWithItsWindow() {
        ui::TForm6& picture = case_->windows->form6;
        picture.show();
        QImage image(100, 50, QImage::Format_RGB32);
        image.fill(Qt::white);
        picture.setPicture(image, core::RedPlane(100, 50, std::vector<std::uint8_t>(5000, 255)));
        // A picture that fits the screen opens the window at its own size.
        QCOMPARE(picture.size(), QSize(100, 50));
        QCOMPARE(picture.img1->size(), QSize(100, 50));
        picture.resize(400, 400);
        QCOMPARE(picture.img1->size(), QSize(400, 200));
        // Never smaller than the picture: the rest is reached by scrolling.
        picture.resize(60, 60);
        QCOMPARE(picture.img1->size(), QSize(100, 50));
        auto* area = picture.findChild<QScrollArea*>();
        QTRY_VERIFY(area->horizontalScrollBar()->maximum() > 0);
    }

    // A picture larger than the screen opens no window larger than the screen: the window takes
    // three quarters of it, and the picture is shown at the screen's size with scroll bars.
    void pictureLargerThanTheScreenScrolls() {
        ui::TForm6& picture = case_->windows->form6;
        picture.show();
        const QSize screen = picture.screen()->availableGeometry().size();
        const QSize huge(screen.width() * 3, screen.height() * 2);
        QImage image(huge, QImage::Format_RGB32);
        image.fill(Qt::black);
        picture.setPicture(image, core::RedPlane(huge.width(), huge.height(),
                                                 std::vector<std::uint8_t>(std::size_t(huge.width()) * huge.height())));
        QCOMPARE(picture.size(), QSize(screen.width() * 3 / 4, screen.height() * 3 / 4));
        // Its stored place would put it partly past the screen's right edge: it moves in.
        QVERIFY(picture.screen()->availableGeometry().contains(picture.frameGeometry()));
        QCOMPARE(picture.img1->size(), ui::shownPictureSize(huge, picture.size(), screen));
        QVERIFY(picture.img1->width() <= screen.width() && picture.img1->height() <= screen.height());
        QVERIFY(picture.img1->width() == screen.width() || picture.img1->height() == screen.height());
        // Three screens wide and two high: its width is bound by the screen, past the window.
        QTRY_VERIFY(picture.findChild<QScrollArea*>()->horizontalScrollBar()->maximum() > 0);
    }

    void shownPictureSizeKeepsTheSidesInProportion_data() {
        QTest::addColumn<QSize>("picture");
        QTest::addColumn<QSize>("room");
        QTest::addColumn<QSize>("shown");
        QTest::newRow("small picture fills the room") << QSize(100, 50) << QSize(400, 400) << QSize(400, 200);
        QTest::newRow("tall room") << QSize(100, 50) << QSize(200, 900) << QSize(200, 100);
        QTest::newRow("room smaller than the picture") << QSize(300, 200) << QSize(100, 100) << QSize(300, 200);
        QTest::newRow("larger than the screen") << QSize(4000, 1000) << QSize(400, 400) << QSize(1000, 250);
        QTest::newRow("maximised over a huge one") << QSize(4000, 1000) << QSize(1000, 800) << QSize(1000, 250);
        QTest::newRow("one pixel") << QSize(1, 1) << QSize(3, 2) << QSize(2, 2);
    }

    void shownPictureSizeKeepsTheSidesInProportion() {
        QFETCH(QSize, picture);
        QFETCH(QSize, room);
        QFETCH(QSize, shown);
        QCOMPARE(ui::shownPictureSize(picture, room, QSize(1000, 800)), shown);
    }
};

}  // namespace tornel::test

TORNEL_WINDOW_TEST_MAIN(tornel::test::WindowResizingTest)
#include "window_resizing_test.moc"

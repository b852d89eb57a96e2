/*
 * Builds the 2D milling window's widgets at fixed pixel places: a tool bar that cannot be moved,
 * two group boxes stacked down the left, a framed white picture label to their right, and a status
 * bar. Nothing is connected to them here.
 */
#include "milling_2d_window.h"

#include <QGroupBox>
#include <QLabel>
#include <QStatusBar>
#include <QToolBar>

#include "platform/window_font.h"

namespace tornel::ui {

TForm7::TForm7(QWidget* parent) : QMainWindow(parent, Qt::Window) {
    setObjectName(QStringLiteral("Form7"));
    setWindowTitle(QStringLiteral("2д обработка"));
    setFont(platform::designFont(QStringLiteral("Tahoma")));
    resize(640, 480);

    tlb1 = new QToolBar(this);
    tlb1->setObjectName(QStringLiteral("tlb1"));
    tlb1->setMovable(false);
    addToolBar(tlb1);

    // The client area has no layout, so resizing the window leaves these children where
    // setGeometry put them.
    auto* client = new QWidget(this);
    setCentralWidget(client);
    grp1 = new QGroupBox(client);
    grp1->setObjectName(QStringLiteral("grp1"));
    grp1->setGeometry(8, 8, 185, 200);
    grp2 = new QGroupBox(client);
    grp2->setObjectName(QStringLiteral("grp2"));
    grp2->setGeometry(8, 216, 185, 200);
    img1 = new QLabel(client);
    img1->setObjectName(QStringLiteral("img1"));
    img1->setGeometry(200, 8, 425, 408);
    img1->setFrameStyle(QFrame::Box | QFrame::Plain);
    img1->setStyleSheet(QStringLiteral("background: white;"));

    sb1 = new QStatusBar(this);
    sb1->setObjectName(QStringLiteral("sb1"));
    setStatusBar(sb1);
}

}  // namespace tornel::ui

// The 2D milling window (TForm7): a tool bar, two group boxes, a picture and a status bar, with
// no command behind them yet. Only the hidden 2D milling menu item shows it.
#pragma once

#include <QMainWindow>

class QGroupBox;
class QLabel;
class QStatusBar;
class QToolBar;

namespace tornel::ui {

class TForm7 : public QMainWindow {
    Q_OBJECT
public:
    explicit TForm7(QWidget* parent = nullptr);

    QToolBar* tlb1;
    QGroupBox* grp1;
    QGroupBox* grp2;
    QLabel* img1;
    QStatusBar* sb1;
};

}  // namespace tornel::ui

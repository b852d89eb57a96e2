// The About window (module Unit2): a picture, the program's name and version, what it was built
// with, and a close button.
#pragma once

#include <QWidget>

class QLabel;
class QPushButton;

namespace tornel::ui {

// What the Donate menu shows: this build knows no donation page to send the user to.
inline constexpr char kThankYouText[] = "Thank you for using Tornel!";

class TForm2 : public QWidget {
    Q_OBJECT
public:
    explicit TForm2(QWidget* parent = nullptr);

    QLabel* img1;
    QLabel* lbl1;
    QLabel* lbl2;
    QPushButton* btn_close;

    void btn_closeClick();
};

}  // namespace tornel::ui

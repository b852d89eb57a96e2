// The About window (module Unit2): a picture that leads to the donation page, the author and
// e-mail lines and a close button.
#pragma once

#include <QWidget>

class QLabel;
class QPushButton;

namespace tornel::ui {

// The donation web page, opened by the Donate menu and by a click on the About picture.
inline constexpr char kDonationAddress[] = "https://example.org/tornel/donate";

// Asks the desktop to open the donation page in the default browser; the result is not awaited.
void openDonationPage();

class TForm2 : public QWidget {
    Q_OBJECT
public:
    explicit TForm2(QWidget* parent = nullptr);

    QLabel* img1;
    QLabel* lbl1;
    QLabel* lbl2;
    QPushButton* btn_close;

    void btn_closeClick();
    void img1Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace tornel::ui

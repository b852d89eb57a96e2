// The About window (module Unit2): a picture, the program's name and version, what it was built
// with, and a close button.
#pragma once

#include <QWidget>

#include "lang/language_texts.h"

class QLabel;
class QPushButton;

namespace tornel::ui {

class TForm2 : public QWidget {
    Q_OBJECT
public:
    explicit TForm2(QWidget* parent = nullptr);
    // Its texts in the language the program started with.
    void setLanguage(const core::LanguageTexts& texts);

    QLabel* img1;
    QLabel* lbl1;
    QLabel* lbl2;
    QPushButton* btn_close;

    void btn_closeClick();
};

}  // namespace tornel::ui

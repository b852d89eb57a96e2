/*
 * Builds the fixed-size About dialog with a picture, two captions and a close button, then applies
 * the built-in language; setLanguage can be called again later with other texts.
 */
#include "about_window.h"

#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QtGlobal>

#include "platform/window_font.h"
#include "platform/window_language.h"

namespace tornel::ui {

TForm2::TForm2(QWidget* parent) : QWidget(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint) {
    setObjectName(QStringLiteral("Form2"));
    setWindowTitle(QStringLiteral("About"));
    setFont(platform::designFont(QStringLiteral("Tahoma")));
    setFixedSize(341, 206);
    move(580, 170);

    img1 = new QLabel(this);
    img1->setObjectName(QStringLiteral("img1"));
    img1->setPixmap(QPixmap(QStringLiteral(":/images/about.png")));
    img1->setGeometry(8, 7, 324, 156);

    lbl1 = new QLabel(QStringLiteral("Tornel 1.79: G-code for hobby CNC machines"), this);
    lbl1->setObjectName(QStringLiteral("lbl1"));
    lbl1->move(16, 168);
    // adjustSize makes the label as wide as its text.
    lbl1->adjustSize();

    // Only what is true of this copy: it names no maker's address and no licence of its own.
    lbl2 = new QLabel(QStringLiteral("Built with Qt %1").arg(QString::fromLatin1(qVersion())), this);
    lbl2->setObjectName(QStringLiteral("lbl2"));
    lbl2->move(16, 184);
    lbl2->adjustSize();

    btn_close = new QPushButton(QStringLiteral("ОК"), this);
    btn_close->setObjectName(QStringLiteral("btn_close"));
    btn_close->setGeometry(253, 169, 75, 25);
    connect(btn_close, &QPushButton::clicked, this, &TForm2::btn_closeClick);
    // Applied here, so the window has its texts before any caller sets a language.
    setLanguage(core::LanguageTexts::builtIn());
}

void TForm2::setLanguage(const core::LanguageTexts& texts) {
    platform::applyLanguageTable(*this, core::aboutWindowLanguageTable(), texts);
    // The language table replaces the caption's text, so the Qt version is put into it again
    // afterwards; both captions are then resized to fit their new texts.
    lbl2->setText(lbl2->text().arg(QString::fromLatin1(qVersion())));
    lbl1->adjustSize();
    lbl2->adjustSize();
}

void TForm2::btn_closeClick() { close(); }

}  // namespace tornel::ui

/*
 * Gives menu items keyboard letters. The bar's actions are walked twice, visible items first, then
 * hidden ones. Every item of one menu draws from the same set of taken letters, and each submenu
 * starts a set of its own. withMnemonic picks the letter and doubles every "&" already in the
 * text.
 */
#include "menu_mnemonics.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

namespace tornel::ui {
namespace {

QString shownAsIs(QString text) { return text.replace(QLatin1Char('&'), QStringLiteral("&&")); }

bool startsWord(const QString& text, qsizetype at) { return at == 0 || !text[at - 1].isLetterOrNumber(); }

void giveMnemonics(const QList<QAction*>& items) {
    QSet<QChar> taken;
    for (bool visible : {true, false}) {
        for (QAction* item : items) {
            if (item->isSeparator() || item->isVisible() != visible) continue;
            item->setText(withMnemonic(item->text(), taken));
            if (QMenu* menu = item->menu()) giveMnemonics(menu->actions());
        }
    }
}

}  // namespace

QString withMnemonic(const QString& plainText, QSet<QChar>& taken) {
    // Word starts are tried first, then any letter, compared in lower case. With "o" taken, "Open
    // file" gives "Open &file"; with "o" and "f" taken, the second pass gives "O&pen file".
    for (bool wordStartsOnly : {true, false}) {
        for (qsizetype at = 0; at < plainText.size(); ++at) {
            const QChar letter = plainText[at];
            if (!letter.isLetterOrNumber() || (wordStartsOnly && !startsWord(plainText, at))) continue;
            if (taken.contains(letter.toLower())) continue;
            taken.insert(letter.toLower());
            return shownAsIs(plainText.left(at)) + QLatin1Char('&') + shownAsIs(plainText.mid(at));
        }
    }
    return shownAsIs(plainText);
}

void giveMnemonics(QMenuBar& bar) { giveMnemonics(bar.actions()); }

}  // namespace tornel::ui

// Keyboard access to the menus: Alt with a letter opens a menu, and in an open menu a letter
// picks an item. The menu texts come from language files, so the letters are chosen here.
#pragma once

#include <QSet>
#include <QString>

class QMenuBar;

namespace tornel::ui {

// The text with "&" before the first letter of a word whose letter is not in taken yet, else
// before any letter not taken; the letter is added to taken. A "&" of the text itself is shown
// as it is. A text whose letters are all taken gets none.
QString withMnemonic(const QString& plainText, QSet<QChar>& taken);

// Gives every item of the menu bar and of its menus a letter of its own within its menu, visible
// items first. The texts must not hold mnemonics yet.
void giveMnemonics(QMenuBar& bar);

}  // namespace tornel::ui

// A window's texts from the language the program started with: each row of the window's table
// put on the control its object name names, and the texts its commands show.
#pragma once

#include <QString>
#include <span>
#include <string_view>
#include <vector>

#include "lang/language_table.h"
#include "lang/language_texts.h"

class QLabel;
class QWidget;

namespace tornel::platform {

// The text of key as the window shows it.
QString languageText(const core::LanguageTexts& texts, std::string_view key);

// Puts each row's text, followed by its suffix, on its control in window: the window's own object
// name sets the caption (after captionPrefix), a menu its title, an item, label, button or group
// box its text, a row marked toolTip the tool tip instead. A row whose control does not exist is
// passed over. Gives the labels whose text changed, for a window that sizes them to their text.
std::vector<QLabel*> applyLanguageTable(QWidget& window, std::span<const core::LanguageTableRow> table,
                                        const core::LanguageTexts& texts, const QString& captionPrefix = {});

}  // namespace tornel::platform

/*
 * Applies a language's texts to a window's controls, found by object name. Each row's text is the
 * key's text plus a suffix, and it becomes the window title, the text of an action, menu, label,
 * button or group box, or a tool tip. The labels that were set come back in table order.
 */
#include "platform/window_language.h"

#include <QAbstractButton>
#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QWidget>

#include "platform/code_page.h"

namespace tornel::platform {
namespace {

// Control names and suffixes are read as Latin-1; only the key's text goes through the code page.
QString latin1(std::string_view text) { return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size())); }

// Sets the text or the tool tip of the control named control, when window has one.
void setControlText(QWidget& window, const QString& control, const QString& text, bool toolTip,
                    std::vector<QLabel*>& labels) {
    // Actions are looked up first because they are not widgets; a found action ends the search.
    if (auto* item = window.findChild<QAction*>(control)) {
        toolTip ? item->setToolTip(text) : item->setText(text);
        return;
    }
    auto* widget = window.findChild<QWidget*>(control);
    if (!widget) return;
    if (toolTip) {
        widget->setToolTip(text);
    } else if (auto* menu = qobject_cast<QMenu*>(widget)) {
        menu->setTitle(text);
    } else if (auto* label = qobject_cast<QLabel*>(widget)) {
        label->setText(text);
        labels.push_back(label);
    } else if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
        button->setText(text);
    } else if (auto* group = qobject_cast<QGroupBox*>(widget)) {
        group->setTitle(text);
    }
}

}  // namespace

QString languageText(const core::LanguageTexts& texts, std::string_view key) { return fromCodePage(texts.text(key)); }

std::vector<QLabel*> applyLanguageTable(QWidget& window, std::span<const core::LanguageTableRow> table,
                                        const core::LanguageTexts& texts, const QString& captionPrefix) {
    std::vector<QLabel*> labels;
    for (const core::LanguageTableRow& row : table) {
        if (row.control.empty()) continue;
        const QString text = languageText(texts, row.key) + latin1(row.suffix);
        const QString control = latin1(row.control);
        // The window's own name sets its title with the prefix; any other control, or a tool tip,
        // goes to setControlText.
        if (control == window.objectName() && !row.toolTip)
            window.setWindowTitle(captionPrefix + text);
        else
            setControlText(window, control, text, row.toolTip, labels);
    }
    return labels;
}

}  // namespace tornel::platform

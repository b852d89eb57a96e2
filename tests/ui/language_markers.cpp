/*
 * Builds a language file in which every value is the marker followed by its own key, then scans
 * windows, plain lists and recorded dialogs for texts that lack that marker. markerLanguageFile
 * reads each key's default text from the language tables so that its %1-style places survive.
 * markerProgramFolder writes that file where a program folder keeps its Lang files.
 * textsWithoutMarker walks the visible child widgets by kind and recurses into menus through
 * addMenu. Every finder applies one rule: a text is reported only if it is non-empty, lacks the
 * marker and holds a letter.
 */
#include "language_markers.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QWidget>
#include <map>

#include "lang/language_table.h"
#include "platform/dialogs.h"
#include "scripted_dialogs.h"
#include "window_fixture.h"

namespace tornel::test {
namespace {

// Built once and shared, so every check compares against the same decoded character, not the
// single Windows-1251 byte of kLanguageMarker.
const QString& marker() {
    static const QString text = QString::fromUtf8("§");
    return text;
}

// The "%1" style places of text, in their order.
std::string placeholders(std::string_view text) {
    // Each % followed by a digit 1 to 9 appends " %N", so "Saved %1 of %2" gives " %1 %2". The
    // loop stops one short of the end, so a trailing % is never read past, and %0 or %% adds
    // nothing.
    std::string found;
    for (std::size_t i = 0; i + 1 < text.size(); ++i)
        if (text[i] == '%' && text[i + 1] >= '1' && text[i + 1] <= '9') found.append(" %").push_back(text[i + 1]);
    return found;
}

// The object name placed in front tells which control a reported text belongs to.
void addIfUnmarked(QStringList& found, const QObject& control, const QString& text) {
    if (text.isEmpty() || text.contains(marker()) || isWordless(text)) return;
    found << control.objectName() + QStringLiteral(": ") + text;
}

void addMenu(QStringList& found, const QMenu& menu, const QStringList& showsData) {
    addIfUnmarked(found, menu, menu.title());
    // A menu named in showsData has its title checked but not its items, such as the recent-file
    // names.
    if (showsData.contains(menu.objectName())) return;
    for (const QAction* item : menu.actions()) {
        if (!item->isVisible() || item->isSeparator()) continue;
        if (item->menu()) {
            addMenu(found, *item->menu(), showsData);
            continue;
        }
        addIfUnmarked(found, *item, item->text());
        // A tool tip equal to the text with its & removed is the one Qt derives from the text, so
        // it is checked only when it differs; otherwise one missing marker would be reported
        // twice.
        if (item->toolTip() != item->text().remove(QLatin1Char('&'))) addIfUnmarked(found, *item, item->toolTip());
    }
}

}  // namespace

std::string markerLanguageFile() {
    std::string bytes = "[Lang]\r\n";
    // emplace keeps the first default met for a key. A key with no row reads as empty through
    // operator[] and gets no places.
    std::map<std::string_view, std::string_view> defaults;
    for (auto table : core::languageTables())
        for (const core::LanguageTableRow& row : table) defaults.emplace(row.key, row.defaultText);
    // Each line is Key=, the marker byte, the key and then the default's places, ending in CR LF;
    // a default of "Feed %1" gives a value of the marker, the key and " %1".
    for (std::string_view key : core::languageFileKeys())
        bytes.append(key)
            .append("=")
            .append(kLanguageMarker)
            .append(key)
            .append(placeholders(defaults[key]))
            .append("\r\n");
    return bytes;
}

std::string markerProgramFolder(const TestFolder& folder) {
    // mkpath creates both program and Lang, so the write below always has its folder.
    QDir().mkpath(folder.path(QStringLiteral("program/Lang")));
    folder.write(QStringLiteral("program/Lang/English.lng"), markerLanguageFile());
    return folder.path(QStringLiteral("program")).toStdString();
}

bool isWordless(const QString& text) {
    for (QChar c : text)
        if (c.isLetter()) return false;
    return true;
}

QStringList textsWithoutMarker(QWidget& window, const QStringList& showsData) {
    QStringList found;
    // The caption is checked even though the window is not a child of itself.
    addIfUnmarked(found, window, window.windowTitle());
    for (QWidget* control : window.findChildren<QWidget*>()) {
        // isVisibleTo counts a control shown inside the window even while the window itself is
        // hidden.
        if (!control->isVisibleTo(&window) || showsData.contains(control->objectName())) continue;
        if (auto* label = qobject_cast<QLabel*>(control))
            addIfUnmarked(found, *label, label->text());
        else if (auto* button = qobject_cast<QAbstractButton*>(control))
            addIfUnmarked(found, *button, button->text());
        else if (auto* group = qobject_cast<QGroupBox*>(control))
            addIfUnmarked(found, *group, group->title());
        else if (auto* box = qobject_cast<QComboBox*>(control))
            for (int i = 0; i < box->count(); ++i) addIfUnmarked(found, *box, box->itemText(i));
        else if (auto* bar = qobject_cast<QMenuBar*>(control))
            for (const QAction* top : bar->actions()) {
                if (!top->isVisible()) continue;
                if (top->menu())
                    addMenu(found, *top->menu(), showsData);
                else
                    addIfUnmarked(found, *top, top->text());
            }
        // Tool tips are checked on every visible control, whatever its kind, menu bars included.
        addIfUnmarked(found, *control, control->toolTip());
    }
    return found;
}

QStringList withoutMarker(const QStringList& texts) {
    QStringList found;
    for (const QString& text : texts)
        if (!text.isEmpty() && !text.contains(marker()) && !isWordless(text)) found << text;
    return found;
}

QStringList shownWithoutMarker(const ScriptedDialogs& dialogs) {
    const QString programName = QString::fromLatin1(platform::kApplicationTitle);
    QStringList texts;
    for (const ScriptedDialogs::Prompt& prompt : dialogs.prompts) texts << prompt.caption << prompt.prompt;
    for (const auto* boxes : {&dialogs.confirmations, &dialogs.messages, &dialogs.notices, &dialogs.errors})
        for (const ScriptedDialogs::Box& box : *boxes) {
            // A box titled with the program's name is expected, so only its text is checked.
            if (box.title != programName) texts << box.title;
            texts << box.text;
        }
    return withoutMarker(texts);
}

}  // namespace tornel::test

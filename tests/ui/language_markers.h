// A language file whose every text is a marker, and the visible texts of a window that do not
// carry one: a text the window shows without taking it from the language file.
#pragma once

#include <QString>
#include <QStringList>
#include <string>

class QWidget;

namespace tornel::test {

class ScriptedDialogs;
class TestFolder;

// The marker every text of markerLanguageFile() starts with.
inline constexpr char kLanguageMarker[] = "\xA7";  // "§" in Windows-1251

// "[Lang]" with each key the program reads set to "§Key", followed by the "%1", "%2"… its
// default holds, so texts filled in by the window still take their values.
std::string markerLanguageFile();

// Writes markerLanguageFile() as Lang/English.lng of the folder "program" in folder, and gives
// that program folder: windows started from it read the markers when prog.ini names no language.
std::string markerProgramFolder(const TestFolder& folder);

// Whether text needs a language at all: one with no letter (a number, a unit-free value, a
// blank) does not.
bool isWordless(const QString& text);

// Every text a user can see on window that holds no marker and is not wordless: its caption,
// the texts of its visible labels, buttons, group boxes, choice boxes' items, menus and their
// visible items, and the
// tool tips of its visible controls; each as "objectName: text". Controls named in showsData
// hold the user's data (a file name, a size measured) and are passed over; a menu named there
// keeps its title checked, its items are data (the recent files).
QStringList textsWithoutMarker(QWidget& window, const QStringList& showsData = {});

// The same for texts already gathered.
QStringList withoutMarker(const QStringList& texts);

// The same for every prompt and box the dialogs showed: captions, prompts, titles and texts; a
// title that is the program's name is passed over.
QStringList shownWithoutMarker(const ScriptedDialogs& dialogs);

}  // namespace tornel::test

// Which texts a language file sets: for every window, each key of the "Lang" section with its
// default and the control that shows it, in the order of reading. A key's default is the text the
// window shows without a language file.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tornel::core {

// One text of a window. The text goes to the control of that object name (the window's own name
// means its caption), followed by suffix, or to its tool tip. Every text also stays for the
// window's commands (LanguageTexts); a row without a control is such a text only: a prompt, a
// message, a caption a command switches to. Rows of one key share its default, written in UTF-8.
struct LanguageTableRow {
    std::string_view key;
    std::string_view defaultText;
    std::string_view control;
    std::string_view suffix = {};
    bool toolTip = false;
};

// The main window's texts in reading order; a key that serves several controls stands once for
// each of them.
std::span<const LanguageTableRow> mainWindowLanguageTable();
// The settings window's texts.
std::span<const LanguageTableRow> settingsWindowLanguageTable();
// The texts the main window's commands show: prompts, message boxes, the status bar's reports,
// the answers of the dialogs' buttons.
std::span<const LanguageTableRow> messageLanguageTable();
// The About window.
std::span<const LanguageTableRow> aboutWindowLanguageTable();
// The bitmap window, the Picture window and the viewer: their controls and what their commands
// show.
std::span<const LanguageTableRow> bmpWindowLanguageTable();
std::span<const LanguageTableRow> pictureWindowLanguageTable();
std::span<const LanguageTableRow> viewWindowLanguageTable();

// Every table above, in the order a language file lists their keys.
std::vector<std::span<const LanguageTableRow>> languageTables();

// Every key the windows read, each once, in the order of first use: what a language file holds.
std::vector<std::string_view> languageFileKeys();

// A text longer than this is cut: the program always read values into a buffer of 2048 bytes.
inline constexpr std::size_t kLanguageTextLimit = 2047;

// "Lang/English.lng" in the executable's folder.
std::string defaultLangFileName(const std::string& executableDir);

// The folder whose "Lang" holds the shipped language files and guides: the executable's own folder
// when Lang stands there (a build, or a copy unpacked anywhere), otherwise installedDataDir (the
// share folder of an installed program, bin/../share/tornel) when Lang stands there, otherwise
// the executable's folder still. The result goes where the functions here take executableDir.
std::string shippedFilesFolder(const std::string& executableDir, const std::string& installedDataDir);

// Where the user guide the kept text Help_file names may stand, in the order to try: as it is
// when absolute, otherwise beside the language file, then in the Lang folder beside the
// executable (a language file of the user's own kept elsewhere still finds the shipped guides).
std::vector<std::string> helpGuidePaths(const std::string& helpFile, const std::string& langFileName,
                                        const std::string& executableDir);

}  // namespace tornel::core

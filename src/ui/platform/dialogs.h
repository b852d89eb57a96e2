// The standard dialogs the windows use: file open and save, the input box, the Yes/No
// confirmation, the plain message box and the error box. The windows reach them only through
// Dialogs, so tests put scripted answers in their place and no test waits on a modal box.
#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

class QWidget;

namespace tornel::platform {

// The application title, the title of the error and message boxes.
inline constexpr char kApplicationTitle[] = "Tornel";

// A file dialog as a window keeps it for the whole run: its filter ("Excellon (.drl)|*.drl|",
// pairs of description and pattern, each part followed by "|") and the name chosen last.
struct FileDialog {
    std::string filter;
    QString fileName;
    // The file type shown chosen: the index of its pair in filter. The dialog starts with it and
    // leaves the one the user chose.
    int filterIndex = 0;
    // Where the dialog starts while fileName names no folder; empty: where a dialog was last.
    QString initialFolder;
};

// The filter pairs in Qt's form, "Description (pattern)", in their order.
QStringList qtNameFilters(std::string_view filter);
// The pattern of the pair at index ("*.tap"); empty when there is none.
std::string filterPattern(std::string_view filter, int index);

// The captions of the boxes' buttons, in the language the program started with.
struct DialogButtonTexts {
    QString yes = QStringLiteral("&Yes");
    QString no = QStringLiteral("&No");
    QString ok = QStringLiteral("OK");
    QString cancel = QStringLiteral("Cancel");
};

class Dialogs {
public:
    virtual ~Dialogs() = default;

    void setButtonTexts(DialogButtonTexts texts) { buttonTexts_ = std::move(texts); }
    const DialogButtonTexts& buttonTexts() const { return buttonTexts_; }

    // Shows the dialog starting at dialog.fileName. On OK the chosen name becomes
    // dialog.fileName, the chosen file type dialog.filterIndex, and the result is true; on Cancel
    // nothing changes. The open dialog does not require the name to exist; neither adds an
    // extension, and the save dialog asks nothing about an existing file: the window knows the
    // final name only after it, and asks then.
    virtual bool executeOpen(FileDialog& dialog) = 0;
    virtual bool executeSave(FileDialog& dialog) = 0;

    // The input box: caption, prompt (lines separated by CR LF), pre-filled and selected text
    // of at most 255 characters. The typed text on OK; nothing on Cancel or close.
    virtual std::optional<QString> inputBox(const QString& caption, const QString& prompt, const QString& initial) = 0;
    // Question icon, buttons "&Yes" and "&No"; true for Yes.
    virtual bool confirm(const QString& title, const QString& question) = 0;
    // No icon, one OK button.
    virtual void message(const QString& title, const QString& text) = 0;
    // The same box without waiting for OK: the command goes on while it stands (how a drill
    // file is read, shown before the command's questions). By default the plain message box.
    virtual void notice(const QString& title, const QString& text) { message(title, text); }
    // Error icon, one OK button.
    virtual void error(const QString& title, const QString& text) = 0;

private:
    DialogButtonTexts buttonTexts_;
};

// The error box of a failed command: titled with the application title, the message with the
// final "." a failed command's box adds.
void showCommandError(Dialogs& dialogs, std::string_view message);

// Runs a command and gives the message of its failure, nothing when it ran through: a command
// error's own text, or what another exception says (memory that ran out, for one).
std::optional<std::string> commandFailure(const std::function<void()>& command);

// The dialogs shown on screen.
class QtDialogs : public Dialogs {
public:
    // The window the boxes are centred on; none centres them on the screen.
    void setParentWindow(QWidget* parent) { parent_ = parent; }

    bool executeOpen(FileDialog& dialog) override;
    bool executeSave(FileDialog& dialog) override;
    std::optional<QString> inputBox(const QString& caption, const QString& prompt, const QString& initial) override;
    bool confirm(const QString& title, const QString& question) override;
    void message(const QString& title, const QString& text) override;
    void notice(const QString& title, const QString& text) override;
    void error(const QString& title, const QString& text) override;

private:
    bool executeFileDialog(FileDialog& dialog, bool save);

    QWidget* parent_ = nullptr;
    QString lastFolder_;
};

}  // namespace tornel::platform

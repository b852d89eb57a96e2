// Dialogs that answer from a script and remember what the window showed, so a window test runs
// a whole command without a modal box.
#pragma once

#include <QString>
#include <QStringList>
#include <deque>
#include <functional>
#include <optional>
#include <vector>

#include "platform/dialogs.h"

namespace tornel::test {

class ScriptedDialogs : public platform::Dialogs {
public:
    struct Box {
        QString title;
        QString text;
    };
    struct Prompt {
        QString caption;
        QString prompt;
        QString initial;
    };

    // Answers in order; a dialog shown when its queue is empty is cancelled (a confirmation
    // answered No), and the test sees it in the records below.
    std::deque<std::optional<QString>> openAnswers;
    std::deque<std::optional<QString>> saveAnswers;
    // The file type picked in a save dialog answered with a name, by its index in the filter;
    // when empty, the type the dialog was shown with stays.
    std::deque<int> saveFilterChoices;
    std::deque<std::optional<QString>> inputAnswers;
    std::deque<bool> confirmAnswers;
    // Runs while an input box is open, as a user clicking around the waiting window would.
    std::function<void()> whileInputBoxOpen;

    // The dialogs as they were shown, before the answer changed them.
    std::vector<platform::FileDialog> openShown;
    std::vector<platform::FileDialog> saveShown;
    std::vector<Prompt> prompts;
    std::vector<Box> confirmations;
    std::vector<Box> messages;
    std::vector<Box> notices;  // the boxes that do not wait for OK
    std::vector<Box> errors;
    // Every dialog in the order shown: "open", "save", "prompt: caption", "confirm: text",
    // "message: text", "notice: text", "error: text".
    QStringList shownInOrder;

    bool executeOpen(platform::FileDialog& dialog) override;
    bool executeSave(platform::FileDialog& dialog) override;
    std::optional<QString> inputBox(const QString& caption, const QString& prompt, const QString& initial) override;
    bool confirm(const QString& title, const QString& question) override;
    void message(const QString& title, const QString& text) override;
    void notice(const QString& title, const QString& text) override;
    void error(const QString& title, const QString& text) override;

private:
    static bool answerFileDialog(platform::FileDialog& dialog, std::deque<std::optional<QString>>& answers,
                                 std::vector<platform::FileDialog>& shown);
};

}  // namespace tornel::test

/*
 * Each dialog override records what it was shown, in its own list and in shownInOrder, and then
 * takes the next answer from the front of its queue. An empty queue gives the cancel or No result.
 * The two file dialogs share answerFileDialog, which records the dialog before writing the answer
 * into it, so the records keep what the window proposed. inputBox first runs the one-shot
 * whileInputBoxOpen action and only then takes its answer.
 */
#include "scripted_dialogs.h"

namespace tornel::test {

bool ScriptedDialogs::answerFileDialog(platform::FileDialog& dialog, std::deque<std::optional<QString>>& answers,
                                       std::vector<platform::FileDialog>& shown) {
    // Recorded before the answer is written in, so openShown and saveShown keep the name the
    // window proposed.
    shown.push_back(dialog);
    if (answers.empty()) return false;
    std::optional<QString> answer = answers.front();
    answers.pop_front();
    // A nullopt entry is used up like a name, but it cancels the dialog.
    if (!answer) return false;
    dialog.fileName = *answer;
    return true;
}

bool ScriptedDialogs::executeOpen(platform::FileDialog& dialog) {
    shownInOrder << QStringLiteral("open");
    return answerFileDialog(dialog, openAnswers, openShown);
}

bool ScriptedDialogs::executeSave(platform::FileDialog& dialog) {
    shownInOrder << QStringLiteral("save");
    if (!answerFileDialog(dialog, saveAnswers, saveShown)) return false;
    // A filter choice is taken only after a save answered with a name; a cancelled save leaves
    // this queue as it was.
    if (!saveFilterChoices.empty()) {
        dialog.filterIndex = saveFilterChoices.front();
        saveFilterChoices.pop_front();
    }
    return true;
}

std::optional<QString> ScriptedDialogs::inputBox(const QString& caption, const QString& prompt,
                                                 const QString& initial) {
    prompts.push_back({caption, prompt, initial});
    shownInOrder << QStringLiteral("prompt: ") + caption;
    if (whileInputBoxOpen) {
        // Moved out and cleared before it runs, so the action runs once even if it opens another
        // input box.
        auto action = std::move(whileInputBoxOpen);
        whileInputBoxOpen = nullptr;
        action();
    }
    // The answer is taken after the action, so the action can still add input answers.
    if (inputAnswers.empty()) return std::nullopt;
    std::optional<QString> answer = inputAnswers.front();
    inputAnswers.pop_front();
    return answer;
}

bool ScriptedDialogs::confirm(const QString& title, const QString& question) {
    confirmations.push_back({title, question});
    shownInOrder << QStringLiteral("confirm: ") + question;
    if (confirmAnswers.empty()) return false;
    bool answer = confirmAnswers.front();
    confirmAnswers.pop_front();
    return answer;
}

void ScriptedDialogs::notice(const QString& title, const QString& text) {
    notices.push_back({title, text});
    shownInOrder << QStringLiteral("notice: ") + text;
}

void ScriptedDialogs::message(const QString& title, const QString& text) {
    messages.push_back({title, text});
    shownInOrder << QStringLiteral("message: ") + text;
}

void ScriptedDialogs::error(const QString& title, const QString& text) {
    errors.push_back({title, text});
    shownInOrder << QStringLiteral("error: ") + text;
}

}  // namespace tornel::test

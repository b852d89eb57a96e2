#include "scripted_dialogs.h"

namespace tornel::test {

bool ScriptedDialogs::answerFileDialog(platform::FileDialog& dialog, std::deque<std::optional<QString>>& answers,
                                       std::vector<platform::FileDialog>& shown) {
    shown.push_back(dialog);
    if (answers.empty()) return false;
    std::optional<QString> answer = answers.front();
    answers.pop_front();
    if (!answer) return false;
    dialog.fileName = *answer;
    return true;
}

bool ScriptedDialogs::executeOpen(platform::FileDialog& dialog) {
    return answerFileDialog(dialog, openAnswers, openShown);
}

bool ScriptedDialogs::executeSave(platform::FileDialog& dialog) {
    return answerFileDialog(dialog, saveAnswers, saveShown);
}

std::optional<QString> ScriptedDialogs::inputBox(const QString& caption, const QString& prompt,
                                                 const QString& initial) {
    prompts.push_back({caption, prompt, initial});
    if (whileInputBoxOpen) {
        auto action = std::move(whileInputBoxOpen);
        whileInputBoxOpen = nullptr;
        action();
    }
    if (inputAnswers.empty()) return std::nullopt;
    std::optional<QString> answer = inputAnswers.front();
    inputAnswers.pop_front();
    return answer;
}

bool ScriptedDialogs::confirm(const QString& title, const QString& question) {
    confirmations.push_back({title, question});
    if (confirmAnswers.empty()) return false;
    bool answer = confirmAnswers.front();
    confirmAnswers.pop_front();
    return answer;
}

void ScriptedDialogs::message(const QString& title, const QString& text) { messages.push_back({title, text}); }

void ScriptedDialogs::error(const QString& title, const QString& text) { errors.push_back({title, text}); }

}  // namespace tornel::test

// The dialogs of a window bench: no box ever waits for a person.
#pragma once

#include <QString>
#include <QStringList>
#include <optional>

#include "platform/dialogs.h"

namespace tornel::bench {

// Opens the file it is given (or the files, in turn), saves under fileToSave when it names one,
// and answers Cancel everywhere else.
class OpenOnlyDialogs : public platform::Dialogs {
public:
    QString fileToOpen;
    QString fileToSave;
    QStringList filesInTurn;
    bool executeOpen(platform::FileDialog& dialog) override {
        if (!filesInTurn.isEmpty()) {
            dialog.fileName = filesInTurn[nextFile_++ % filesInTurn.size()];
            return true;
        }
        dialog.fileName = fileToOpen;
        return true;
    }
    bool executeSave(platform::FileDialog& dialog) override {
        if (fileToSave.isEmpty()) return false;
        dialog.fileName = fileToSave;
        return true;
    }
    std::optional<QString> inputBox(const QString&, const QString&, const QString&) override { return std::nullopt; }
    bool confirm(const QString&, const QString&) override { return false; }
    void message(const QString&, const QString&) override {}
    void error(const QString&, const QString&) override {}

private:
    int nextFile_ = 0;
};

}  // namespace tornel::bench

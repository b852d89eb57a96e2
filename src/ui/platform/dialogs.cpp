#include "platform/dialogs.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <exception>

#include "gcode/command_error.h"
#include "platform/code_page.h"

namespace tornel::platform {

QStringList qtNameFilters(std::string_view filter) {
    QStringList parts = fromCodePage(filter).split(QLatin1Char('|'));
    QStringList filters;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        if (parts[i].isEmpty() && parts[i + 1].isEmpty()) continue;
        filters.append(parts[i] + QStringLiteral(" (") + parts[i + 1].replace(QLatin1Char(';'), QLatin1Char(' ')) +
                       QLatin1Char(')'));
    }
    return filters;
}

void showCommandError(Dialogs& dialogs, std::string_view message) {
    dialogs.error(QString::fromLatin1(kApplicationTitle), fromMessage(core::errorBoxText(core::shownMessage(message))));
}

std::optional<std::string> commandFailure(const std::function<void()>& command) {
    try {
        command();
    } catch (const core::CommandError& error) {
        return error.message();
    } catch (const std::exception& error) {
        return std::string(error.what());
    }
    return std::nullopt;
}

bool QtDialogs::executeOpen(FileDialog& dialog) { return executeFileDialog(dialog, false); }

bool QtDialogs::executeSave(FileDialog& dialog) { return executeFileDialog(dialog, true); }

bool QtDialogs::executeFileDialog(FileDialog& dialog, bool save) {
    QFileDialog box(parent_);
    box.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    // A typed name that does not exist is handed on; reading it then fails with the open error.
    box.setFileMode(QFileDialog::AnyFile);
    // The description is shown as the filter says it, without Qt adding the pattern again.
    box.setOption(QFileDialog::HideNameFilterDetails);
    box.setNameFilters(qtNameFilters(dialog.filter));
    // A name without folders (the save proposal) starts in the folder a dialog used last.
    if (QFileInfo(dialog.fileName).isRelative()) {
        if (!dialog.initialFolder.isEmpty())
            box.setDirectory(dialog.initialFolder);
        else if (!lastFolder_.isEmpty())
            box.setDirectory(lastFolder_);
    }
    if (!dialog.fileName.isEmpty()) box.selectFile(dialog.fileName);
    if (box.exec() != QDialog::Accepted || box.selectedFiles().isEmpty()) return false;
    dialog.fileName = box.selectedFiles().constFirst();
    lastFolder_ = QFileInfo(dialog.fileName).absolutePath();
    return true;
}

std::optional<QString> QtDialogs::inputBox(const QString& caption, const QString& prompt, const QString& initial) {
    QInputDialog box(parent_);
    box.setInputMode(QInputDialog::TextInput);
    box.setWindowTitle(caption);
    QString lines = prompt;
    box.setLabelText(lines.replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    box.setTextValue(initial);
    if (QLineEdit* edit = box.findChild<QLineEdit*>()) {
        edit->setMaxLength(255);
        edit->selectAll();
    }
    if (box.exec() != QDialog::Accepted) return std::nullopt;
    return box.textValue();
}

bool QtDialogs::confirm(const QString& title, const QString& question) {
    QMessageBox box(QMessageBox::Question, title, question, QMessageBox::NoButton, parent_);
    QPushButton* yes = box.addButton(QStringLiteral("&Yes"), QMessageBox::YesRole);
    box.addButton(QStringLiteral("&No"), QMessageBox::NoRole);
    box.exec();
    return box.clickedButton() == yes;
}

void QtDialogs::message(const QString& title, const QString& text) {
    QMessageBox box(QMessageBox::NoIcon, title, text, QMessageBox::Ok, parent_);
    box.exec();
}

void QtDialogs::error(const QString& title, const QString& text) {
    QMessageBox box(QMessageBox::Critical, title, text, QMessageBox::Ok, parent_);
    box.exec();
}

}  // namespace tornel::platform

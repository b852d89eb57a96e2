/*
 * Turns the program's "description|patterns|" filter strings into Qt name filters, and an index
 * back into the chosen type's pattern. It turns thrown errors into message text and shows the
 * program's dialogs through Qt with the texts of buttonTexts. File dialogs keep the last chosen
 * folder in lastFolder_ for the next dialog given a bare name. Both filter functions skip the same
 * empty pairs, so a dialog's filterIndex picks the same type in either.
 */
#include "platform/dialogs.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <algorithm>
#include <exception>
#include <vector>

#include "base/command_error.h"
#include "platform/code_page.h"

namespace tornel::platform {

QStringList qtNameFilters(std::string_view filter) {
    // "Programs|*.tap;*.nc|All Files (*.*)|*.*|" splits into five parts, the last one empty. Pairs
    // are read two at a time and an odd part left over is dropped, giving "Programs (*.tap *.nc)"
    // and "All Files (*.*) (*.*)".
    QStringList parts = fromCodePage(filter).split(QLatin1Char('|'));
    QStringList filters;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        // A pair with both parts empty is dropped.
        if (parts[i].isEmpty() && parts[i + 1].isEmpty()) continue;
        // Qt separates patterns by spaces, where the filter uses semicolons.
        filters.append(parts[i] + QStringLiteral(" (") + parts[i + 1].replace(QLatin1Char(';'), QLatin1Char(' ')) +
                       QLatin1Char(')'));
    }
    return filters;
}

std::string filterPattern(std::string_view filter, int index) {
    std::vector<std::string_view> patterns;
    std::size_t start = 0;
    std::vector<std::string_view> parts;
    // Split on "|" by hand: a trailing bar adds no empty part, and text after the last bar becomes
    // a final part.
    while (start < filter.size()) {
        const std::size_t bar = filter.find('|', start);
        if (bar == std::string_view::npos) break;
        parts.push_back(filter.substr(start, bar - start));
        start = bar + 1;
    }
    if (start < filter.size()) parts.push_back(filter.substr(start));
    // The pairs qtNameFilters leaves out, both parts empty, do not count.
    for (std::size_t i = 0; i + 1 < parts.size(); i += 2)
        if (!parts[i].empty() || !parts[i + 1].empty()) patterns.push_back(parts[i + 1]);
    // A negative index, or one past the kept pairs, gives an empty pattern.
    if (index < 0 || static_cast<std::size_t>(index) >= patterns.size()) return {};
    return std::string(patterns[static_cast<std::size_t>(index)]);
}

void showCommandError(Dialogs& dialogs, std::string_view message) {
    dialogs.error(QString::fromLatin1(kApplicationTitle), fromMessage(core::errorBoxText(core::shownMessage(message))));
}

// Runs command and returns the text of what it throws: a CommandError's message, else what().
// Other thrown types pass through uncaught. Nullopt means it ran through.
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
    const QStringList filters = qtNameFilters(dialog.filter);
    box.setNameFilters(filters);
    if (dialog.filterIndex >= 0 && dialog.filterIndex < filters.size())
        box.selectNameFilter(filters[dialog.filterIndex]);
    // Save dialogs do not ask about replacing a file; a caller asks itself, as
    // PictureOutputFile::choose does on the final name.
    if (save) box.setOption(QFileDialog::DontConfirmOverwrite);
    // A name without folders (the save proposal) starts in the folder a dialog used last.
    if (QFileInfo(dialog.fileName).isRelative()) {
        // The caller's folder is used before the remembered one.
        if (!dialog.initialFolder.isEmpty())
            box.setDirectory(dialog.initialFolder);
        else if (!lastFolder_.isEmpty())
            box.setDirectory(lastFolder_);
    }
    if (!dialog.fileName.isEmpty()) box.selectFile(dialog.fileName);
    // Cancel, or acceptance with no file, leaves dialog as it was.
    if (box.exec() != QDialog::Accepted || box.selectedFiles().isEmpty()) return false;
    dialog.fileName = box.selectedFiles().constFirst();
    // The chosen type's place among the shown filters, or 0 when it is not found. It counts only
    // kept pairs, as filterPattern does.
    dialog.filterIndex = std::max<int>(0, filters.indexOf(box.selectedNameFilter()));
    // Remembered for the next dialog given a relative name.
    lastFolder_ = QFileInfo(dialog.fileName).absolutePath();
    return true;
}

std::optional<QString> QtDialogs::inputBox(const QString& caption, const QString& prompt, const QString& initial) {
    QInputDialog box(parent_);
    box.setInputMode(QInputDialog::TextInput);
    box.setWindowTitle(caption);
    QString lines = prompt;
    // Prompts may carry Windows line ends; the label gets plain newlines.
    box.setLabelText(lines.replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    box.setTextValue(initial);
    box.setOkButtonText(buttonTexts().ok);
    box.setCancelButtonText(buttonTexts().cancel);
    // The dialog's own line edit, found as its child: input is capped at 255 characters, and the
    // text is selected so typing replaces it.
    if (QLineEdit* edit = box.findChild<QLineEdit*>()) {
        edit->setMaxLength(255);
        edit->selectAll();
    }
    if (box.exec() != QDialog::Accepted) return std::nullopt;
    return box.textValue();
}

bool QtDialogs::confirm(const QString& title, const QString& question) {
    // Starts with no buttons so Yes and No carry the language's texts. Closing the box any way but
    // Yes returns false.
    QMessageBox box(QMessageBox::Question, title, question, QMessageBox::NoButton, parent_);
    QPushButton* yes = box.addButton(buttonTexts().yes, QMessageBox::YesRole);
    box.addButton(buttonTexts().no, QMessageBox::NoRole);
    box.exec();
    return box.clickedButton() == yes;
}

void QtDialogs::message(const QString& title, const QString& text) {
    QMessageBox box(QMessageBox::NoIcon, title, text, QMessageBox::Ok, parent_);
    box.button(QMessageBox::Ok)->setText(buttonTexts().ok);
    box.exec();
}

void QtDialogs::notice(const QString& title, const QString& text) {
    // Modeless and deleted on close, so notice returns at once, unlike message and error, which
    // block in exec.
    auto* box = new QMessageBox(QMessageBox::Information, title, text, QMessageBox::Ok, parent_);
    box->button(QMessageBox::Ok)->setText(buttonTexts().ok);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setModal(false);
    box->show();
}

void QtDialogs::error(const QString& title, const QString& text) {
    QMessageBox box(QMessageBox::Critical, title, text, QMessageBox::Ok, parent_);
    box.button(QMessageBox::Ok)->setText(buttonTexts().ok);
    box.exec();
}

}  // namespace tornel::platform

/*
 * Sends a picture command's output to a file the user picks. choose runs the save dialog until a
 * name is accepted, and write gathers bytes and hands them to file_ in blocks of a megabyte.
 * commit writes the rest and puts the file in place on a worker thread, while the caller's waiting
 * callback keeps running. The two summary helpers word the count and size the program text shows
 * instead.
 */
#include "picture_output_file.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>
#include <chrono>
#include <future>

#include "files/program_file.h"
#include "platform/code_page.h"
#include "platform/dialogs.h"
#include "platform/window_language.h"

namespace tornel::ui {

namespace {

// One megabyte (2^20 bytes); write passes bytes on only once this much is held.
constexpr std::size_t kBlockBytes = std::size_t{1} << 20;

// The size as a user reads it: kilobytes below a megabyte, a tenth of a megabyte below ten, whole
// megabytes above.
QString sizeText(std::size_t bytes, const core::LanguageTexts& texts) {
    constexpr std::size_t kKilo = 1024;
    constexpr std::size_t kMega = kKilo * kKilo;
    const QString kilobytes = platform::languageText(texts, "Bmp_Kilobytes");
    const QString megabytes = platform::languageText(texts, "Bmp_Megabytes");
    // Rounded up: 1 500 bytes gives 2 kilobytes, 1 byte gives 1, and 0 gives 0.
    if (bytes < kMega) return kilobytes.arg((bytes + kKilo - 1) / kKilo);
    // One decimal: 2 621 440 bytes gives 2.5 megabytes.
    if (bytes < 10 * kMega) return megabytes.arg(static_cast<double>(bytes) / kMega, 0, 'f', 1);
    // Rounded to the nearest: 16 252 928 bytes (15.5 MB) gives 16.
    return megabytes.arg((bytes + kMega / 2) / kMega);
}

}  // namespace

PictureOutputFile::PictureOutputFile(std::string path) : path_(std::move(path)), file_(path_) {
    // A block is reserved up front, so appends below a block do not regrow the buffer.
    pending_.reserve(kBlockBytes);
}

std::optional<std::string> PictureOutputFile::choose(platform::Dialogs& dialogs, platform::FileDialog& dialog,
                                                     const core::LanguageTexts& texts) {
    // Loops until the user cancels or a name is taken. Declining to replace a file shows the
    // dialog again.
    while (dialogs.executeSave(dialog)) {
        std::string path = core::savedFileName(platform::toFileName(dialog.fileName),
                                               platform::filterPattern(dialog.filter, dialog.filterIndex));
        // Asked on the name the file gets, which the dialog never saw.
        const QFileInfo file(platform::fromFileName(path));
        // A dangling link counts as existing too, so it is asked about rather than silently
        // written over.
        if (!file.exists() && !file.isSymLink()) return path;
        if (dialogs.confirm(platform::languageText(texts, "Confirm_Title"),
                            QDir::toNativeSeparators(file.filePath()) + QLatin1Char('\n') +
                                platform::languageText(texts, "File_Exists_Confirm")))
            return path;
    }
    return std::nullopt;
}

void PictureOutputFile::write(std::string_view bytes) {
    pending_.append(bytes);
    // Below a block nothing reaches the disk. A single piece larger than a block is written whole.
    if (pending_.size() < kBlockBytes) return;
    file_.write(pending_);
    written_ += pending_.size();
    pending_.clear();
}

void PictureOutputFile::commit(const std::function<void()>& waiting) {
    file_.write(pending_);
    written_ += pending_.size();
    pending_.clear();
    // file_.commit() runs on its own thread. This thread polls every 10 ms and calls waiting
    // between polls, so waiting runs only on the caller's thread.
    std::future<void> committed = std::async(std::launch::async, [this] { file_.commit(); });
    while (committed.wait_for(std::chrono::milliseconds(10)) != std::future_status::ready) waiting();
    committed.get();  // its error, if any, as commit() threw it
}

QString PictureOutputFile::fileName() const { return QFileInfo(platform::fromFileName(path_)).fileName(); }

QString savedOutputSummary(const core::LanguageTexts& texts, std::string_view summaryKey, long long count,
                           std::size_t bytes, const QString& fileName) {
    // Fills %1, %2 and %3 of the key's text with the grouped count, the size text and the file
    // name.
    return platform::languageText(texts, summaryKey).arg(groupedCount(count), sizeText(bytes, texts), fileName);
}

QString groupedCount(long long count) {
    // The digits of the magnitude; the sign is put back after grouping.
    QString digits = QString::number(count < 0 ? -count : count);
    // Spaces go in from the right every three digits: "1250000" gets one at 4, then at 1, giving
    // "1 250 000".
    for (int at = digits.size() - 3; at > 0; at -= 3) digits.insert(at, QLatin1Char(' '));
    return count < 0 ? QLatin1Char('-') + digits : digits;
}

}  // namespace tornel::ui

// Where a picture command's output goes when it is too large for anyone to read in the program
// text: a file the user picks, written as the command makes it and put in place only when the
// command ran through, and the short summary the program text shows instead.
#pragma once

#include <QString>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "files/text_file.h"
#include "lang/language_texts.h"

namespace tornel::platform {
class Dialogs;
struct FileDialog;
}  // namespace tornel::platform

namespace tornel::ui {

// The file of one command's output. Written under a temporary name: a command that fails or is
// cancelled before commit() leaves the file that stood under the name as it was.
class PictureOutputFile {
public:
    explicit PictureOutputFile(std::string path);

    // Asks for the file in the save dialog (its filter and choice as the caller set them); the
    // chosen name gets the extension of the chosen type, and a file that exists is replaced only
    // when the user says so, asked in the words of texts. Nothing on Cancel.
    static std::optional<std::string> choose(platform::Dialogs& dialogs, platform::FileDialog& dialog,
                                             const core::LanguageTexts& texts);

    void write(std::string_view bytes);
    // Writes what is still held back and puts the file in place. Making sure the disk holds a
    // large file takes a while (a tenth of a second for 100 MB): waiting runs every few
    // milliseconds meanwhile, so the window keeps answering.
    void commit(const std::function<void()>& waiting);

    std::size_t byteCount() const { return written_ + pending_.size(); }
    // The name without its folders, as the summary shows it.
    QString fileName() const;

private:
    std::string path_;
    core::AtomicFile file_;
    // Pieces as small as one facet are gathered, so a file of millions of them is written in
    // a few large blocks.
    std::string pending_;
    std::size_t written_ = 0;
};

// What the program text shows instead of an output saved straight to a file, worded by the text
// of summaryKey ("STL of %1 facets, %2, saved as %3"): "STL of 2 000 000 facets, 96 MB, saved as
// relief.stl", "Program of 1 250 000 lines, 21 MB, saved as relief.tap".
QString savedOutputSummary(const core::LanguageTexts& texts, std::string_view summaryKey, long long count,
                           std::size_t bytes, const QString& fileName);

// A count with its thousands apart, as the summary shows it: 2000000 gives "2 000 000".
QString groupedCount(long long count);

}  // namespace tornel::ui

// The program text as the windows beside the main one reach it: the viewer draws it, the bitmap
// window replaces it. The main window owns it; a benchmark may hand the viewer a text of its own.
#pragma once

#include <string>
#include <string_view>

namespace tornel::ui {

class ProgramTextOwner {
public:
    // The text as it stands now, the user's edits included, in the program's code page.
    virtual std::string programText() const = 0;
    // Whether a command may replace the text: when it holds edits that are not saved, the user is
    // asked first.
    virtual bool mayReplaceProgram() = 0;
    // Puts a command's program (or drawing, or surface) into the text in one piece.
    virtual void replaceProgram(std::string_view text) = 0;

protected:
    ~ProgramTextOwner() = default;
};

}  // namespace tornel::ui

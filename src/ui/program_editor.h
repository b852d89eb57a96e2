// The program text box: a Scintilla editor that takes a whole program at once, so programs of
// hundreds of thousands of lines show quickly, with line numbers in the margin.
#pragma once

#include <Qsci/qsciscintilla.h>
#include <string>
#include <string_view>

namespace tornel::ui {

class ProgramEditor : public QsciScintilla {
    Q_OBJECT
public:
    explicit ProgramEditor(QWidget* parent = nullptr);

    // The font of the text and of the line numbers.
    void setTextFont(const QFont& font);
    // Replaces the whole text with a program in the program's code page (lines end in CR LF).
    // Edits that were not saved stay one undo away; a text without any is not kept, since a
    // large program kept twice would double the memory. The new program counts as unedited.
    void setProgram(std::string_view cp1251);
    // The text as it stands now, the user's edits included, in the program's code page.
    std::string program() const;

    // Whether the user changed the text since a command put it there or it was saved.
    bool hasUnsavedEdits() const { return isModified(); }
    void markSaved() { setModified(false); }

protected:
    // Alt with a key is a menu's: it never types into the program ("G90" became "G90ff").
    void keyPressEvent(QKeyEvent* event) override;

private:
    void fitLineNumberMargin();
    void fitScrollWidth(const std::string& utf8);

    int marginDigits_ = 0;
};

}  // namespace tornel::ui

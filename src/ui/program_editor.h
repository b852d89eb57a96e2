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
    void setProgram(std::string_view cp1251);
    // The text as it stands now, the user's edits included, in the program's code page.
    std::string program() const;

private:
    void fitLineNumberMargin();
    void fitScrollWidth(const std::string& utf8);

    int marginDigits_ = 0;
};

}  // namespace tornel::ui

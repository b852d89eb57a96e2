#include "program_editor.h"

#include <Qsci/qscicommandset.h>
#include <QFont>
#include <QKeyEvent>
#include <algorithm>

#include "base/cp1251.h"

namespace tornel::ui {

ProgramEditor::ProgramEditor(QWidget* parent) : QsciScintilla(parent) {
    setUtf8(true);
    setEolMode(QsciScintilla::EolWindows);
    setWrapMode(QsciScintilla::WrapNone);
    setMarginLineNumbers(0, true);
    setMarginType(0, QsciScintilla::NumberMargin);
    setMarginWidth(1, 0);
    setFrameShape(QFrame::Box);
    // The horizontal bar grows with the longest line shown instead of Scintilla's fixed width.
    SendScintilla(SCI_SETSCROLLWIDTH, 1);
    SendScintilla(SCI_SETSCROLLWIDTHTRACKING, 1);
    connect(this, &QsciScintilla::linesChanged, this, &ProgramEditor::fitLineNumberMargin);
    fitLineNumberMargin();
}

void ProgramEditor::setTextFont(const QFont& font) {
    // Scintilla sizes its text in points only.
    QFont pointFont = font;
    if (font.pointSizeF() <= 0) pointFont.setPointSizeF(font.pixelSize() * 72.0 / logicalDpiY());
    setFont(pointFont);
    setMarginsFont(pointFont);
    marginDigits_ = 0;
    fitLineNumberMargin();
}

void ProgramEditor::setProgram(std::string_view cp1251) {
    std::string utf8 = core::cp1251ToUtf8(cp1251);
    // Scintilla replaces the text in one undo step, which keeps both texts: only edits are worth it.
    const bool keepEdits = hasUnsavedEdits();
    if (!keepEdits) SendScintilla(SCI_SETUNDOCOLLECTION, 0);
    SendScintilla(SCI_SETTEXT, static_cast<unsigned long>(0), utf8.c_str());
    if (!keepEdits) {
        SendScintilla(SCI_EMPTYUNDOBUFFER);
        SendScintilla(SCI_SETUNDOCOLLECTION, 1);
    }
    markSaved();
    fitScrollWidth(utf8);
    fitLineNumberMargin();
}

void ProgramEditor::keyPressEvent(QKeyEvent* event) {
    constexpr Qt::KeyboardModifiers kChordKeys =
        Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier;
    const Qt::KeyboardModifiers chord = event->modifiers() & kChordKeys;
    // Ctrl+Alt is AltGr on some keyboards, which types "@" or a currency sign: it still types.
    // Scintilla's own Alt keys (Alt+Backspace undoes, Alt+Shift+arrows select a column) still work.
    const bool menuKey = (chord & Qt::AltModifier) && !(chord & Qt::ControlModifier) &&
                         !standardCommands()->boundTo(event->key() | static_cast<int>(chord.toInt()));
    if (menuKey) {
        event->ignore();
        return;
    }
    QsciScintilla::keyPressEvent(event);
}

std::string ProgramEditor::program() const {
    long length = SendScintilla(SCI_GETLENGTH);
    std::string utf8(static_cast<std::size_t>(length) + 1, '\0');
    SendScintilla(SCI_GETTEXT, static_cast<unsigned long>(length + 1), utf8.data());
    utf8.resize(static_cast<std::size_t>(length));
    return core::utf8ToCp1251(utf8);
}

void ProgramEditor::fitScrollWidth(const std::string& utf8) {
    // The horizontal bar reaches the longest line at once; measuring every line would cost
    // more than showing the text, and the longest in bytes is the widest but for a few pixels.
    // Lines end in LF (CR LF, or LF alone in an edited text), found with memchr.
    std::size_t longestStart = 0, longestLength = 0, start = 0;
    while (start <= utf8.size()) {
        std::size_t end = utf8.find('\n', start);
        if (end == std::string::npos) end = utf8.size();
        std::size_t length = end - start;
        if (length > 0 && utf8[end - 1] == '\r') --length;
        if (length > longestLength) {
            longestStart = start;
            longestLength = length;
        }
        start = end + 1;
    }
    std::string longest = utf8.substr(longestStart, longestLength) + "  ";
    long width = SendScintilla(SCI_TEXTWIDTH, static_cast<unsigned long>(STYLE_DEFAULT), longest.c_str());
    SendScintilla(SCI_SETSCROLLWIDTH, static_cast<unsigned long>(std::max(width, 1L)));
}

void ProgramEditor::fitLineNumberMargin() {
    int digits = 1;
    for (int n = lines(); n >= 10; n /= 10) ++digits;
    if (digits == marginDigits_) return;
    marginDigits_ = digits;
    setMarginWidth(0, QString(digits + 1, QLatin1Char('9')));
}

}  // namespace tornel::ui

// The program text: one contiguous buffer of lines, each ending in CR LF, that a command
// empties and appends to. The window and the CLI take the whole buffer when the command ends.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>

namespace tornel::core {

class ProgramText {
public:
    void clear() { text_.clear(); lineCount_ = 0; }

    // Appends one line made of the given pieces, and the line break.
    void addLine(std::initializer_list<std::string_view> pieces) {
        for (std::string_view piece : pieces) text_.append(piece);
        text_.append("\r\n", 2);
        ++lineCount_;
    }
    void addLine(std::string_view line) { addLine({line}); }

    const std::string& text() const { return text_; }
    std::size_t lineCount() const { return lineCount_; }
    void reserve(std::size_t bytes) { text_.reserve(bytes); }

private:
    std::string text_;
    std::size_t lineCount_ = 0;
};

}  // namespace tornel::core

// The errors a command can end with. Each carries the exact text the error box shows and, where
// a source line is at fault, its place.
#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>

namespace tornel::core {

// Any failure that ends a running command. message() is the text as the user reads it, whole:
// what() stops at the first NUL byte, and a source text may hold one.
class CommandError : public std::runtime_error {
public:
    explicit CommandError(std::string message) : std::runtime_error(message), message_(std::move(message)) {}
    const std::string& message() const { return message_; }

    // The 1-based source line at fault; 0 where none is (a field, a prompt's answer, a picture).
    // The window's box never shows it: the command line prints FILE:LINE before the message.
    std::size_t line() const { return line_; }
    // Which source of the command the line belongs to: 0, or 1 for the drill file of a drawing
    // made of a plot and a drill file.
    std::size_t source() const { return source_; }

    // A reader that knows the line at fault better than the line being read names it: a DXF
    // value is read lines before the end of its entity, where it is converted.
    void nameLine(std::size_t line) { line_ = line; }
    // The line loop gives the error its source, and the line it was reading unless the reader
    // named one.
    void placeIn(std::size_t source, std::size_t line) {
        source_ = source;
        if (line_ == 0) line_ = line;
    }

private:
    std::string message_;
    std::size_t line_ = 0;
    std::size_t source_ = 0;
};

// A failure to write the output (a full disk, a folder that does not exist): no source is at
// fault, so it has no place, and the message names the file itself.
class OutputError : public CommandError {
public:
    using CommandError::CommandError;
};

// A source text that is no number: "'12,5' is not a valid floating point value".
class NumberConversionError : public CommandError {
public:
    explicit NumberConversionError(std::string_view text);
    const std::string& text() const { return text_; }

protected:
    NumberConversionError(std::string_view text, std::string_view saying);

private:
    std::string text_;
};

// A source text that is a number beyond what a double holds, which no conversion can take either:
// "'1e400' is beyond the range of a floating point value".
class NumberRangeError : public NumberConversionError {
public:
    explicit NumberRangeError(std::string_view text);
};

// The error box text: a "." is added when the message ends in a character above ".".
std::string errorBoxText(std::string_view message);

// A message fit to show: one that quotes a whole ten-megabyte source line keeps its beginning
// and its end, with "..." between them, so a box or a terminal stays readable.
std::string shownMessage(std::string_view message);

}  // namespace tornel::core

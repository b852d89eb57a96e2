// The errors a command can end with. Each carries the exact text the error box shows.
#pragma once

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

private:
    std::string message_;
};

// A source text that is no number: "'12,5' is not a valid floating point value".
class NumberConversionError : public CommandError {
public:
    explicit NumberConversionError(std::string_view text);
    const std::string& text() const { return text_; }

private:
    std::string text_;
};

// The error box text: a "." is added when the message ends in a character above ".".
std::string errorBoxText(std::string_view message);

// A message fit to show: one that quotes a whole ten-megabyte source line keeps its beginning
// and its end, with "..." between them, so a box or a terminal stays readable.
std::string shownMessage(std::string_view message);

}  // namespace tornel::core

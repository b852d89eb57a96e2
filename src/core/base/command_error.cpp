/*
 * Builds the number errors' messages as the quoted text followed by a saying, and fits any message
 * for showing: a closing "." for the box, and a long message cut to its head and tail.
 */
#include "base/command_error.h"

namespace tornel::core {

namespace {

std::string quotedMessage(std::string_view text, std::string_view saying) {
    std::string message(1, '\'');
    message.reserve(text.size() + saying.size() + 2);
    message.append(text);
    message.push_back('\'');
    message.append(saying);
    return message;
}

}  // namespace

NumberConversionError::NumberConversionError(std::string_view text)
    : NumberConversionError(text, " is not a valid floating point value") {}

NumberConversionError::NumberConversionError(std::string_view text, std::string_view saying)
    : CommandError(quotedMessage(text, saying)), text_(text) {}

NumberRangeError::NumberRangeError(std::string_view text)
    : NumberConversionError(text, " is beyond the range of a floating point value") {}

std::string errorBoxText(std::string_view message) {
    std::string shown(message);
    // Compared as unsigned bytes, so a message ending in an 8-bit letter also gets "."; one ending
    // in ")" or "." does not.
    if (!shown.empty() && static_cast<unsigned char>(shown.back()) > static_cast<unsigned char>('.')) shown += '.';
    return shown;
}

std::string shownMessage(std::string_view message) {
    constexpr std::size_t kHead = 300, kTail = 80;
    // A 1000-character message becomes 300 + 3 + 80 = 383 characters; one of at most 383 is kept
    // whole, since cutting it would save nothing.
    if (message.size() <= kHead + kTail + 3) return std::string(message);
    std::string shown(message.substr(0, kHead));
    shown += "...";
    shown += message.substr(message.size() - kTail);
    return shown;
}

}  // namespace tornel::core

#include "base/command_error.h"

namespace tornel::core {

namespace {

std::string conversionMessage(std::string_view text) {
    std::string message;
    message.reserve(text.size() + 40);
    message.append(1, '\'').append(text).append("' is not a valid floating point value");
    return message;
}

}  // namespace

NumberConversionError::NumberConversionError(std::string_view text)
    : CommandError(conversionMessage(text)), text_(text) {}

std::string errorBoxText(std::string_view message) {
    std::string shown(message);
    if (!shown.empty() && static_cast<unsigned char>(shown.back()) > static_cast<unsigned char>('.')) shown += '.';
    return shown;
}

std::string shownMessage(std::string_view message) {
    constexpr std::size_t kHead = 300, kTail = 80;
    if (message.size() <= kHead + kTail + 3) return std::string(message);
    std::string shown(message.substr(0, kHead));
    shown += "...";
    shown += message.substr(message.size() - kTail);
    return shown;
}

}  // namespace tornel::core

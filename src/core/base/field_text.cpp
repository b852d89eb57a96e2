#include "base/field_text.h"

#include "base/command_error.h"
#include "base/numbers.h"

namespace tornel::core {
namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Blanks, an optional sign, digits with at most one decimal point or comma, blanks. No exponent:
// no controller reads one.
bool isPlainDecimal(std::string_view text) {
    std::size_t at = 0;
    while (at < text.size() && text[at] == ' ') ++at;
    if (at < text.size() && (text[at] == '-' || text[at] == '+')) ++at;
    bool digits = false, separator = false;
    for (; at < text.size() && text[at] != ' '; ++at) {
        if (isDigit(text[at]))
            digits = true;
        else if ((text[at] == '.' || text[at] == ',') && !separator)
            separator = true;
        else
            return false;
    }
    while (at < text.size() && text[at] == ' ') ++at;
    return digits && at == text.size();
}

}  // namespace

std::string checkedFieldText(std::string_view fieldName, std::string_view text) {
    if (!isPlainDecimal(text)) {
        std::string message(fieldName);
        message.append(": '").append(text).append("' is not a valid floating point value");
        throw CommandError(std::move(message));
    }
    std::string checked(text);
    for (char& c : checked)
        if (c == ',') c = '.';
    // Digits enough to pass the largest double would go on as infinity.
    long double value = 0;
    if (!tryTextToNumber(checked, value)) {
        std::string message(fieldName);
        message.append(": ").append(NumberRangeError(text).message());
        throw CommandError(std::move(message));
    }
    return checked;
}

}  // namespace tornel::core

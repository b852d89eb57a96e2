#include "base/passed_over_lines.h"

#include <charconv>

namespace tornel::core {
namespace {

// A warning quotes no more of a source line than fits on a terminal line.
constexpr std::size_t kQuotedLength = 60;

}  // namespace

std::string decimalText(std::size_t n) {
    char buffer[24];
    return std::string(buffer, std::to_chars(buffer, buffer + sizeof buffer, n).ptr);
}

void PassedOverLines::note(std::string_view text, std::size_t number) {
    if (count++ != 0) return;
    lineNumber = number;
    line = std::string(text.substr(0, kQuotedLength));
    if (text.size() > kQuotedLength) line += "...";
}

std::string PassedOverLines::where() const {
    std::string text = "line ";
    return text.append(decimalText(lineNumber)).append(": ").append(line);
}

std::string PassedOverLines::countText() const { return decimalText(count) + (count == 1 ? " line" : " lines"); }

}  // namespace tornel::core

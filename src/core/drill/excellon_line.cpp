#include "drill/excellon_line.h"

#include <array>

#include "base/text_cut.h"

namespace tornel::core {
namespace {

// The digits after a leading "T", leading zeros dropped, so that T01 and T1 are the same tool.
std::string_view toolDigitsOf(std::string_view line) {
    std::size_t end = 1;
    while (end < line.size() && line[end] >= '0' && line[end] <= '9') ++end;
    if (end == 1) return {};
    std::size_t start = 1;
    while (start + 1 < end && line[start] == '0') ++start;
    return line.substr(start, end - start);
}

// The characters the reader looks for in a line.
constexpr std::array<bool, 256> kMarker = [] {
    std::array<bool, 256> marker{};
    for (unsigned char c : std::string_view("XYCG.")) marker[c] = true;
    return marker;
}();

}  // namespace

std::string_view toolDiameterText(std::string_view cText) {
    std::size_t end = 0;
    while (end < cText.size() && (static_cast<unsigned char>(cText[end] - '0') <= 9 || cText[end] == '.' ||
                                  cText[end] == '-' || cText[end] == '+' || cText[end] == ' '))
        ++end;
    return end == 0 ? cText : cText.substr(0, end);
}

ModeChange modeChange(std::string_view line) {
    std::size_t end = 1;
    int number = 0;
    while (end < line.size() && end < 4 && line[end] >= '0' && line[end] <= '9')
        number = number * 10 + (line[end++] - '0');
    if (end == 1) return ModeChange::None;
    if (number <= 3) return ModeChange::Rout;
    if (number == 5 || number == 81) return ModeChange::Drill;
    return ModeChange::None;
}

DrillLine readDrillLine(std::string_view line) {
    // One character scan finds the last X, Y and C and the first G before the line's last
    // character, and whether the line holds a decimal point.
    DrillLine read;
    std::size_t x = 0, y = 0, c = 0, g = 0;
    for (std::size_t i = 0; i + 1 < line.size(); ++i) {
        // Most characters are digits: one table look-up passes them by.
        const char at = line[i];
        if (!kMarker[static_cast<unsigned char>(at)]) continue;
        switch (at) {
        case 'X':
            x = i + 1;
            break;
        case 'Y':
            y = i + 1;
            break;
        case 'C':
            c = i + 1;
            break;
        case 'G':
            if (!g) g = i + 1;
            break;
        default:  // '.'
            read.hasPoint = true;
            break;
        }
    }
    if (!line.empty() && line.back() == '.') read.hasPoint = true;
    auto from = [](std::size_t position) { return static_cast<long long>(position) + 1; };
    if (y) {
        read.hasY = true;
        read.yText = MidText(line, from(y), -1);
    }
    if (x) {
        read.hasX = true;
        read.xText = MidText(line, from(x), y > x ? static_cast<long long>(y - x - 1) : -1);
    }
    const char first = line.empty() ? '\0' : line[0];
    read.isCode = first == 'G' || first == 'M';
    read.isSlot = g && line.find("G85", g - 1) != std::string_view::npos;
    // Only a line that begins with T defines a tool: METRIC,TZ or a #DAL note in the header
    // holds a C too.
    if (first == 'T') {
        read.selectsTool = true;
        read.toolDigits = toolDigitsOf(line);
        // Where no digit follows the T, the line's last character stands for the number.
        read.tText = read.toolDigits.empty() ? line.substr(line.size() - 1) : read.toolDigits;
        if (c) {
            read.cText = MidText(line, from(c), -1);
            read.hasDefinition = read.cText != "H";
        }
    }
    read.endsHeader = first == '%';
    return read;
}

}  // namespace tornel::core

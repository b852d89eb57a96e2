// The machine-safety rule every program of ours must keep, whatever its source: no rapid move
// across the board while the tool stands at or below the work surface, and no cut before a
// height has been set. Every test that makes a program runs it through this check.
#pragma once

#include <charconv>
#include <optional>
#include <string>
#include <string_view>

namespace tornel::testing {

namespace program_safety_detail {

inline std::string_view trimmed(std::string_view line) {
    while (!line.empty() && line.front() == ' ') line.remove_prefix(1);
    return line;
}

// The value of the word that starts with letter in a block such as "G0 Z-2" or "G0Z0.5"; nothing
// when the block holds no such word or its value is no plain number (an edit box may hold text).
inline std::optional<double> wordValue(std::string_view block, char letter) {
    std::size_t at = block.find(letter);
    if (at == std::string_view::npos) return std::nullopt;
    std::string_view rest = block.substr(at + 1);
    if (!rest.empty() && rest.front() == '+') rest.remove_prefix(1);
    double value = 0;
    auto [end, error] = std::from_chars(rest.data(), rest.data() + rest.size(), value);
    if (error != std::errc()) return std::nullopt;
    return value;
}

inline bool startsWith(std::string_view text, std::string_view prefix) {
    return text.substr(0, prefix.size()) == prefix;
}

}  // namespace program_safety_detail

// Empty when the program keeps the rule, otherwise the first offending block and why. Reads
// lines ending in CR LF (or LF); comments in parentheses are skipped.
inline std::string rapidAtDepthFault(std::string_view program) {
    using namespace program_safety_detail;
    std::optional<double> lastZ;
    int lineNumber = 0;
    while (!program.empty()) {
        std::size_t end = program.find('\n');
        std::string_view line = program.substr(0, end);
        program = end == std::string_view::npos ? std::string_view() : program.substr(end + 1);
        ++lineNumber;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        std::string_view block = trimmed(line);
        if (startsWith(block, "(")) continue;
        bool rapid = startsWith(block, "G0 X") || startsWith(block, "G0 Y") || startsWith(block, "G0X") ||
                     startsWith(block, "G0Y") || startsWith(block, "G00 X") || startsWith(block, "G00 Y");
        bool feedXY = startsWith(block, "G1 X") || startsWith(block, "G1 Y") || startsWith(block, "G2 ") ||
                      startsWith(block, "G3 ");
        if (rapid && lastZ && *lastZ <= 0)
            return "line " + std::to_string(lineNumber) + ": \"" + std::string(line) +
                   "\" is a rapid move with the tool at Z" + std::to_string(*lastZ);
        if (feedXY && !lastZ)
            return "line " + std::to_string(lineNumber) + ": \"" + std::string(line) +
                   "\" cuts before any height was set";
        // A block of coordinates alone moves under the motion code in force (the relief programs'
        // "X1.5 Z-2" under the header's G1), so its Z sets the height as well.
        const bool modalMove = startsWith(block, "X") || startsWith(block, "Y") || startsWith(block, "Z");
        if (block.find('Z') != std::string_view::npos &&
            (startsWith(block, "G0") || startsWith(block, "G1") || modalMove)) {
            std::optional<double> z = wordValue(block, 'Z');
            if (z) lastZ = z;
        }
    }
    return {};
}

}  // namespace tornel::testing

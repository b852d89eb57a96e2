// The machine-safety rule every program of ours must keep, whatever its source, with a spinning
// bit over a board:
// - the height is set before the first X/Y move (and again after a manual tool change, which
//   leaves the new bit at a height nobody knows: "M6", or on GRBL, which has none, the pause
//   "M0" during which the user changes the bit);
// - no rapid move while the tool stands at or below the work surface, nor down to it;
// - no M5/M30 while it does: the program leaves the work lifted;
// - a plunge to or below the surface is followed by the cut it was made for, never by a lift or
//   the end (in a program with tool changes a plunge and lift over a point is a drilled hole,
//   and so is a plunge whose line says in a comment that it drills, "G1 Z-2 (drilled point)");
// - every number is plain decimal: no exponent, no "INF" or "NAN".
// Every test and fuzz target that makes a program runs it through this check.
#pragma once

#include <charconv>
#include <optional>
#include <string>
#include <string_view>

namespace tornel::testing {

namespace program_safety_detail {

inline bool startsWith(std::string_view text, std::string_view prefix) {
    return text.substr(0, prefix.size()) == prefix;
}

inline bool isDigit(char c) { return c >= '0' && c <= '9'; }
inline bool isLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// The block without its comments in parentheses and without blanks, upper case: "G0 Z-2 (lift)"
// becomes "G0Z-2".
inline std::string bareBlock(std::string_view line) {
    std::string bare;
    int depth = 0;
    for (char c : line) {
        if (c == '(')
            ++depth;
        else if (c == ')' && depth > 0)
            --depth;
        else if (depth == 0 && c != ' ' && c != '\t')
            bare.push_back(c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c);
    }
    return bare;
}

// One word of a block: its letter and the text of its value up to the next letter.
struct Word {
    char letter;
    std::string_view value;
};

// Calls take(word) for every word of a bare block. Within a value, an "E" that follows a digit
// or point and leads to a digit or sign belongs to the value (an exponent), so that it is seen.
template <typename Take>
void forEachWord(std::string_view bare, Take take) {
    std::size_t at = 0;
    while (at < bare.size()) {
        const char letter = bare[at++];
        std::size_t end = at;
        while (end < bare.size()) {
            const char c = bare[end];
            const bool exponent = c == 'E' && end > at && (isDigit(bare[end - 1]) || bare[end - 1] == '.') &&
                                  end + 1 < bare.size() &&
                                  (isDigit(bare[end + 1]) || bare[end + 1] == '-' || bare[end + 1] == '+');
            if (isLetter(c) && !exponent) break;
            ++end;
        }
        take(Word{letter, bare.substr(at, end - at)});
        at = end;
    }
}

// A value of digits with an optional sign and one optional point: what every controller reads.
inline bool isPlainDecimal(std::string_view value) {
    if (!value.empty() && (value.front() == '-' || value.front() == '+')) value.remove_prefix(1);
    bool digits = false, point = false;
    for (char c : value) {
        if (isDigit(c))
            digits = true;
        else if (c == '.' && !point)
            point = true;
        else
            return false;
    }
    return digits;
}

inline std::optional<double> numberOf(std::string_view value) {
    if (!isPlainDecimal(value)) return std::nullopt;
    if (value.front() == '+') value.remove_prefix(1);
    double number = 0;
    auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), number);
    if (error != std::errc() || end != value.data() + value.size()) return std::nullopt;
    return number;
}

// Whether a value holds a number written with an exponent: "5E-5".
inline bool isNumberNotPlain(std::string_view value) {
    if (isPlainDecimal(value)) return false;
    for (std::size_t k = 1; k + 1 < value.size(); ++k)
        if (value[k] == 'E' && (isDigit(value[k - 1]) || value[k - 1] == '.')) return true;
    return false;
}

// What one block does to the tool, as far as the rule is concerned.
struct Block {
    std::optional<int> motion;  // the G0..G3 word it carries, if any
    bool movesXY = false;
    bool hasZ = false;
    std::optional<double> z;  // Z when it is a number
    bool toolChange = false;  // M6, or the pause M0 that stands for it on GRBL
    bool ends = false;        // M5, M30 or M2
    std::string oddNumber;    // the first number not in plain decimal
};

inline Block readBlock(std::string_view bare) {
    Block block;
    // "XINF" reads as the words X, I, N and F: the odd texts are looked for in the whole block,
    // where they stand as the value of a word (after its letter and maybe a sign).
    for (std::string_view odd : {"INF", "NAN"}) {
        for (std::size_t at = bare.find(odd); at != std::string_view::npos; at = bare.find(odd, at + 1)) {
            std::size_t before = at;
            if (before > 0 && (bare[before - 1] == '-' || bare[before - 1] == '+')) --before;
            if (before > 0 && isLetter(bare[before - 1])) block.oddNumber = std::string(odd);
        }
    }
    forEachWord(bare, [&](const Word& word) {
        if (word.letter == 'G' || word.letter == 'M') {
            std::optional<double> code = numberOf(word.value);
            if (word.letter == 'G' && code && *code >= 0 && *code <= 3 && *code == static_cast<int>(*code))
                block.motion = static_cast<int>(*code);
            if (word.letter == 'M' && code && (*code == 6 || *code == 0)) block.toolChange = true;
            if (word.letter == 'M' && code && (*code == 5 || *code == 30 || *code == 2)) block.ends = true;
        }
        if (word.letter == 'X' || word.letter == 'Y') block.movesXY = true;
        if (word.letter == 'Z') {
            block.hasZ = true;
            block.z = numberOf(word.value);
        }
        if (block.oddNumber.empty() && isNumberNotPlain(word.value))
            block.oddNumber = std::string(1, word.letter) + std::string(word.value);
    });
    return block;
}

inline bool holdsToolChange(std::string_view program) {
    for (std::string_view code : {"M6", "M0"}) {
        std::size_t at = 0;
        while ((at = program.find(code, at)) != std::string_view::npos) {
            const bool wordStart = at == 0 || program[at - 1] == ' ' || program[at - 1] == '\n';
            const bool wordEnd = at + 2 >= program.size() || !isDigit(program[at + 2]);
            if (wordStart && wordEnd) return true;
            at += 2;
        }
    }
    return false;
}

// A plunge that names itself a drill in its comment: "G1 Z-2 (drilled point)".
inline bool saysItDrills(std::string_view line) {
    const std::size_t open = line.find('(');
    if (open == std::string_view::npos) return false;
    std::string comment(line.substr(open));
    for (char& c : comment) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    return comment.find("drill") != std::string::npos;
}

}  // namespace program_safety_detail

// Empty when the program keeps the rule, otherwise the first offending block and why. Reads
// lines ending in CR LF (or LF); comments in parentheses are skipped. A program that stops in
// the middle (a command ended by an error) is judged as far as it goes.
inline std::string programSafetyFault(std::string_view program) {
    using namespace program_safety_detail;
    const bool drilling = holdsToolChange(program);
    std::optional<double> lastZ;  // nothing while the height is unknown
    int motion = -1;              // the motion code in force
    bool plungePending = false;   // a plunge to or below zero still waiting for its cut
    bool plungeDrills = false;    // the pending plunge says it drills a point
    int lineNumber = 0;
    auto fault = [&](std::string_view line, std::string_view why) {
        return "line " + std::to_string(lineNumber) + ": \"" + std::string(line) + "\" " + std::string(why);
    };
    while (!program.empty()) {
        const std::size_t end = program.find('\n');
        std::string_view line = program.substr(0, end);
        program = end == std::string_view::npos ? std::string_view() : program.substr(end + 1);
        ++lineNumber;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        const std::string bare = bareBlock(line);
        if (bare.empty() || bare[0] == '%') continue;
        const Block block = readBlock(bare);
        if (!block.oddNumber.empty()) return fault(line, "holds a number not in plain decimal: " + block.oddNumber);
        if (block.motion) motion = *block.motion;
        const bool atOrBelowZero = lastZ && *lastZ <= 0;

        if (block.ends) {
            if (atOrBelowZero)
                return fault(line,
                             "stops the spindle or the program with the tool at Z" + std::to_string(lastZ.value_or(0)));
            if (plungePending && !drilling && !plungeDrills)
                return fault(line, "ends after a plunge that no cut followed");
            plungePending = false;
        }
        if (block.toolChange) {
            lastZ.reset();
            plungePending = false;
            continue;
        }
        if (block.movesXY) {
            if (!lastZ && !block.z) return fault(line, "moves in X/Y before any height was set");
            if (motion == 0 && atOrBelowZero)
                return fault(line, "is a rapid move with the tool at Z" + std::to_string(lastZ.value_or(0)));
            if (motion == 0 && block.z && *block.z <= 0) return fault(line, "is a rapid move down into the work");
            if (plungePending && motion == 0) return fault(line, "travels away from a plunge that no cut followed");
            if (block.hasZ) lastZ = block.z;
            plungePending = false;
            continue;
        }
        if (block.hasZ && motion >= 0) {
            if (motion == 0 && block.z && *block.z <= 0) return fault(line, "is a rapid plunge into the work");
            if (plungePending && !drilling && !plungeDrills)
                return fault(line, "moves Z after a plunge that no cut followed");
            const bool plunges = block.z && *block.z <= 0 && !atOrBelowZero;
            if (block.z) lastZ = block.z;
            plungePending = plunges;
            plungeDrills = plunges && saysItDrills(line);
        }
    }
    return {};
}

}  // namespace tornel::testing

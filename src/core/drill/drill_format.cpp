/*
 * Translates each drill setting (mode, units, omitted zeros, slot handling, hole order) to and
 * from the word stored and accepted for it. Small constant tables of value–word pairs are searched
 * in either direction by wordOf and valueOf. Digits are written and read as "a:b".
 */
#include "drill/drill_format.h"

#include <array>
#include <utility>

namespace tornel::core {
namespace {

template <typename Value, std::size_t N>
std::string_view wordOf(const std::array<std::pair<Value, std::string_view>, N>& words, Value value) {
    // A value missing from the table gives an empty word.
    for (const auto& [v, word] : words)
        if (v == value) return word;
    return {};
}

template <typename Value, std::size_t N>
std::optional<Value> valueOf(const std::array<std::pair<Value, std::string_view>, N>& words, std::string_view word) {
    // The match is exact and case-sensitive: "MM" or " mm" gives nothing.
    for (const auto& [v, w] : words)
        if (w == word) return v;
    return std::nullopt;
}

constexpr std::array<std::pair<DrillFormatMode, std::string_view>, 3> kModes{
    {{DrillFormatMode::Board, "board"}, {DrillFormatMode::File, "file"}, {DrillFormatMode::Custom, "custom"}}};
constexpr std::array<std::pair<DrillUnits, std::string_view>, 2> kUnits{
    {{DrillUnits::Millimetre, "mm"}, {DrillUnits::Inch, "inch"}}};
constexpr std::array<std::pair<OmittedZeros, std::string_view>, 3> kZeros{
    {{OmittedZeros::Leading, "leading"}, {OmittedZeros::Trailing, "trailing"}, {OmittedZeros::None, "none"}}};
constexpr std::array<std::pair<SlotHandling, std::string_view>, 2> kSlots{
    {{SlotHandling::Skip, "skip"}, {SlotHandling::Mill, "mill"}}};

// The hole order is a flag: false is the file's order, true the short one.
constexpr std::array<std::pair<bool, std::string_view>, 2> kHoleOrders{{{false, "file"}, {true, "short"}}};

bool isDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

std::string_view drillFormatModeWord(DrillFormatMode mode) { return wordOf(kModes, mode); }
std::optional<DrillFormatMode> drillFormatModeOfWord(std::string_view word) { return valueOf(kModes, word); }
std::string_view drillUnitsWord(DrillUnits units) { return wordOf(kUnits, units); }
std::optional<DrillUnits> drillUnitsOfWord(std::string_view word) { return valueOf(kUnits, word); }
std::string_view omittedZerosWord(OmittedZeros zeros) { return wordOf(kZeros, zeros); }
std::optional<OmittedZeros> omittedZerosOfWord(std::string_view word) { return valueOf(kZeros, word); }
std::string_view slotHandlingWord(SlotHandling slots) { return wordOf(kSlots, slots); }
std::optional<SlotHandling> slotHandlingOfWord(std::string_view word) { return valueOf(kSlots, word); }
std::string_view holeOrderWord(bool shortOrder) { return wordOf(kHoleOrders, shortOrder); }
std::optional<bool> shortHoleOrderOfWord(std::string_view word) { return valueOf(kHoleOrders, word); }

std::string drillDigitsWord(DrillDigits digits) {
    // The digits are written as they are, so only counts of 0 to 9 read back: {2,4} gives "2:4".
    return std::to_string(digits.integer) + ":" + std::to_string(digits.decimal);
}

std::optional<DrillDigits> drillDigitsOfWord(std::string_view word) {
    // Exactly three characters: "2:4" is read, while "10:3" and "2:4 " are refused.
    if (word.size() != 3 || !isDigit(word[0]) || word[1] != ':' || !isDigit(word[2])) return std::nullopt;
    DrillDigits digits{word[0] - '0', word[2] - '0'};
    // "0:0" is refused, so every digits word that reads holds at least one digit.
    if (digits.integer + digits.decimal == 0) return std::nullopt;
    return digits;
}

}  // namespace tornel::core

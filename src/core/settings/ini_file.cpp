// Reading and writing INI files line by line, keeping every line the program does not change.
#include "settings/ini_file.h"

#include <unistd.h>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>
#include <utility>
#include <vector>

#include "base/command_error.h"
#include "files/text_file.h"

namespace tornel::core {
namespace {

constexpr std::string_view kBlanks = " \t";
constexpr std::string_view kNewLine = "\r\n";
// Editors that save UTF-8 put this mark first; the profile functions skip it too.
constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";

std::string_view trimBlanks(std::string_view text) {
    std::size_t first = text.find_first_not_of(kBlanks);
    if (first == std::string_view::npos) return {};
    std::size_t last = text.find_last_not_of(kBlanks);
    return text.substr(first, last - first + 1);
}

char asciiLower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

// One line of the file: its text runs from start for length bytes, its line end (CR LF, LF, CR
// or none on the last line) runs up to next.
struct TextLine {
    std::size_t start = 0;
    std::size_t length = 0;
    std::size_t next = 0;
    bool hasLineEnd() const { return next > start + length; }
};

std::vector<TextLine> splitLines(std::string_view text) {
    std::vector<TextLine> lines;
    std::size_t position = text.starts_with(kUtf8Mark) ? kUtf8Mark.size() : 0;
    while (position < text.size()) {
        std::size_t end = text.find_first_of("\r\n", position);
        if (end == std::string_view::npos) {
            lines.push_back({position, text.size() - position, text.size()});
            break;
        }
        std::size_t next = end + 1;
        if (text[end] == '\r' && next < text.size() && text[next] == '\n') ++next;
        lines.push_back({position, end - position, next});
        position = next;
    }
    return lines;
}

// The name of a "[Name]" line; a line that opens a bracket but never closes it still names a
// section, as the profile functions take it.
std::optional<std::string_view> sectionName(std::string_view trimmedLine) {
    if (!trimmedLine.starts_with('[')) return std::nullopt;
    std::string_view inside = trimmedLine.substr(1);
    return trimBlanks(inside.substr(0, inside.find(']')));
}

struct KeyValue {
    std::string_view key;
    std::string_view value;
};

std::optional<KeyValue> keyValue(std::string_view trimmedLine) {
    std::size_t equals = trimmedLine.find('=');
    if (equals == std::string_view::npos) return std::nullopt;
    return KeyValue{trimBlanks(trimmedLine.substr(0, equals)), trimBlanks(trimmedLine.substr(equals + 1))};
}

// Where a key stands in the file. Only the first section of a name counts, and in it the first
// line of the key, as with the profile functions.
struct KeyPlace {
    std::optional<std::size_t> sectionLine;
    std::optional<std::size_t> keyLine;
    std::size_t lastFilledLine = 0;  // the section's last line that is not blank
};

KeyPlace findKey(std::string_view text, const std::vector<TextLine>& lines, std::string_view section,
                 std::string_view key) {
    KeyPlace place;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        std::string_view line = trimBlanks(text.substr(lines[i].start, lines[i].length));
        if (auto name = sectionName(line)) {
            if (place.sectionLine) break;
            if (iniNamesMatch(*name, section)) place.sectionLine = place.lastFilledLine = i;
            continue;
        }
        if (!place.sectionLine) continue;
        if (!line.empty()) place.lastFilledLine = i;
        auto entry = keyValue(line);
        if (entry && iniNamesMatch(entry->key, key)) {
            place.keyLine = i;
            break;
        }
    }
    return place;
}

// The whole file, or nothing when it is missing or cannot be read.
// Only a plain file is read: a folder or a pipe under that name is no settings file.
std::optional<std::string> readWholeFile(const std::string& path) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) return std::nullopt;
    try {
        std::ifstream file(path, std::ios::binary);
        if (!file) return std::nullopt;
        std::string text{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
        if (file.bad()) return std::nullopt;
        return text;
    } catch (const std::ios_base::failure&) {
        return std::nullopt;
    }
}

// The text of the file with one key set to value.
std::string withKeySet(const std::string& text, std::string_view section, std::string_view key,
                       std::string_view value) {
    std::vector<TextLine> lines = splitLines(text);
    KeyPlace place = findKey(text, lines, section, key);
    std::string keyLine;
    keyLine.append(key).append(1, '=').append(value);

    std::string result = text;
    if (place.keyLine) {
        const TextLine& line = lines[*place.keyLine];
        result.replace(line.start, line.length, keyLine);
    } else if (place.sectionLine) {
        const TextLine& last = lines[place.lastFilledLine];
        std::string added = last.hasLineEnd() ? "" : std::string(kNewLine);
        added.append(keyLine).append(kNewLine);
        result.insert(last.next, added);
    } else {
        if (!result.empty() && result.back() != '\n' && result.back() != '\r') result += kNewLine;
        result.append(1, '[').append(section).append("]").append(kNewLine);
        result.append(keyLine).append(kNewLine);
    }
    return result;
}

std::string fullPath(const std::string& path) {
    std::error_code error;
    std::filesystem::path full = std::filesystem::absolute(path, error);
    return error ? path : full.string();
}

[[noreturn]] void failWrite(const std::string& path) { throw CommandError("Unable to write to " + fullPath(path)); }

}  // namespace

bool iniNamesMatch(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (asciiLower(a[i]) != asciiLower(b[i])) return false;
    return true;
}

std::optional<int> parseIniInteger(std::string_view value) {
    bool negative = false;
    if (!value.empty() && (value.front() == '+' || value.front() == '-')) {
        negative = value.front() == '-';
        value.remove_prefix(1);
    }
    bool hex = value.size() > 1 && value[0] == '0' && (value[1] == 'x' || value[1] == 'X');
    if (hex) value.remove_prefix(2);
    if (value.empty()) return std::nullopt;

    // Hexadecimal covers the 32 bits of the value, so 0xFFFFFFFF is -1; decimal must fit.
    const std::uint64_t limit = hex ? 0xFFFFFFFFull : (negative ? 2147483648ull : 2147483647ull);
    const unsigned base = hex ? 16 : 10;
    std::uint64_t number = 0;
    for (char c : value) {
        unsigned digit;
        if (c >= '0' && c <= '9')
            digit = static_cast<unsigned>(c - '0');
        else if (hex && asciiLower(c) >= 'a' && asciiLower(c) <= 'f')
            digit = static_cast<unsigned>(asciiLower(c) - 'a' + 10);
        else
            return std::nullopt;
        number = number * base + digit;
        if (number > limit) return std::nullopt;
    }
    std::uint32_t bits = static_cast<std::uint32_t>(number);
    if (negative) bits = 0u - bits;
    return static_cast<int>(static_cast<std::int32_t>(bits));
}

IniFile::IniFile(std::string path) : path_(std::move(path)) {}

std::optional<std::string> IniFile::findValue(std::string_view section, std::string_view key) const {
    // A file that is missing or cannot be read gives the defaults.
    std::string text = readWholeFile(path_).value_or(std::string());
    std::vector<TextLine> lines = splitLines(text);
    KeyPlace place = findKey(text, lines, section, key);
    if (!place.keyLine) return std::nullopt;
    const TextLine& line = lines[*place.keyLine];
    auto entry = keyValue(trimBlanks(std::string_view(text).substr(line.start, line.length)));
    return std::string(entry->value);
}

std::string IniFile::readString(std::string_view section, std::string_view key, std::string_view defaultValue) const {
    return findValue(section, key).value_or(std::string(defaultValue));
}

std::vector<std::pair<std::string, std::string>> IniFile::readSection(std::string_view section) const {
    std::vector<std::pair<std::string, std::string>> entries;
    std::string text = readWholeFile(path_).value_or(std::string());
    bool inSection = false;
    for (const TextLine& line : splitLines(text)) {
        std::string_view trimmed = trimBlanks(std::string_view(text).substr(line.start, line.length));
        if (auto name = sectionName(trimmed)) {
            if (inSection) break;
            inSection = iniNamesMatch(*name, section);
            continue;
        }
        if (!inSection) continue;
        if (auto entry = keyValue(trimmed)) entries.emplace_back(entry->key, entry->value);
    }
    return entries;
}

int IniFile::readInteger(std::string_view section, std::string_view key, int defaultValue) const {
    std::optional<std::string> value = findValue(section, key);
    if (!value) return defaultValue;
    return parseIniInteger(*value).value_or(defaultValue);
}

bool IniFile::readBool(std::string_view section, std::string_view key, bool defaultValue) const {
    return readInteger(section, key, defaultValue ? 1 : 0) != 0;
}

void IniFile::writeString(std::string_view section, std::string_view key, std::string_view value) {
    // Reading and writing both follow a link: the file it names is rewritten and the link stays.
    const std::string& target = path_;
    std::string text;
    std::error_code error;
    if (std::filesystem::exists(target, error)) {
        // A read-only file refuses the write even though its folder would let it be replaced,
        // and a file that cannot be read must not be replaced by one key alone.
        std::optional<std::string> existing = readWholeFile(target);
        if (!existing || ::access(target.c_str(), W_OK) != 0) failWrite(path_);
        text = std::move(*existing);
    }
    try {
        writeFileAtomically(target, withKeySet(text, section, key, value));
    } catch (const CommandError&) {
        failWrite(path_);
    }
}

void IniFile::writeInteger(std::string_view section, std::string_view key, int value) {
    writeString(section, key, std::to_string(value));
}

void IniFile::writeBool(std::string_view section, std::string_view key, bool value) {
    writeString(section, key, value ? "1" : "0");
}

}  // namespace tornel::core

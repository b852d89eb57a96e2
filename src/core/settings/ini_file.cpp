// Reading and writing INI files line by line, keeping every line the program does not change.
#include "settings/ini_file.h"

#include <cstdint>
#include <utility>
#include <vector>

#include "base/command_error.h"
#include "settings/settings_file.h"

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

// The lines of a text one after the other, without listing them all first: a search that finds
// its key early reads no further, and a large file costs no table of its lines.
class LineCursor {
public:
    explicit LineCursor(std::string_view text)
        : text_(text), position_(text.starts_with(kUtf8Mark) ? kUtf8Mark.size() : 0) {}

    std::optional<TextLine> next() {
        if (position_ >= text_.size()) return std::nullopt;
        std::size_t end = lineEnd(position_);
        if (end == text_.size()) {
            TextLine last{position_, text_.size() - position_, text_.size()};
            position_ = text_.size();
            return last;
        }
        std::size_t next = end + 1;
        if (text_[end] == '\r' && next < text_.size() && text_[next] == '\n') ++next;
        TextLine line{position_, end - position_, next};
        position_ = next;
        return line;
    }

    std::string_view trimmed(const TextLine& line) const { return trimBlanks(text_.substr(line.start, line.length)); }

private:
    // The first CR or LF from position on, or the text's size. A plain loop: find_first_of
    // looks each byte up in the set of two, a profile's whole cost on a file of megabytes.
    std::size_t lineEnd(std::size_t position) const {
        const char* const begin = text_.data();
        const char* const end = begin + text_.size();
        const char* c = begin + position;
        while (c != end && *c != '\n' && *c != '\r') ++c;
        return static_cast<std::size_t>(c - begin);
    }

    std::string_view text_;
    std::size_t position_;
};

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
    bool sectionFound = false;
    std::optional<TextLine> keyLine;
    std::optional<KeyValue> entry;  // the key's line read as key and value
    TextLine lastFilledLine;        // the section's last line that is not blank
};

KeyPlace findKey(std::string_view text, std::string_view section, std::string_view key) {
    KeyPlace place;
    LineCursor lines(text);
    while (std::optional<TextLine> line = lines.next()) {
        std::string_view trimmed = lines.trimmed(*line);
        if (auto name = sectionName(trimmed)) {
            if (place.sectionFound) break;
            if (iniNamesMatch(*name, section)) {
                place.sectionFound = true;
                place.lastFilledLine = *line;
            }
            continue;
        }
        if (!place.sectionFound) continue;
        if (!trimmed.empty()) place.lastFilledLine = *line;
        auto entry = keyValue(trimmed);
        if (entry && iniNamesMatch(entry->key, key)) {
            place.keyLine = *line;
            place.entry = entry;
            break;
        }
    }
    return place;
}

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

void setIniKey(std::string& text, std::string_view section, std::string_view key, std::string_view value) {
    KeyPlace place = findKey(text, section, key);
    std::string keyLine;
    keyLine.append(key).append(1, '=').append(value);

    if (place.keyLine) {
        text.replace(place.keyLine->start, place.keyLine->length, keyLine);
    } else if (place.sectionFound) {
        const TextLine& last = place.lastFilledLine;
        std::string added = last.hasLineEnd() ? "" : std::string(kNewLine);
        added.append(keyLine).append(kNewLine);
        text.insert(last.next, added);
    } else {
        if (!text.empty() && text.back() != '\n' && text.back() != '\r') text += kNewLine;
        text.append(1, '[').append(section).append("]").append(kNewLine);
        text.append(keyLine).append(kNewLine);
    }
}

std::vector<IniSectionText> splitIniSections(std::string_view text) {
    std::vector<IniSectionText> sections(1);
    std::size_t start = 0;
    LineCursor lines(text);
    while (std::optional<TextLine> line = lines.next()) {
        std::optional<std::string_view> name = sectionName(lines.trimmed(*line));
        if (!name) continue;
        sections.back().text.assign(text.substr(start, line->start - start));
        sections.push_back({std::string(*name), {}});
        start = line->start;
    }
    sections.back().text.assign(text.substr(start));
    return sections;
}

IniFile::IniFile(std::string path) : path_(std::move(path)) {}

std::string_view IniFile::textHolding(std::string_view) const {
    // A file that is missing or cannot be read gives the defaults.
    lastRead_ = readSettingsFile(path_).text;
    return lastRead_;
}

std::optional<std::string> IniFile::findValue(std::string_view section, std::string_view key) const {
    KeyPlace place = findKey(textHolding(section), section, key);
    if (!place.entry) return std::nullopt;
    return std::string(place.entry->value);
}

std::string IniFile::readString(std::string_view section, std::string_view key, std::string_view defaultValue) const {
    return findValue(section, key).value_or(std::string(defaultValue));
}

std::vector<std::pair<std::string, std::string>> IniFile::readSection(std::string_view section) const {
    std::vector<std::pair<std::string, std::string>> entries;
    bool inSection = false;
    LineCursor lines(textHolding(section));
    while (std::optional<TextLine> line = lines.next()) {
        std::string_view trimmed = lines.trimmed(*line);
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
    // A file that cannot be read must not be replaced by one key alone.
    SettingsFileText file = readSettingsFile(path_);
    if (file.readError) throw settingsWriteError(path_, file.readError);
    setIniKey(file.text, section, key, value);
    replaceSettingsFile(path_, file.text);
}

void IniFile::writeInteger(std::string_view section, std::string_view key, int value) {
    writeString(section, key, std::to_string(value));
}

void IniFile::writeBool(std::string_view section, std::string_view key, bool value) {
    writeString(section, key, value ? "1" : "0");
}

}  // namespace tornel::core

// An INI file read and written the way the Windows profile functions do it, so prog.ini and the
// language files stay readable by people and by older copies of the program.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tornel::core {

// One INI file by name. Each call opens the file anew and closes it, as the program always did:
// nothing is cached, so a change made by hand between two calls is seen by the second. A
// SettingsStore is the one that reads the file once and holds it (settings/settings_store.h).
//
// Sections and keys match case-insensitively, blanks around keys and values are dropped on
// reading, and a missing file, section or key reads as the default. Writing replaces a key's
// line in place and keeps every other line of the file as it was; a new key goes to the end of
// its section, a new section to the end of the file, and new lines end in CR LF.
// Whether two section or key names are the same name: ASCII letters match without case.
bool iniNamesMatch(std::string_view a, std::string_view b);

class IniFile {
public:
    explicit IniFile(std::string path);
    virtual ~IniFile() = default;

    const std::string& path() const { return path_; }

    std::string readString(std::string_view section, std::string_view key, std::string_view defaultValue) const;
    // Decimal with an optional sign, or hexadecimal after "0x"/"0X"; any other text (also a
    // number out of range) reads as the default.
    int readInteger(std::string_view section, std::string_view key, int defaultValue) const;
    // Read as an integer: any whole number other than 0 is true.
    bool readBool(std::string_view section, std::string_view key, bool defaultValue) const;
    // Every key and value of the first section of that name, in file order, from one reading
    // of the file: a reader of many keys (a language file) takes them from here. A key that
    // stands twice is listed twice; the first one is the one readString finds.
    std::vector<std::pair<std::string, std::string>> readSection(std::string_view section) const;

    // Throws CommandError("Unable to write to <full path>: <reason>") when the file cannot be
    // written; the file is then left as it was.
    virtual void writeString(std::string_view section, std::string_view key, std::string_view value);
    void writeInteger(std::string_view section, std::string_view key, int value);
    // Written "1" or "0".
    void writeBool(std::string_view section, std::string_view key, bool value);

protected:
    IniFile(const IniFile&) = default;
    IniFile& operator=(const IniFile&) = default;

    // A text whose first section of that name is the file's, for the keys to be read from: here
    // the whole file as it is now (empty when it is missing or cannot be read), read again at
    // every call.
    virtual std::string_view textHolding(std::string_view section) const;

private:
    std::optional<std::string> findValue(std::string_view section, std::string_view key) const;

    std::string path_;
    mutable std::string lastRead_;
};

// The text of an INI file with one key set to value, changed in place: the key's line replaced,
// or a new line at the end of its section, or a new section at the end.
void setIniKey(std::string& text, std::string_view section, std::string_view key, std::string_view value);

// An INI text cut before each section line: first what stands before the first section (no
// name; the UTF-8 mark too), then each section from its "[Name]" line on. Joined in order they
// give the text back byte for byte, and each one read alone gives its section's keys.
struct IniSectionText {
    std::string name;
    std::string text;
};
std::vector<IniSectionText> splitIniSections(std::string_view text);

// The integer an INI value stands for, or nothing when it is no whole number.
std::optional<int> parseIniInteger(std::string_view value);

}  // namespace tornel::core

// prog.ini held in memory while the windows run: read once as the program starts, every key read
// and written in memory, and the whole file replaced once when the settings are saved.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "settings/ini_file.h"

namespace tornel::core {

// The settings functions take it as the IniFile they read and write. A file of many megabytes
// costs one reading and one writing, and since save() replaces the file at once, a program
// stopped at any moment leaves either the keys it read or all of the keys it wrote.
class SettingsStore : public IniFile {
public:
    // Reads the file; a missing file holds no keys.
    explicit SettingsStore(std::string path);

    // Sets the key in memory only; never throws.
    void writeString(std::string_view section, std::string_view key, std::string_view value) override;

    // Replaces the file with every key the store holds, the lines it never changed kept as read.
    // Throws CommandError "Unable to write to <full path>: <reason>", the file then left as it
    // was: also when the file could not be read at the start, so that the keys it held are not
    // lost to the few the program writes.
    void save();

protected:
    std::string_view textHolding(std::string_view section) const override;

private:
    // The text is kept cut into its sections, so that a key is looked up in its own section only:
    // a section of megabytes that the program never reads costs nothing after the first reading.
    IniSectionText* sectionNamed(std::string_view section);
    const IniSectionText* sectionNamed(std::string_view section) const;

    std::vector<IniSectionText> sections_;
    int readError_ = 0;
};

}  // namespace tornel::core

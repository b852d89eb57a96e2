// The settings held in memory, section by section, and written whole.
#include "settings/settings_store.h"

#include <utility>

#include "settings/settings_file.h"

namespace tornel::core {

SettingsStore::SettingsStore(std::string path) : IniFile(std::move(path)) {
    SettingsFileText file = readSettingsFile(this->path());
    sections_ = splitIniSections(file.text);
    readError_ = file.readError;
}

const IniSectionText* SettingsStore::sectionNamed(std::string_view section) const {
    // The first part is what stands before any section line: it has no name to match.
    for (std::size_t i = 1; i < sections_.size(); ++i)
        if (iniNamesMatch(sections_[i].name, section)) return &sections_[i];
    return nullptr;
}

IniSectionText* SettingsStore::sectionNamed(std::string_view section) {
    return const_cast<IniSectionText*>(std::as_const(*this).sectionNamed(section));
}

std::string_view SettingsStore::textHolding(std::string_view section) const {
    const IniSectionText* found = sectionNamed(section);
    return found ? std::string_view(found->text) : std::string_view();
}

void SettingsStore::writeString(std::string_view section, std::string_view key, std::string_view value) {
    if (IniSectionText* found = sectionNamed(section)) {
        setIniKey(found->text, section, key, value);
        return;
    }
    // A new section ends the file, after a line end the file's last line may lack.
    std::string& last = sections_.back().text;
    if (!last.empty() && last.back() != '\n' && last.back() != '\r') last += "\r\n";
    sections_.push_back({std::string(section), {}});
    setIniKey(sections_.back().text, section, key, value);
}

void SettingsStore::save() {
    if (readError_) throw settingsWriteError(path(), readError_);
    std::size_t size = 0;
    for (const IniSectionText& section : sections_) size += section.text.size();
    std::string text;
    text.reserve(size);
    for (const IniSectionText& section : sections_) text += section.text;
    replaceSettingsFile(path(), text);
}

}  // namespace tornel::core

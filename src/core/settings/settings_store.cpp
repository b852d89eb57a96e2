// The settings held in memory and written whole.
#include "settings/settings_store.h"

#include <utility>

#include "settings/settings_file.h"

namespace tornel::core {

SettingsStore::SettingsStore(std::string path) : IniFile(std::move(path)) {
    SettingsFileText file = readSettingsFile(this->path());
    text_ = std::move(file.text);
    readError_ = file.readError;
}

void SettingsStore::writeString(std::string_view section, std::string_view key, std::string_view value) {
    setIniKey(text_, section, key, value);
}

void SettingsStore::save() {
    if (readError_) throw settingsWriteError(path(), readError_);
    replaceSettingsFile(path(), text_);
}

}  // namespace tornel::core

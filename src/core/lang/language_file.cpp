#include "lang/language_file.h"

#include <algorithm>
#include <exception>
#include <filesystem>
#include <system_error>

#include "base/cp1251.h"
#include "lang/language_table.h"
#include "settings/ini_file.h"

namespace tornel::core {
namespace {

constexpr std::string_view kSection = "Lang";
// A language file holds a few dozen short lines; a file this large was picked by mistake and is
// not read into memory.
constexpr std::uintmax_t kLargestLanguageFile = 64u << 20;

// A text as a window shows it: up to a NUL byte, at most the limit.
std::string shownText(std::string_view value) {
    value = value.substr(0, value.find('\0'));
    return std::string(value.substr(0, kLanguageTextLimit));
}

}  // namespace

LanguageFile::LanguageFile(const std::string& path) {
    if (path.empty()) return;
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    if (error || size > kLargestLanguageFile) return;
    try {
        entries_ = IniFile(path).readSection(kSection);
    } catch (const std::exception&) {
        // Whatever went wrong reading (a file too large for memory) leaves the defaults.
        entries_.clear();
        return;
    }
    // Someone translating with today's editors saves UTF-8; the windows want Windows-1251.
    bool utf8 = false;
    for (const auto& [key, value] : entries_) {
        if (isUtf8Text(value))
            utf8 = true;
        else if (std::any_of(value.begin(), value.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; }))
            return;  // one value that is not UTF-8 makes the whole file Windows-1251
    }
    if (!utf8) return;
    for (auto& entry : entries_) entry.second = utf8ToCp1251(entry.second);
}

std::string LanguageFile::text(std::string_view key, std::string_view defaultText) const {
    auto found = std::find_if(entries_.begin(), entries_.end(),
                              [&](const auto& entry) { return iniNamesMatch(entry.first, key); });
    return found == entries_.end() ? std::string(defaultText) : shownText(found->second);
}

}  // namespace tornel::core

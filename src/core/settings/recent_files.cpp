/*
 * Keeps the recently opened files as a list, newest first, and stores it as the keys File1 to
 * FileN of one section. The reader stops at the first empty or missing key. Because of that, the
 * writer only has to empty the single entry just past a shortened list.
 */
#include "settings/recent_files.h"

#include <algorithm>
#include <string_view>

namespace tornel::core {
namespace {

constexpr std::string_view kRecentFiles = "RecentFiles";

// Index 0 gives "File1", so the keys count from one.
std::string keyOf(std::size_t index) { return "File" + std::to_string(index + 1); }

}  // namespace

std::vector<std::string> withRecentFile(std::vector<std::string> recent, const std::string& path) {
    // Every copy of the path is removed before it goes to the front, so the list holds no
    // duplicates. For example, ["a","b","c"] with "b" gives ["b","a","c"].
    recent.erase(std::remove(recent.begin(), recent.end(), path), recent.end());
    recent.insert(recent.begin(), path);
    if (recent.size() > kRecentFileCount) recent.resize(kRecentFileCount);
    return recent;
}

std::vector<std::string> readRecentFiles(const IniFile& ini) {
    std::vector<std::string> recent;
    for (std::size_t i = 0; i < kRecentFileCount; ++i) {
        std::string path = ini.readString(kRecentFiles, keyOf(i), "");
        if (path.empty()) break;
        recent.push_back(std::move(path));
    }
    return recent;
}

void writeRecentFiles(IniFile& ini, const std::vector<std::string>& recent) {
    // The old list is read before anything is written, to learn whether the file holds more
    // entries than the new list.
    const std::vector<std::string> stored = readRecentFiles(ini);
    const std::size_t count = std::min(recent.size(), kRecentFileCount);
    for (std::size_t i = 0; i < count; ++i) ini.writeString(kRecentFiles, keyOf(i), recent[i]);
    // A shorter list than the file holds: the first entry past it is emptied, so it ends there.
    if (stored.size() > count) ini.writeString(kRecentFiles, keyOf(count), "");
}

}  // namespace tornel::core

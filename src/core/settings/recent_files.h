// The files opened last, newest first, for File > Open recent: kept in prog.ini's "RecentFiles"
// section as File1 to File8.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "settings/ini_file.h"

namespace tornel::core {

inline constexpr std::size_t kRecentFileCount = 8;

// The list with path at its front: an entry of the same path moves there, and the oldest entry
// falls off past kRecentFileCount.
std::vector<std::string> withRecentFile(std::vector<std::string> recent, const std::string& path);

// File1, File2, ... up to the first missing or empty key, at most kRecentFileCount.
std::vector<std::string> readRecentFiles(const IniFile& ini);
// Writes File1 to FileN. An entry the list no longer holds is written empty, which ends the list
// for the reader.
void writeRecentFiles(IniFile& ini, const std::vector<std::string>& recent);

}  // namespace tornel::core

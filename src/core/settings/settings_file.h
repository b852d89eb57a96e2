// Reading a settings file whole and replacing it whole, so that no reader ever sees a mix of old
// and new keys and no stopped program leaves a temporary file beside it.
#pragma once

#include <string>
#include <string_view>

#include "base/command_error.h"

namespace tornel::core {

struct SettingsFileText {
    std::string text;   // empty when the file does not exist yet
    int readError = 0;  // the errno of a file that exists but could not be read; 0 when read
};

SettingsFileText readSettingsFile(const std::string& path);

// Replaces the file by text: written in full under no name at all and given its name only when
// complete, so a kill at any moment leaves the old file or the new one. A link is followed and
// the file keeps its permissions. A read-only file is refused as the shell refuses it, although
// its folder would let it be replaced. Throws settingsWriteError.
void replaceSettingsFile(const std::string& path, std::string_view text);

// "Unable to write to <full path>: <reason>".
CommandError settingsWriteError(const std::string& path, int error);

}  // namespace tornel::core

// A language file: the texts of its "Lang" section, read once when the file is opened.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>


namespace tornel::core {

class LanguageFile {
public:
    // A missing, unreadable or odd file (a folder, no "Lang" section, binary bytes, a file of
    // more than 64 MB) is no error: it then holds no texts and every key reads as its default.
    explicit LanguageFile(const std::string& path);

    // The text of key (first line of the key in the section, names matched ignoring case), cut
    // before a NUL byte and at kLanguageTextLimit; the default when the file has no such key.
    // Texts are Windows-1251, as the program's own texts: a file saved as UTF-8 is converted.
    std::string text(std::string_view key, std::string_view defaultText) const;

private:
    std::vector<std::pair<std::string, std::string>> entries_;
};

}  // namespace tornel::core

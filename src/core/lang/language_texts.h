// The texts of the language the program started with: every key of every window, for the
// windows' controls and for what their commands show (captions they switch between, prompts,
// messages). Without a language file each key holds its default.
#pragma once

#include <map>
#include <string>
#include <string_view>

namespace tornel::core {

class LanguageFile;

// Texts are 8-bit, in the program's code page.
class LanguageTexts {
public:
    // Every key's default.
    LanguageTexts();
    // Every key as file sets it, the default where it has none.
    explicit LanguageTexts(const LanguageFile& file);
    // The defaults, made once: what a window shows until it is given the program's language.
    static const LanguageTexts& builtIn();

    // The text of key; a key no window reads gives an empty text.
    const std::string& text(std::string_view key) const;

private:
    std::map<std::string, std::string, std::less<>> texts_;
};

}  // namespace tornel::core

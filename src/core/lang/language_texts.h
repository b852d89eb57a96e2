// The texts of the main window and the settings window that a language file may replace, by
// key, with the English text each one shows when no language file provides it.
#pragma once

#include <map>
#include <span>
#include <string>
#include <string_view>

namespace tornel::core {

struct LanguageTextDefault {
    std::string_view key;
    std::string_view text;
};

// Every key of the "Lang" section the program reads, with its English default.
std::span<const LanguageTextDefault> languageTextDefaults();

// The language texts of one run: the English defaults, replaced key by key by what a language
// file holds. Texts are 8-bit, in the program's code page.
class LanguageTexts {
public:
    LanguageTexts();

    // The text of key; a key the program does not know gives an empty text.
    const std::string& text(std::string_view key) const;
    void set(std::string_view key, std::string text);

private:
    std::map<std::string, std::string, std::less<>> texts_;
};

}  // namespace tornel::core

// The language texts that stay after loading, for the commands of the main window: the feed and
// depth captions the open commands switch between, the status bar's "File", the Exit question and
// the user guide's name.
#pragma once

#include <map>
#include <string>
#include <string_view>

namespace tornel::core {

// Texts are 8-bit, in the program's code page.
class LanguageTexts {
public:
    // The English defaults of the main window's kept texts.
    LanguageTexts();

    // The text of key; a key that is not kept gives an empty text.
    const std::string& text(std::string_view key) const;
    void set(std::string_view key, std::string text);

private:
    std::map<std::string, std::string, std::less<>> texts_;
};

}  // namespace tornel::core

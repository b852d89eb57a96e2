#include "lang/language_texts.h"

#include "lang/language_table.h"

namespace tornel::core {

LanguageTexts::LanguageTexts() {
    for (const LanguageTableRow& row : mainWindowLanguageTable())
        if (row.kept) texts_.emplace(row.key, row.defaultText);
}

const std::string& LanguageTexts::text(std::string_view key) const {
    static const std::string unknown;
    auto found = texts_.find(key);
    return found == texts_.end() ? unknown : found->second;
}

void LanguageTexts::set(std::string_view key, std::string text) {
    auto found = texts_.find(key);
    if (found == texts_.end())
        texts_.emplace(std::string(key), std::move(text));
    else
        found->second = std::move(text);
}

}  // namespace tornel::core

/*
 * Builds a key-to-text map from every row of every language table, each default converted from
 * UTF-8 to the program's code page; the file constructor asks the file for each key with that
 * default as fallback. builtIn keeps one default set for the program's life.
 */
#include "lang/language_texts.h"

#include "base/cp1251.h"
#include "lang/language_file.h"
#include "lang/language_table.h"

namespace tornel::core {

LanguageTexts::LanguageTexts() {
    for (auto table : languageTables())
        for (const LanguageTableRow& row : table) texts_.emplace(row.key, utf8ToCp1251(row.defaultText));
}

LanguageTexts::LanguageTexts(const LanguageFile& file) {
    for (auto table : languageTables())
        for (const LanguageTableRow& row : table)
            if (!texts_.contains(row.key)) texts_.emplace(row.key, file.text(row.key, utf8ToCp1251(row.defaultText)));
}

const LanguageTexts& LanguageTexts::builtIn() {
    static const LanguageTexts defaults;
    return defaults;
}

const std::string& LanguageTexts::text(std::string_view key) const {
    // A static empty string, so the reference returned for an unknown key stays valid.
    static const std::string unknown;
    auto found = texts_.find(key);
    return found == texts_.end() ? unknown : found->second;
}

}  // namespace tornel::core

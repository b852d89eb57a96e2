// The viewer's texts.
#include <array>

#include "lang/language_table.h"

namespace tornel::core {
namespace {

using Row = LanguageTableRow;

constexpr std::array<Row, 0> kRows{};

}  // namespace

std::span<const LanguageTableRow> viewWindowLanguageTable() { return kRows; }

}  // namespace tornel::core

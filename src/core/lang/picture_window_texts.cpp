// The Picture window's texts: its caption; the picture itself holds no text.
#include <array>

#include "lang/language_table.h"

namespace tornel::core {
namespace {

using Row = LanguageTableRow;

constexpr std::array kRows{
    Row{"Picture_Caption", "Picture", "Form6"},
};

}  // namespace

std::span<const LanguageTableRow> pictureWindowLanguageTable() { return kRows; }

}  // namespace tornel::core

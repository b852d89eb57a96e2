#include "vector/plot_coordinate_texts.h"

#include <limits>

namespace tornel::core {
namespace {

// 65536 places of 32 bytes: a board of half a metre has fewer distinct coordinates per axis.
constexpr std::size_t kEntries = std::size_t{1} << 16;
constexpr std::int32_t kNoUnits = std::numeric_limits<std::int32_t>::min();

// The value of a text that is a whole number of at most 15 digits with optional blanks around it
// and a sign, the form plots write; anything else is left to the full number conversion.
bool wholeUnits(std::string_view text, std::int64_t& units) {
    std::size_t i = 0;
    const std::size_t n = text.size();
    while (i < n && text[i] == ' ') ++i;
    bool negative = false;
    if (i < n && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    const std::size_t digitsStart = i;
    std::int64_t value = 0;
    for (; i < n && static_cast<unsigned>(text[i] - '0') <= 9 && i - digitsStart < 15; ++i)
        value = value * 10 + (text[i] - '0');
    if (i == digitsStart) return false;
    while (i < n && text[i] == ' ') ++i;
    if (i != n) return false;
    units = negative ? -value : value;
    return true;
}

}  // namespace

PlotCoordinateTexts::PlotCoordinateTexts(PlotScale scale)
    : scale_(scale), entries_(kEntries, Entry{kNoUnits, NumberText(0.0)}) {}

NumberText PlotCoordinateTexts::computed(long double units) const {
    return NumberText(roundToThousandth(plotMillimetres(units, scale_)));
}

NumberText PlotCoordinateTexts::text(std::string_view coordinateText) {
    std::int64_t units = 0;
    if (!wholeUnits(coordinateText, units)) return computed(textToNumber(coordinateText));
    if (units <= kNoUnits || units > std::numeric_limits<std::int32_t>::max())
        return computed(static_cast<long double>(units));
    Entry& entry = entries_[static_cast<std::uint64_t>(units) & (kEntries - 1)];
    if (entry.units != units) entry = {static_cast<std::int32_t>(units), computed(static_cast<long double>(units))};
    return entry.text;
}

}  // namespace tornel::core

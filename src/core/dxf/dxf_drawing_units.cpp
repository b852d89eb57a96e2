#include "dxf/dxf_drawing_units.h"

#include <array>
#include <cmath>

#include "base/numbers.h"

namespace tornel::core {
namespace {

struct Unit {
    const char* name;  // plural, as the warning says it
    long double millimetres;
};

// The unit codes of $INSUNITS, 0 to 24. Code 0 (no unit) and 4 (millimetres) are milled as
// written; the US survey units are the exact fractions of a metre that define them.
constexpr std::array<Unit, 25> kUnits = {{
    {"no unit", 1.0L},
    {"inches", 25.4L},
    {"feet", 304.8L},
    {"miles", 1609344.0L},
    {"millimetres", 1.0L},
    {"centimetres", 10.0L},
    {"metres", 1000.0L},
    {"kilometres", 1e6L},
    {"microinches", 25.4e-6L},
    {"mils", 0.0254L},
    {"yards", 914.4L},
    {"angstroms", 1e-7L},
    {"nanometres", 1e-6L},
    {"microns", 1e-3L},
    {"decimetres", 100.0L},
    {"decametres", 1e4L},
    {"hectometres", 1e5L},
    {"gigametres", 1e12L},
    {"astronomical units", 1.495978707e14L},
    {"light years", 9.4607304725808e18L},
    {"parsecs", 3.0856775814913673e19L},
    {"US survey feet", 1200000.0L / 3937.0L},
    {"US survey inches", 100000.0L / 3937.0L},
    {"US survey yards", 3600000.0L / 3937.0L},
    {"US survey miles", 6336000000.0L / 3937.0L},
}};

constexpr std::size_t kMillimetres = 4;

// A header value may hold anything; the warning shows a short, blank-free part of it.
std::string shownValue(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    constexpr std::size_t kShownLength = 20;
    if (text.size() <= kShownLength) return std::string(text);
    return std::string(text.substr(0, kShownLength)) + "...";
}

// The whole number a header value holds, if it holds one.
std::optional<long double> wholeNumber(std::string_view text) {
    long double value = 0;
    if (!tryTextToNumber(text, value) || value != std::trunc(value)) return std::nullopt;
    return value;
}

// The user's choice for a drawing that names no unit. Millimetres need no conversion, but the
// warning still says the choice was made: the header did not confirm it.
DxfDrawingUnits chosenUnit(DrawingUnitChoice choice) {
    const std::size_t index = choice == DrawingUnitChoice::Inches        ? 1
                              : choice == DrawingUnitChoice::Centimetres ? 5
                                                                         : kMillimetres;
    const Unit& unit = kUnits[index];
    return {unit.millimetres, "The drawing names no unit: read in " + std::string(unit.name) + " as chosen"};
}

struct DrawingUnitWord {
    DrawingUnitChoice unit;
    std::string_view word;
};
constexpr DrawingUnitWord kDrawingUnitWords[] = {
    {DrawingUnitChoice::Millimetres, "mm"},
    {DrawingUnitChoice::Inches, "inch"},
    {DrawingUnitChoice::Centimetres, "cm"},
};

}  // namespace

std::string_view drawingUnitWord(DrawingUnitChoice unit) {
    for (const auto& [each, word] : kDrawingUnitWords)
        if (each == unit) return word;
    return kDrawingUnitWords[0].word;
}

std::optional<DrawingUnitChoice> drawingUnitOfWord(std::string_view word) {
    for (const auto& [unit, each] : kDrawingUnitWords)
        if (each == word) return unit;
    return std::nullopt;
}

bool dxfUnitIsUnnamed(std::optional<std::string_view> insUnits) { return !insUnits || wholeNumber(*insUnits) == 0.0L; }

DxfDrawingUnits dxfDrawingUnits(std::optional<std::string_view> insUnits, std::optional<std::string_view> measurement,
                                std::optional<DrawingUnitChoice> unitWhenUnnamed) {
    if (unitWhenUnnamed && dxfUnitIsUnnamed(insUnits)) return chosenUnit(*unitWhenUnnamed);
    if (insUnits) {
        const std::string shown = "($INSUNITS " + shownValue(*insUnits) + ")";
        const std::optional<long double> code = wholeNumber(*insUnits);
        if (!code || *code < 0 || *code >= static_cast<long double>(kUnits.size()))
            return {1.0L, "The drawing names a unit this program does not know " + shown + ": milled as written"};
        const std::size_t index = static_cast<std::size_t>(*code);
        if (index == 0 || index == kMillimetres) return {};
        const Unit& unit = kUnits[index];
        return {unit.millimetres, "The drawing is in " + std::string(unit.name) + " " + shown +
                                      ": its numbers are converted to millimetres"};
    }
    if (measurement && wholeNumber(*measurement) == 0.0L)
        return {1.0L,
                "The drawing names no unit and its header says imperial ($MEASUREMENT 0): milled as written,"
                " its numbers may be inches"};
    return {};
}

}  // namespace tornel::core

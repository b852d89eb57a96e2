#include "drill/drill_declarations.h"

namespace tornel::core {
namespace {

bool startsWith(std::string_view line, std::string_view prefix) { return line.substr(0, prefix.size()) == prefix; }

bool contains(std::string_view line, std::string_view part) { return line.find(part) != std::string_view::npos; }

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// "a:b" at the start of text, each count one digit.
std::optional<DrillDigits> digitsAt(std::string_view text) {
    // Fewer than three characters cannot hold "a:b", so they give nothing. drillDigitsOfWord also
    // refuses anything but a digit, a colon and a digit, and refuses 0:0.
    return text.size() >= 3 ? drillDigitsOfWord(text.substr(0, 3)) : std::nullopt;
}

// What follows METRIC or INCH: ",LZ" keeps the leading zeros (the trailing ones are left out),
// ",TZ" the trailing ones; a template "000.000" counts the digits.
void readUnitOptions(std::string_view rest, DrillDeclaration& declared) {
    while (!rest.empty() && rest[0] == ',') {
        rest.remove_prefix(1);
        // Each option runs to the next comma or the end: ",LZ,000.000" gives "LZ" and then
        // "000.000".
        const std::size_t end = rest.find(',');
        const std::string_view option = rest.substr(0, end);
        if (option == "LZ") declared.zeros = OmittedZeros::Trailing;
        if (option == "TZ") declared.zeros = OmittedZeros::Leading;
        const std::size_t point = option.find('.');
        // The template "000.000" has its point at 3 with three places after it, giving 3:3. A
        // template with no zero before the point, another character, or ten or more digits on
        // either side leaves the digits as they were.
        if (point != std::string_view::npos && point > 0 && option.find_first_not_of("0.") == std::string_view::npos &&
            point < 10 && option.size() - point - 1 < 10)
            declared.digits = DrillDigits{static_cast<int>(point), static_cast<int>(option.size() - point - 1)};
        if (end == std::string_view::npos) break;
        // Only the option is removed, so the next comma is again at rest[0] for the loop's test.
        rest.remove_prefix(end);
    }
}

// KiCad: "; FORMAT={3:3/ absolute / metric / suppress leading zeros}", "{-:-/ ... / decimal}".
void readFormatComment(std::string_view braces, DrillDeclaration& declared) {
    // "3:3/…" gives 3:3, while "-:-" gives nothing and leaves the digits open. The later tests win
    // where two words clash: "inch" over "metric", "keep zeros" over either suppress, and
    // "absolute" over "incremental".
    declared.digits = digitsAt(braces);
    if (contains(braces, "metric")) declared.units = DrillUnits::Millimetre;
    if (contains(braces, "inch")) declared.units = DrillUnits::Inch;
    if (contains(braces, "suppress leading zeros")) declared.zeros = OmittedZeros::Leading;
    if (contains(braces, "suppress trailing zeros")) declared.zeros = OmittedZeros::Trailing;
    if (contains(braces, "keep zeros")) declared.zeros = OmittedZeros::None;
    if (contains(braces, "decimal")) declared.decimal = true;
    if (contains(braces, "incremental")) declared.incremental = true;
    if (contains(braces, "absolute")) declared.incremental = false;
}

DrillDeclaration readComment(std::string_view line) {
    DrillDeclaration declared;
    const std::size_t fileFormat = line.find("FILE_FORMAT=");
    // 12 is the length of "FILE_FORMAT=", so the digits are read right after it.
    if (fileFormat != std::string_view::npos) declared.digits = digitsAt(line.substr(fileFormat + 12));
    const std::size_t format = line.find("FORMAT={");
    // 8 skips "FORMAT={". A line that also holds FILE_FORMAT is read for its digits alone.
    if (format != std::string_view::npos && fileFormat == std::string_view::npos)
        readFormatComment(line.substr(format + 8), declared);
    return declared;
}

// A code and nothing but its number: "M72", "G91" (not "G900", nor a G00 rout move with
// coordinates).
bool isCode(std::string_view line, std::string_view code) {
    // "G90X0" counts as G90, since a letter follows; "G900" does not.
    return startsWith(line, code) && (line.size() == code.size() || !isDigit(line[code.size()]));
}

}  // namespace

DrillDeclaration readDrillDeclaration(std::string_view line) {
    DrillDeclaration declared;
    if (line.empty()) return declared;
    switch (line[0]) {
    case ';':
        return readComment(line);
    case 'M':
        if (startsWith(line, "METRIC")) {
            declared.units = DrillUnits::Millimetre;
            readUnitOptions(line.substr(6), declared);
        } else if (isCode(line, "M71")) {
            declared.units = DrillUnits::Millimetre;
        } else if (isCode(line, "M72")) {
            declared.units = DrillUnits::Inch;
        }
        return declared;
    case 'I':
        if (startsWith(line, "INCH")) {
            declared.units = DrillUnits::Inch;
            readUnitOptions(line.substr(4), declared);
        } else if (startsWith(line, "ICI")) {
            declared.incremental = !contains(line, "OFF");
        }
        return declared;
    case 'G':
        if (isCode(line, "G70")) declared.units = DrillUnits::Inch;
        if (isCode(line, "G71")) declared.units = DrillUnits::Millimetre;
        if (isCode(line, "G90")) declared.incremental = false;
        if (isCode(line, "G91")) declared.incremental = true;
        return declared;
    default:
        return declared;
    }
}

}  // namespace tornel::core

// A coordinate text of a drill file read under a format (units, omitted zeros, digits), and the
// millimetres a program or drawing writes of it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "base/numbers.h"
#include "drill/drill_format.h"

namespace tornel::core {

// The value of a coordinate text in the file's own unit. A text with a decimal point is the
// number it shows, whatever the digits say. One without is a count of the format's smallest
// step: where the leading zeros are left out, of the last decimal ("1250" in 2:4 is 0.125);
// where the trailing zeros are left out, its digits are the first of integer + decimal ones
// ("0125" in 2:4 is 1.25). Throws NumberConversionError for a text that is no number.
double coordinateValue(std::string_view text, OmittedZeros zeros, DrillDigits digits);

// Nearly every coordinate is a sign and digits: reads one from at on, leaving at after its last
// digit, with its signed count and the number of its digits. False where no digit or more than
// 18 follow (a count that could overflow), which the general conversion then reads.
inline bool readWholeCount(std::string_view text, std::size_t& at, std::int64_t& count, std::size_t& length) {
    const bool negative = at < text.size() && text[at] == '-';
    if (at < text.size() && (text[at] == '-' || text[at] == '+')) ++at;
    const std::size_t first = at;
    count = 0;
    for (; at < text.size(); ++at) {
        const unsigned digit = static_cast<unsigned char>(text[at]) - unsigned{'0'};
        if (digit > 9) break;
        count = count * 10 + static_cast<std::int64_t>(digit);
    }
    length = at - first;
    if (negative) count = -count;
    return length > 0 && length <= 18;
}

// A line "X12345Y-6789" or "X12345": a hole of whole counts, nearly every line of a drill
// file's body, which the readers take without looking for everything else a line may hold.
struct WholeHoleLine {
    std::int64_t x = 0, y = 0;
    std::size_t xLength = 0, yLength = 0;  // digits of each count
    bool hasY = false;
};

// False, line left unread, for any line that is not such a hole (another letter, a decimal point,
// a count of no digit or more than 18).
inline bool readWholeHoleLine(std::string_view line, WholeHoleLine& hole) {
    std::size_t at = 1;
    if (line.empty() || line[0] != 'X' || !readWholeCount(line, at, hole.x, hole.xLength)) return false;
    hole.hasY = at < line.size();
    return !hole.hasY || (line[at] == 'Y' && readWholeCount(line, ++at, hole.y, hole.yLength) && at == line.size());
}

// The value coordinateValue gives a text of length digits holding the signed count.
double wholeCountValue(std::int64_t count, std::size_t length, OmittedZeros zeros, DrillDigits digits);

// Millimetres per unit of the file: 1, or 25.4 for inch.
inline double millimetresPer(DrillUnits units) { return units == DrillUnits::Inch ? 25.4 : 1.0; }

// Places of a millimetre value read under a format: 0.1 um keeps every metric format up to four
// decimals exact and puts a 0.0001 inch step within 0.05 um, far below any mill's resolution,
// while a text such as 31.357823999999997 never reaches a program.
inline constexpr int kFormatMillimetreDecimals = 4;

// The text of millimetres rounded to kFormatMillimetreDecimals places, written from its digits.
// Throws CommandError, as NumberText does, for a value too large to write.
NumberText formatMillimetres(double millimetres);

}  // namespace tornel::core

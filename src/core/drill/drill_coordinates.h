// A coordinate text of a drill file read under a format (units, omitted zeros, digits), and the
// millimetres a program or drawing writes of it.
#pragma once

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

// The texts typed into the height, depth, feed and speed fields. They go into the program as
// typed, so each is checked first: a program must never hold "G0 Zabc".
#pragma once

#include <string>
#include <string_view>

namespace tornel::core {

// The text as the program writes it: a plain decimal number ("-0.1", "800", " 2"), a decimal
// comma ("-0,1", as a Russian keyboard types it) given as a point, everything else exactly as
// typed. Anything else throws CommandError naming the field:
// "Safe Z: 'abc' is not a valid floating point value", and for digits beyond the range of a double
// "Safe Z: '1000...0' is beyond the range of a floating point value".
std::string checkedFieldText(std::string_view fieldName, std::string_view text);

}  // namespace tornel::core

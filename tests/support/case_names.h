// Names for the cases of a parameterised test, so `ctest -N` lists "Grammar/TextToNumberAccepts.
// 3_Minus_dot5" instead of a dump of the parameter's bytes.
#pragma once

#include <cctype>
#include <cstddef>
#include <string>
#include <string_view>

namespace tornel::testing {

// The case's index (which keeps names unique) and its text spelled with letters and digits only,
// as test names must be.
inline std::string caseName(std::size_t index, std::string_view text) {
    std::string name = std::to_string(index) + "_";
    for (unsigned char c : text) {
        if (std::isalnum(c)) {
            name += static_cast<char>(c);
            continue;
        }
        switch (c) {
        case '-': name += "Minus"; break;
        case '+': name += "Plus"; break;
        case '.': name += "dot"; break;
        case ',': name += "comma"; break;
        case ' ': name += "_"; break;
        default: name += "x"; break;
        }
    }
    if (name.back() == '_') name += "empty";
    return name;
}

}  // namespace tornel::testing

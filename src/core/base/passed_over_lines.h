// Lines of a source that a reader passed over or read with a guess, and the decimal text that
// names a line or a count in a warning or an error.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace tornel::core {

// The decimal text of a count or line number: "12".
std::string decimalText(std::size_t n);

// Lines of one kind that a reader passed over or read with a guess: how many, and the first of
// them, quoted short enough for a terminal line. One warning tells them all.
struct PassedOverLines {
    std::size_t count = 0;
    std::size_t lineNumber = 0;  // 1-based
    std::string line;            // the first one, shortened

    void note(std::string_view text, std::size_t number);
    // "line 9: G93X0Y0"
    std::string where() const;
    // "1 line", "21 lines"
    std::string countText() const;
};

}  // namespace tornel::core

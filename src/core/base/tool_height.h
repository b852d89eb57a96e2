// The tool's height as the program has set it. Every program writer keeps one, so that no
// program moves across the board before its height is known, and none ends down in the work.
#pragma once

#include <optional>
#include <string_view>

#include "base/program_text.h"

namespace tornel::core {

class ToolHeight {
public:
    // A Z the program has just written, as its number or as the text the program holds (a
    // typed height); a text that is no number leaves the height unknown.
    void note(double z) { z_ = z; }
    void note(std::string_view zText);
    // A manual tool change: the new bit stands wherever the user left it.
    void forget() { z_.reset(); }

    bool known() const { return z_.has_value(); }
    // At or below the work surface.
    bool down() const { return z_ && *z_ <= 0; }

    // Before an X/Y move: where the height is unknown, writes "G0 Z" + safeZ first.
    void setBeforeTravel(ProgramText& program, std::string_view safeZ);
    // Before "M5"/"M30": where the tool stands at or below the surface, writes "G0 Z" + safeZ.
    void liftBeforeEnd(ProgramText& program, std::string_view safeZ);

private:
    void writeSafeHeight(ProgramText& program, std::string_view safeZ);

    std::optional<double> z_;
};

}  // namespace tornel::core

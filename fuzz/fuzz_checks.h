// What every fuzz target demands of a run: it ends in a whole program or in a CommandError, and
// a whole program ends with its closing lines.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "gcode/command_error.h"
#include "gcode/program_text.h"

namespace tornel::fuzz {

[[noreturn]] inline void failCheck(const char* what) {
    std::fprintf(stderr, "fuzz check failed: %s\n", what);
    std::abort();
}

// Runs make(program); a CommandError is an allowed outcome, anything else escaping aborts. Every
// program, whole or stopped by the error, is then handed to check.
template <typename Make, typename Check>
void expectProgramOrCommandError(Make make, std::string_view closing, Check check) {
    core::ProgramText program;
    try {
        make(program);
    } catch (const core::CommandError&) {
        check(std::string_view(program.text()));
        return;
    }
    const std::string& text = program.text();
    if (text.size() < closing.size() || text.compare(text.size() - closing.size(), closing.size(), closing) != 0)
        failCheck("a finished program must end with its closing lines");
    check(std::string_view(text));
}

template <typename Make>
void expectProgramOrCommandError(Make make, std::string_view closing) {
    expectProgramOrCommandError(make, closing, [](std::string_view) {});
}

// For programs whose heights are the lines liftLine and plungeLine (CR LF not included): aborts
// when a rapid move ("G0 X", also indented) follows the plunge with no lift between, or a cut
// ("G1 X", an arc "G2"/"G3") comes while the last height written was not the plunge.
inline void expectToolFollowsPen(std::string_view program, std::string_view liftLine, std::string_view plungeLine) {
    enum { none, lifted, plunged } height = none;
    while (!program.empty()) {
        const std::size_t end = program.find("\r\n");
        std::string_view line = program.substr(0, end);
        program = end == std::string_view::npos ? std::string_view() : program.substr(end + 2);
        while (!line.empty() && line.front() == ' ') line.remove_prefix(1);
        const std::string_view word = line.substr(0, 3);
        if (line == liftLine)
            height = lifted;
        else if (line == plungeLine)
            height = plunged;
        else if (line.substr(0, 4) == "G0 X" && height == plunged)
            failCheck("a rapid move with the tool at depth");
        else if ((line.substr(0, 4) == "G1 X" || word == "G2 " || word == "G3 ") && height != plunged)
            failCheck("a cut before the plunge");
    }
}

}  // namespace tornel::fuzz

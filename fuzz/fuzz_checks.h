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

// Runs make(program); a CommandError is an allowed outcome, anything else escaping aborts.
template <typename Make>
void expectProgramOrCommandError(Make make, std::string_view closing) {
    core::ProgramText program;
    try {
        make(program);
    } catch (const core::CommandError&) {
        return;
    }
    const std::string& text = program.text();
    if (text.size() < closing.size() || text.compare(text.size() - closing.size(), closing.size(), closing) != 0)
        failCheck("a finished program must end with its closing lines");
}

}  // namespace tornel::fuzz

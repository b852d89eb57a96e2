// What every fuzz target demands of a run: it ends in a whole program or in a CommandError, and
// a whole program ends with its closing lines; G-code programs keep the machine-safety rule.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "base/command_error.h"
#include "base/program_text.h"
#include "support/program_safety.h"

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

// Aborts when a program breaks the machine-safety rule the tests hold every program to.
inline void expectMachineSafe(std::string_view program) {
    const std::string fault = testing::programSafetyFault(program);
    if (!fault.empty()) {
        std::fprintf(stderr, "%s\n", fault.c_str());
        failCheck("a program that is not safe at the machine");
    }
}

}  // namespace tornel::fuzz

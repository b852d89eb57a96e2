// Runs a program through LinuxCNC's stand-alone interpreter rs274, the way a controller reads it.
#pragma once

#include <string>

namespace tornel::testing {

struct Rs274Result {
    bool available = false;  // rs274 is installed
    int exitCode = -1;       // 0 when the interpreter read the whole program
    std::string output;      // canonical calls and, on failure, the interpreter's message
};

// Every program we make is checked against the machine-safety rule first (program_safety.h);
// only a test of the harness itself hands in a faulty program on purpose.
enum class SafetyCheck { Required, SkippedForAFaultyProgram };

// Writes the program bytes and a tool table for T1..T254, each tool toolDiameter millimetres wide,
// to a temporary folder and runs `rs274 -t TABLE -g FILE` on them.
Rs274Result runRs274(const std::string& programBytes, SafetyCheck safety = SafetyCheck::Required,
                     double toolDiameter = 2.54);

}  // namespace tornel::testing

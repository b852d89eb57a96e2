// The controller a program is written for. Every program's parameters carry it; what differs
// between the controllers is machine/'s to know (machine/machine_dialect.h).
#pragma once

namespace tornel::core {

enum class MachineKind {
    Mach3,     // the default: every program as it always was
    Grbl,      // GRBL 1.1, and grblHAL in its GRBL-compatible default
    LinuxCnc,  // LinuxCNC's interpreter, with its manual tool change
};

}  // namespace tornel::core

// The main window's texts that the programs from plots and drawings use, copied into the program
// exactly as typed. Defaults are the main window's design values.
#pragma once

#include <string>

#include "base/machine_kind.h"

namespace tornel::core {

struct PathParameters {
    std::string feed = "1000";                 // edt_feed
    std::string safeZ = "2";                   // edt_Zup
    std::string depth = "-2";                  // edt_Zdown
    MachineKind machine = MachineKind::Mach3;  // Setup: the controller the program is for
};

}  // namespace tornel::core

// The options of the commands that read drill files: how the coordinates are read.
#pragma once

#include <CLI/CLI.hpp>

#include "drill/drill_format.h"

namespace tornel::cli {

// --format board|file|custom, and the custom reading's --units mm|inch, --zeros
// leading|trailing|none (the zeros a coordinate leaves out) and --digits I:D. Any of the last
// three alone means --format custom; with another --format it is a usage error. format must
// outlive the parse.
void addDrillFormatOptions(CLI::App& command, core::DrillFormat& format);

}  // namespace tornel::cli

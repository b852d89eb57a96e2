// tornel-cli plt, corel, dxf and rou: the programs from plots, drawings and Taberu files.
#pragma once

#include "base/path_parameters.h"

namespace CLI {
class App;
}

namespace tornel::cli {

// The main window's feed, safe height and depth boxes, shared by the path programs.
void addPathOptions(CLI::App& command, core::PathParameters& p);

// Each adds its subcommand; the callback stores the exit code in exitCode.
void addSprintPlotCommand(CLI::App& app, int& exitCode);
void addCorelPlotCommand(CLI::App& app, int& exitCode);
void addDxfCommand(CLI::App& app, int& exitCode);
void addTaberuCommand(CLI::App& app, int& exitCode);

}  // namespace tornel::cli

// tornel-cli plt2dxf, pltdrl2dxf and corel2dxf: plots and drill files turned into DXF drawings,
// the bytes the window's Save drawing writes.
#pragma once

namespace CLI {
class App;
}

namespace tornel::cli {

// Each adds its subcommand; the callback stores the exit code in exitCode.
void addSprintPlotDrawingCommand(CLI::App& app, int& exitCode);
void addSprintPlotAndDrillDrawingCommand(CLI::App& app, int& exitCode);
void addCorelPlotDrawingCommand(CLI::App& app, int& exitCode);

}  // namespace tornel::cli

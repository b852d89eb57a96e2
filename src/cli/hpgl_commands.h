// tornel-cli hpgl and hpgl2dxf: the program and the drawing from an HPGL plot of any program.
#pragma once

namespace CLI {
class App;
}

namespace tornel::cli {

// Each adds its subcommand; the callback stores the exit code in exitCode.
void addHpglCommand(CLI::App& app, int& exitCode);
void addHpglDrawingCommand(CLI::App& app, int& exitCode);

}  // namespace tornel::cli

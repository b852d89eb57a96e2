// tornel-cli hpgl and hpgl2dxf: the engraving program and the DXF drawing of an HPGL plot of any
// program, at 40 plotter units to the millimetre unless --units-per-mm says otherwise.
#pragma once

namespace CLI {
class App;
}

namespace tornel::cli {

// Adds both subcommands; their callbacks store the exit code in exitCode.
void addHpglCommands(CLI::App& app, int& exitCode);

}  // namespace tornel::cli

// tornel-cli picture, stl and points: a BMP picture made into an engraving or 3D relief program,
// an ASCII STL relief, or the relief's point list, with the bitmap window's settings.
#pragma once

namespace CLI {
class App;
}

namespace tornel::cli {

// Add the subcommands; their callbacks store the exit code in exitCode.
void addPictureCommand(CLI::App& app, int& exitCode);
void addStlCommand(CLI::App& app, int& exitCode);
void addPointsCommand(CLI::App& app, int& exitCode);

}  // namespace tornel::cli

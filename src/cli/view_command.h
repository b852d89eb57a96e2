// tornel-cli view: a program read as the viewer window reads it, its five labels printed and its
// 601 x 601 picture written as a PNG file.
#pragma once

namespace CLI {
class App;
}

namespace tornel::cli {

// Adds the subcommand; the callback stores the exit code in exitCode.
void addViewCommand(CLI::App& app, int& exitCode);

}  // namespace tornel::cli

// tornel-cli drill: the drilling program from an Excellon drill file.
#pragma once

namespace CLI {
class App;
}

namespace tornel::cli {

// Adds the subcommand; its callback stores the exit code in exitCode.
void addDrillCommand(CLI::App& app, int& exitCode);

}  // namespace tornel::cli

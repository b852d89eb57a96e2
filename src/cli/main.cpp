// tornel-cli: the program's commands for batch work, with the main window's defaults.
#include <CLI/CLI.hpp>

#include "cli/drill_command.h"
#include "cli/vector_commands.h"

int main(int argc, char** argv) {
    CLI::App app{
        "Tornel command line: turns drill files, plots and drawings into G-code programs (.tap).\n"
        "Programs are written in Windows-1251 with CR LF after every line. An error prints\n"
        "FILE:LINE: message on standard error and exits 1, writing no output file; a usage\n"
        "error exits 2.",
        "tornel-cli"};
    // The program's help shows every command with all its options; a command's help shows its own.
    app.set_help_flag();
    app.set_help_all_flag("-h,--help", "Print the help of every command with all its options and exit");
    app.require_subcommand(1);
    int exitCode = 0;
    tornel::cli::addDrillCommand(app, exitCode);
    tornel::cli::addSprintPlotCommand(app, exitCode);
    tornel::cli::addCorelPlotCommand(app, exitCode);
    tornel::cli::addDxfCommand(app, exitCode);
    tornel::cli::addTaberuCommand(app, exitCode);
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        int code = app.exit(error);
        return code == 0 ? 0 : 2;
    }
    return exitCode;
}

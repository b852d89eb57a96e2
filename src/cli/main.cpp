// tornel-cli: the program's commands for batch work, with the main window's defaults.
#include <algorithm>
#include <cstdio>
#include <iostream>
#include <new>
#include <sstream>

#include <CLI/CLI.hpp>

#include "cli/drawing_commands.h"
#include "cli/drill_command.h"
#include "cli/hpgl_commands.h"
#include "cli/picture_commands.h"
#include "cli/terminal_text.h"
#include "cli/vector_commands.h"
#include "cli/view_command.h"

int main(int argc, char** argv) {
    CLI::App app{
        "Tornel command line: turns drill files, plots, drawings and pictures into G-code programs (.tap)\n"
        "for Mach3, GRBL or LinuxCNC (--machine), pictures into STL reliefs, ASCII or binary, surfaces\n"
        "or closed solids (stl), plots and drill files into DXF drawings (.dxf), and shows a program as\n"
        "the viewer does (view).\n"
        "Programs are written in Windows-1251 with CR LF after every line (LF alone for GRBL). An error prints\n"
        "FILE:LINE: message on standard error and exits 1, writing no output file; a usage\n"
        "error exits 2. What a command skipped or guessed is printed as FILE: message once the\n"
        "program is written, with exit 0.",
        "tornel-cli"};
    // The program's help shows every command with all its options; a command's help shows its own.
    app.set_help_flag();
    // set_help_flag() with no name drops CLI11's default help flag, so the help-all flag can take
    // -h and --help itself.
    app.set_help_all_flag("-h,--help", "Print the help of every command with all its options and exit");
    // Exactly one subcommand is required; running with none is a parse error, which exits 2 below.
    app.require_subcommand(1);
    // Every command's callback captures this by reference. The callback that runs stores its
    // result here during parse, and main returns it afterwards.
    int exitCode = 0;
    tornel::cli::addDrillCommand(app, exitCode);
    tornel::cli::addSprintPlotCommand(app, exitCode);
    tornel::cli::addCorelPlotCommand(app, exitCode);
    tornel::cli::addDxfCommand(app, exitCode);
    tornel::cli::addTaberuCommand(app, exitCode);
    tornel::cli::addSprintPlotDrawingCommand(app, exitCode);
    tornel::cli::addSprintPlotAndDrillDrawingCommand(app, exitCode);
    tornel::cli::addCorelPlotDrawingCommand(app, exitCode);
    tornel::cli::addHpglCommands(app, exitCode);
    tornel::cli::addViewCommand(app, exitCode);
    tornel::cli::addPictureCommand(app, exitCode);
    tornel::cli::addStlCommand(app, exitCode);
    tornel::cli::addPointsCommand(app, exitCode);
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        // A usage error quotes the argument it could not take, which may hold control characters.
        std::ostringstream message;
        // app.exit prints help text to std::cout and error text into the buffer. It returns the
        // error's exit code, which is 0 for a help request.
        int code = app.exit(error, std::cout, message);
        const std::string text = message.str();
        // The buffer is split at newlines so writeForTerminal sees each line's text, and the
        // newlines are written as they are. For "a\nb" this writes "a", a newline, then "b"; a
        // trailing newline adds no empty line.
        for (std::size_t start = 0; start < text.size();) {
            const std::size_t end = std::min(text.find('\n', start), text.size());
            tornel::cli::writeForTerminal(stderr, std::string_view(text).substr(start, end - start));
            if (end < text.size()) std::fputc('\n', stderr);
            start = end + 1;
        }
        // Any nonzero CLI11 code is folded into 2, the usage-error code.
        return code == 0 ? 0 : 2;
    } catch (const std::bad_alloc&) {
        std::fputs("tornel-cli: out of memory\n", stderr);
        return 1;
    }
    return exitCode;
}

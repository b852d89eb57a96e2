#include "cli/picture_commands.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <CLI/CLI.hpp>

#include "base/command_error.h"
#include "cli/cli_job.h"
#include "cli/program_command.h"
#include "cli/run_frame.h"
#include "cli/terminal_text.h"
#include "machine/machine_dialect.h"
#include "relief/bmp_picture.h"
#include "relief/picture_file.h"
#include "relief/picture_program.h"
#include "relief/relief_export.h"

namespace tornel::cli {
namespace {

struct PictureOptions {
    CommonOptions common;
    core::PictureFields fields;
    std::string mode = "lines";
    std::optional<std::string> depth;
    std::optional<std::string> threshold;
};

using Make = std::function<void(const core::PixelSource&, const core::PictureFields&, core::ProgramText&, core::Job&)>;

// The picture read whole and decoded before any output file is touched.
core::RedPlane readPicture(const std::string& path) { return core::readBmpPicture(core::readPictureFile(path)); }

// A typed value that is no number is a usage error, refused before the picture is read, with
// the window's message naming the field.
template <typename Check>
void refuseBadFields(Check check) {
    try {
        check();
    } catch (const core::CommandError& error) {
        throw CLI::ValidationError(programMessage(error.message()));
    }
}

int runPicture(const CommonOptions& options, const core::PictureFields& fields, const Make& make) {
    CliJob job(std::nullopt, std::nullopt);
    RunPaths paths{{options.inputPath}, options.outputPath};
    paths.lineEnd = core::MachineDialect(options.machine).lineEnd();
    return runInFrame<core::RedPlane>(paths, job, readPicture,
                                      [&](const std::vector<core::RedPlane>& pictures, RunOutput& output, CliJob& j) {
                                          make(pictures.front(), fields, output.text(), j);
                                      });
}

// The options the three commands share: the picture, -o, the steps and the depth field.
void addPictureOptions(CLI::App& command, PictureOptions& options, const std::string& what) {
    addCommonOptions(command, options.common, "BMP picture (any depth, palette, RLE, 16 to 32 bits)", what);
    core::PictureFields& f = options.fields;
    for (CLI::Option* text : {
             command.add_option("--step-x", f.stepX, "Millimetres per pixel column")->capture_default_str(),
             command.add_option("--step-y", f.stepY, "Millimetres per pixel row")->capture_default_str(),
         })
        requireOneLine(text);
}

}  // namespace

void addPictureCommand(CLI::App& app, int& exitCode) {
    auto options = std::make_shared<PictureOptions>();
    CLI::App* command = app.add_subcommand(
        "picture",
        "Engraving or 3D relief program (Lines or Spiral) from a BMP picture, as the bitmap window makes it");
    addPictureOptions(*command, *options, "program");
    core::PictureFields& f = options->fields;
    command->add_option("--mode", options->mode, "lines, spiral (3D relief) or engrave (two-level engraving)")
        ->check(CLI::IsMember({"lines", "spiral", "engrave"}))
        ->capture_default_str();
    command->add_flag("--compress", f.compression, "Leave out Lines points whose pixel value repeats");
    for (CLI::Option* text : {
             command->add_option("--depth", options->depth,
                                 "Maximum relief depth, or engraving depth (default -3.5; -0.35 with engrave)"),
             command->add_option("--safe-z", f.safeZ, "Safe Z height of the engraving moves")->capture_default_str(),
             command->add_option("--feed", f.feed, "G1 feed rate, copied as typed")->capture_default_str(),
             command->add_option("--speed", f.speed, "Spindle speed, copied as typed")->capture_default_str(),
             command->add_option("--threshold", options->threshold,
                                 "Engraving: pixels whose red is below N (0 to 255) become black, the others white"),
         })
        requireOneLine(text);
    command->callback([options, &exitCode] {
        core::PictureFields& fields = options->fields;
        fields.mode = options->mode == "engrave"  ? core::PictureMode::Engraving
                      : options->mode == "spiral" ? core::PictureMode::Spiral
                                                  : core::PictureMode::Lines;
        fields.depth = options->depth.value_or(fields.mode == core::PictureMode::Engraving ? "-0.35" : "-3.5");
        if (options->threshold && fields.mode != core::PictureMode::Engraving)
            throw CLI::ValidationError("--threshold", "only with --mode engrave");
        fields.threshold = options->threshold.value_or("");
        fields.machine = options->common.machine;
        refuseBadFields([&fields] { core::checkPictureProgramFields(fields); });
        exitCode = runPicture(options->common, fields, core::makePictureProgram);
    });
}

namespace {

void addExportCommand(CLI::App& app, int& exitCode, const char* name, const char* description, const Make& make) {
    auto options = std::make_shared<PictureOptions>();
    CLI::App* command = app.add_subcommand(name, description);
    addPictureOptions(*command, *options, name == std::string("stl") ? "surface" : "point list");
    options->fields.depth = "-3.5";
    requireOneLine(
        command->add_option("--depth", options->fields.depth, "Maximum relief depth")->capture_default_str());
    command->callback([options, &exitCode, make] {
        refuseBadFields([&options] { core::convertPictureFields(options->fields); });
        exitCode = runPicture(options->common, options->fields, make);
    });
}

}  // namespace

void addStlCommand(CLI::App& app, int& exitCode) {
    addExportCommand(app, exitCode, "stl", "Relief of a BMP picture as an ASCII STL surface", core::makeReliefStl);
}

void addPointsCommand(CLI::App& app, int& exitCode) {
    addExportCommand(app, exitCode, "points", "The relief's triangles as a plain list of points, three lines each",
                     core::makeReliefPoints);
}

}  // namespace tornel::cli

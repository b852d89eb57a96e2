/*
 * Defines the picture, stl and points subcommands, which read one picture and turn its red plane
 * into a program, an STL relief or a point list. Each command keeps its parsed values in a shared
 * PictureOptions held by its callback, so they outlive the registration call. A callback settles
 * defaults, then checks the typed fields through refuseBadFields. That check turns a CommandError
 * into a usage error before any file is read. The callback then passes the input, output and maker
 * to runInFrame, which reads the picture with readPicture and lets the maker write the output. stl
 * uses runStlFile instead for a solid or binary file.
 */
#include "cli/picture_commands.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <unistd.h>

#include <CLI/CLI.hpp>

#include "base/command_error.h"
#include "cli/cli_job.h"
#include "cli/picture_reading.h"
#include "cli/program_command.h"
#include "cli/run_frame.h"
#include "cli/terminal_text.h"
#include "machine/machine_dialect.h"
#include "relief/picture_program.h"
#include "relief/relief_export.h"

namespace tornel::cli {
namespace {

// The picture kinds read, for the help: BMP through the program's own reader, the others through
// the image plug-ins installed.
constexpr char kPictureKinds[] =
    "Picture: BMP (any depth, palette, RLE, 16 to 32 bits), PNG, JPEG, GIF, TIFF or WebP (as the installed "
    "Qt image plug-ins read them)";

// The parsed values of one command. depth and threshold stay empty when not typed, so the picture
// callback can pick the mode's default and detect a --threshold given without engrave.
struct PictureOptions {
    CommonOptions common;
    core::PictureFields fields;
    std::string mode = "lines";
    std::optional<std::string> depth;
    std::optional<std::string> threshold;
};

using Make = std::function<void(const core::PixelSource&, const core::PictureFields&, core::ProgramText&, core::Job&)>;

// The picture read whole and decoded before any output file is touched, as the window reads it.
core::RedPlane readPicture(const std::string& path) { return readPictureReds(path); }

// A typed value that is no number is a usage error, refused before the picture is read, with
// the window's message naming the field.
template <typename Check>
void refuseBadFields(Check check) {
    try {
        check();
    } catch (const core::CommandError& error) {
        // The core's message, passed through programMessage, becomes a ValidationError, so CLI11
        // reports it as a usage error and main exits 2.
        throw CLI::ValidationError(programMessage(error.message()));
    }
}

int runPicture(const CommonOptions& options, const core::PictureFields& fields, const Make& make) {
    CliJob job(std::nullopt, std::nullopt);
    RunPaths paths{{options.inputPath}, options.outputPath};
    // The line ending follows the chosen machine, as it does in runProgramCommand.
    paths.lineEnd = core::MachineDialect(options.machine).lineEnd();
    return runInFrame<core::RedPlane>(paths, job, readPicture,
                                      [&](const std::vector<core::RedPlane>& pictures, RunOutput& output, CliJob& j) {
                                          // Only one input path is given, so pictures holds
                                          // exactly the one picture read.
                                          make(pictures.front(), fields, output.text(), j);
                                      });
}

// The options the three commands share: the picture, -o, the steps and the depth field.
void addPictureOptions(CLI::App& command, PictureOptions& options, const std::string& what) {
    addCommonOptions(command, options.common, kPictureKinds, what);
    core::PictureFields& f = options.fields;
    // Both step values are checked by requireOneLine, which refuses line breaks and other control
    // characters.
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
        "picture", "Engraving or 3D relief program (Lines or Spiral) from a picture, as the bitmap window makes it");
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
        // Any word other than engrave or spiral means lines; IsMember has already limited the word
        // to these three.
        fields.mode = options->mode == "engrave"  ? core::PictureMode::Engraving
                      : options->mode == "spiral" ? core::PictureMode::Spiral
                                                  : core::PictureMode::Lines;
        // An untyped --depth takes the mode's default: -0.35 for engraving, -3.5 for lines and
        // spiral.
        fields.depth = options->depth.value_or(fields.mode == core::PictureMode::Engraving ? "-0.35" : "-3.5");
        // A threshold typed with lines or spiral is refused rather than silently ignored.
        if (options->threshold && fields.mode != core::PictureMode::Engraving)
            throw CLI::ValidationError("--threshold", "only with --mode engrave");
        fields.threshold = options->threshold.value_or("");
        fields.machine = options->common.machine;
        // Checked before runPicture, so a field that is no number ends as a usage error before the
        // picture is read or any output is opened.
        refuseBadFields([&fields] { core::checkPictureProgramFields(fields); });
        exitCode = runPicture(options->common, fields, core::makePictureProgram);
    });
}

namespace {

CLI::App* addExportCommand(CLI::App& app, const char* name, const char* description,
                           const std::shared_ptr<PictureOptions>& options) {
    CLI::App* command = app.add_subcommand(name, description);
    // Neither word is "program", so stl and points get no --machine option; the word only names
    // the output in -o's help.
    addPictureOptions(*command, *options, name == std::string("stl") ? "surface" : "point list");
    // Set before add_option, so capture_default_str shows -3.5 in the help and an untyped --depth
    // keeps it.
    options->fields.depth = "-3.5";
    requireOneLine(
        command->add_option("--depth", options->fields.depth, "Maximum relief depth")->capture_default_str());
    return command;
}

// base stays empty when not typed, so stlForm can refuse --base without --solid and otherwise
// leave the form's own base value in place.
struct StlOptions {
    bool solid = false;
    std::optional<std::string> base;
    bool binary = false;
};

// The form the options ask for; a base that is no number or out of range is a usage error.
core::StlForm stlForm(const StlOptions& options) {
    if (options.base && !options.solid) throw CLI::ValidationError("--base", "only with --solid");
    core::StlForm form;
    form.solid = options.solid;
    form.binary = options.binary;
    refuseBadFields([&] {
        // pictureFieldNumber names --base in its error. requireStlForm then checks the whole form.
        // Both run inside refuseBadFields, so either failure becomes a usage error.
        if (options.base) form.baseMillimetres = static_cast<double>(core::pictureFieldNumber("--base", *options.base));
        core::requireStlForm(form);
    });
    return form;
}

// A solid or binary STL goes to the file piece by piece as it is made; to standard output it is
// kept until the run has succeeded, as every output is.
int runStlFile(const PictureOptions& options, const core::StlForm& form) {
    CliJob job(std::nullopt, std::nullopt);
    return runInFrame<core::RedPlane>(
        {{options.common.inputPath}, options.common.outputPath}, job, readPicture,
        [&](const std::vector<core::RedPlane>& pictures, RunOutput& output, CliJob& j) {
            // With -o the bytes go to the file as they are produced; without it they go through
            // print and are held until the run succeeds.
            const std::function<void(std::string_view)> write = [&output](std::string_view bytes) {
                if (output.hasFile())
                    output.writeFile(bytes);
                else
                    output.print(bytes);
            };
            core::writeReliefStl(pictures.front(), options.fields, form, write, j);
        });
}

}  // namespace

void addStlCommand(CLI::App& app, int& exitCode) {
    auto options = std::make_shared<PictureOptions>();
    auto stl = std::make_shared<StlOptions>();
    CLI::App* command = addExportCommand(
        app, "stl", "Relief of a picture as an STL surface (ASCII), or a closed solid, or binary STL", options);
    command->add_flag("--solid", stl->solid,
                      "Close the surface into a solid: walls down to a flat bottom below the deepest point");
    requireOneLine(command->add_option("--base", stl->base,
                                       "With --solid: millimetres from the deepest point down to the bottom "
                                       "(default 2)"));
    command->add_flag("--binary", stl->binary, "Binary STL (50 bytes a facet) instead of ASCII text");
    command->callback([options, stl, &exitCode] {
        // Built first, so a misplaced or bad --base is refused before the terminal check and
        // before the fields are converted.
        const core::StlForm form = stlForm(*stl);
        // Binary bytes would garble a terminal; redirected or piped they pass unchanged.
        if (form.binary && options->common.outputPath.empty() && ::isatty(STDOUT_FILENO))
            throw CLI::ValidationError("--binary", "standard output is a terminal; give -o FILE or redirect it");
        // stl and points only convert the shared fields; no mode, threshold or machine applies to
        // them.
        refuseBadFields([&options] { core::convertPictureFields(options->fields); });
        // A plain ASCII surface is made as text through runPicture, like a program. Solid or
        // binary output takes runStlFile's piecewise writer.
        if (!form.solid && !form.binary)
            exitCode = runPicture(options->common, options->fields, core::makeReliefStl);
        else
            exitCode = runStlFile(*options, form);
    });
}

void addPointsCommand(CLI::App& app, int& exitCode) {
    auto options = std::make_shared<PictureOptions>();
    CLI::App* command =
        addExportCommand(app, "points", "The relief's triangles as a plain list of points, three lines each", options);
    command->callback([options, &exitCode] {
        refuseBadFields([&options] { core::convertPictureFields(options->fields); });
        // points uses stl's depth default and field conversion, but always writes text through
        // runPicture.
        exitCode = runPicture(options->common, options->fields, core::makeReliefPoints);
    });
}

}  // namespace tornel::cli

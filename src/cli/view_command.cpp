#include "cli/view_command.h"

#include <charconv>
#include <memory>
#include <string>
#include <vector>

#include <CLI/CLI.hpp>

#include "base/command_error.h"
#include "cli/cli_job.h"
#include "cli/program_command.h"
#include "cli/run_frame.h"
#include "files/source_list.h"
#include "viewer/png_file.h"
#include "viewer/program_reading.h"
#include "viewer/viewer_picture.h"

namespace tornel::cli {
namespace {

struct ViewOptions {
    std::string inputPath;
    std::string picturePath;
    std::string pan;
};

struct Pan {
    int right = 0;
    int down = 0;
};

// "DX,DY": two whole numbers of pixels, either may be negative.
bool parsePan(const std::string& text, Pan& pan) {
    const std::size_t comma = text.find(',');
    if (comma == std::string::npos) return false;
    const char* first = text.data();
    const char* end = first + text.size();
    const auto right = std::from_chars(first, first + comma, pan.right);
    if (right.ec != std::errc() || right.ptr != first + comma || comma == 0) return false;
    const auto down = std::from_chars(first + comma + 1, end, pan.down);
    return down.ec == std::errc() && down.ptr == end && comma + 1 < text.size();
}

// A drag longer than this takes the path far out of the 601-pixel picture whatever its scale; the
// bound also keeps the drag's arithmetic far from the ends of an int.
constexpr int kFarthestPan = 10000;

std::string panError(const std::string& text) {
    Pan pan;
    if (!parsePan(text, pan)) return "is not DX,DY: two whole numbers of pixels, as in 20,-10";
    if (pan.right < -kFarthestPan || pan.right > kFarthestPan || pan.down < -kFarthestPan || pan.down > kFarthestPan)
        return "drags farther than " + std::to_string(kFarthestPan) + " pixels either way";
    return {};
}

// The reading of the program, the picture when -o names a file, and the labels for standard
// output. A program that cannot be read is told at its line and gives no picture.
void view(const core::SourceList& program, const Pan& pan, RunOutput& output) {
    const core::ViewerReading reading = core::readViewerProgram(program);
    if (reading.failure) {
        core::CommandError error(reading.failure->message);
        error.nameLine(reading.failure->lineIndex + 1);
        throw error;
    }
    if (output.hasFile()) {
        // The window's picture after the release: a fresh window has no previous scale, and a drag
        // of DX right and DY down moves the path with the mouse.
        const int side = core::ViewerPicture::kSide;
        core::ViewerPicture picture;
        picture.drawPath(reading.path, core::viewerScale(reading.extents, side, side, 0.0), reading.extents, -pan.right,
                         pan.down);
        output.writeFile(core::pngFileBytes(picture.pixels(), side, side));
    }
    output.print(reading.minXLabel() + "\n" + reading.minYLabel() + "\n" + reading.maxXLabel() + "\n" +
                 reading.maxYLabel() + "\n" + reading.linesLabel() + "\n");
}

int runView(const ViewOptions& options) {
    Pan pan;
    if (!options.pan.empty()) parsePan(options.pan, pan);
    CliJob job(std::nullopt, std::nullopt);
    return runInFrame<core::SourceList>(
        {{options.inputPath}, options.picturePath, "is the program itself; choose another picture file"}, job,
        readTextSource, [&pan](const std::vector<core::SourceList>& sources, RunOutput& output, CliJob&) {
            view(sources.front(), pan, output);
        });
}

}  // namespace

void addViewCommand(CLI::App& app, int& exitCode) {
    auto options = std::make_shared<ViewOptions>();
    CLI::App* command = app.add_subcommand(
        "view",
        "Read a G-code program as the viewer window does: print its labels (Min X, Min Y, Max X, Max Y, "
        "Lines), one per line, and with -o write the 601 x 601 picture the window shows after a click, "
        "as a PNG file. A program that cannot be read prints FILE:LINE: message and writes no picture");
    command->add_option("FILE", options->inputPath, "G-code program text")->required();
    requireFileName(command->add_option("-o,--output", options->picturePath,
                                        "Write the picture to this PNG file exactly (no extension added). It may "
                                        "not be the program itself"));
    command
        ->add_option("--pan", options->pan,
                     "The picture after a drag of DX pixels right and DY pixels down (negative: left, up)")
        ->type_name("DX,DY")
        ->check(CLI::Validator(panError, "", "pan"));
    command->callback([options, &exitCode] { exitCode = runView(*options); });
}

}  // namespace tornel::cli

// Fuzzes the picture path: the input read as a BMP file and, when it is one, made into the
// Engraving (with or without a threshold), Lines and Spiral programs and the STL surface. Each
// run ends in a picture or a clear error; a picture reads one byte per pixel and white outside,
// and its programs end whole and safe at the machine.
#include <cstddef>
#include <cstdint>
#include <string>

#include "base/job.h"
#include "fuzz_checks.h"
#include "relief/bmp_picture.h"
#include "relief/picture_program.h"
#include "relief/relief_export.h"

using namespace tornel;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    core::RedPlane picture;
    try {
        picture = core::readBmpPicture(bytes);
    } catch (const core::CommandError& error) {
        if (error.message().empty()) fuzz::failCheck("an error without a message");
        return 0;
    }
    if (picture.width() <= 0 || picture.height() <= 0) fuzz::failCheck("a picture without pixels");
    if (picture.reds().size() != static_cast<std::size_t>(picture.width()) * static_cast<std::size_t>(picture.height()))
        fuzz::failCheck("a red plane of the wrong size");
    if (picture.pixelValue(picture.width(), 0) != 255 || picture.pixelValue(0, picture.height()) != 255)
        fuzz::failCheck("outside the picture is not white");
    // The programs grow with the picture; a small one exercises every path.
    if (picture.reds().size() > 4096) return 0;
    core::Job job;
    core::PictureFields fields;
    fields.depth = "-0.35";
    for (core::PictureMode mode : {core::PictureMode::Engraving, core::PictureMode::Lines, core::PictureMode::Spiral}) {
        fields.mode = mode;
        fields.compression = size % 2 == 1;
        // Engraving at a threshold taken from the input, or as the picture is.
        fields.threshold = size % 3 == 0 ? std::to_string(data[size - 1]) : "";
        fuzz::expectProgramOrCommandError(
            [&](core::ProgramText& program) { core::makePictureProgram(picture, fields, program, job); },
            "M5\r\nM30\r\n", fuzz::expectMachineSafe);
    }
    fuzz::expectProgramOrCommandError(
        [&](core::ProgramText& program) { core::makeReliefStl(picture, fields, program, job); }, "endsolid\r\n");
    return 0;
}

// Fuzzes the viewer: the input read as a program and drawn. Each run ends in a path or a failure
// at a line of the input; a path has finite points, its scale is finite, and drawing it, shifted,
// writes inside the picture only.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

#include "files/source_list.h"
#include "fuzz_checks.h"
#include "viewer/program_reading.h"
#include "viewer/viewer_picture.h"

using namespace tornel;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const core::SourceList lines = core::SourceList::fromBytes(bytes);
    const core::ViewerReading reading = core::readViewerProgram(lines);
    if (reading.failure) {
        if (reading.failure->lineIndex >= lines.size()) fuzz::failCheck("a failure past the last line");
        if (reading.failure->message.empty()) fuzz::failCheck("a failure without a message");
        if (!reading.path.empty()) fuzz::failCheck("a path from a reading that failed");
        return 0;
    }
    const core::ViewerExtents& e = reading.extents;
    if (!std::isfinite(e.maxX - e.minX) || !std::isfinite(e.maxY - e.minY)) fuzz::failCheck("an infinite range");
    if (e.minX > 1 || e.minY > 1 || e.maxX < 1 || e.maxY < 1) fuzz::failCheck("extents without the point (1, 1)");
    for (const core::PathPoint& p : reading.path)
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) fuzz::failCheck("a point that is not finite");
    const double scale = core::viewerScale(e, core::ViewerPicture::kSide, core::ViewerPicture::kSide, 0.0);
    if (!std::isfinite(scale) || scale < 0) fuzz::failCheck("a scale that is not finite");

    // The drawing runs under the address checks: a pixel written outside the picture aborts.
    core::ViewerPicture picture;
    const int pan = static_cast<int>(size % 1201) - 600;
    picture.drawPath(reading.path, scale, e, pan, -pan);
    return 0;
}

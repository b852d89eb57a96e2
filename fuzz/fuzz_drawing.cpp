// Fuzzes the drawing conversions: the input as a SprintLayout plot, as a CorelDraw plot and as a
// drill file (its tool definitions converted as they are read), and split at its first form feed
// into a plot and a drill file drawn together. Each run ends in a whole drawing or a CommandError,
// and every line of the drawing is a group code or its value.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "base/job.h"
#include "dxf/drawing_conversions.h"
#include "files/source_list.h"
#include "fuzz_checks.h"

namespace {

using namespace tornel;

constexpr std::string_view kClosing = "  0\r\nENDSEC\r\n  0\r\nEOF\r\n";

// Every line ends in CR LF, no CR or LF stands elsewhere, and the lines come in pairs: the
// header, the entities and the closing each hold an even number of lines.
void expectWholeLines(const core::ProgramText& drawing) {
    const std::string& text = drawing.text();
    std::size_t breaks = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\n') fuzz::failCheck("a line feed without its carriage return");
        if (text[i] != '\r') continue;
        if (i + 1 == text.size() || text[i + 1] != '\n') fuzz::failCheck("a carriage return without its line feed");
        ++breaks;
        ++i;
    }
    if (breaks != drawing.lineCount()) fuzz::failCheck("the line count differs from the lines written");
    if (breaks % 2 != 0) fuzz::failCheck("a group code without its value");
}

template <typename Convert>
void expectDrawingOrCommandError(Convert convert) {
    core::ProgramText drawing;
    core::Job job;
    try {
        convert(drawing, job);
    } catch (const core::CommandError&) {
        expectWholeLines(drawing);
        return;
    }
    const std::string& text = drawing.text();
    if (text.size() < kClosing.size() || text.compare(text.size() - kClosing.size(), kClosing.size(), kClosing) != 0)
        fuzz::failCheck("a finished drawing must end with its closing lines");
    expectWholeLines(drawing);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const core::SourceList whole = core::SourceList::fromBytes(bytes);
    const core::SourceList none;
    expectDrawingOrCommandError(
        [&](core::ProgramText& drawing, core::Job& job) { core::convertSprintPlotToDxf(whole, drawing, job); });
    expectDrawingOrCommandError(
        [&](core::ProgramText& drawing, core::Job& job) { core::convertCorelPlotToDxf(whole, drawing, job); });
    expectDrawingOrCommandError([&](core::ProgramText& drawing, core::Job& job) {
        core::convertSprintPlotAndDrillToDxf(none, whole, drawing, job);
    });

    const std::size_t split = bytes.find('\f');
    if (split != std::string::npos) {
        const core::SourceList plot = core::SourceList::fromBytes(bytes.substr(0, split));
        const core::SourceList drill = core::SourceList::fromBytes(bytes.substr(split + 1));
        expectDrawingOrCommandError([&](core::ProgramText& drawing, core::Job& job) {
            core::convertSprintPlotAndDrillToDxf(plot, drill, drawing, job);
        });
    }
    return 0;
}

// Fuzzes the HPGL line readers: both programs, which must keep the tool where the pen is, and
// both conversion modes with their plot points.
#include <cstddef>
#include <cstdint>
#include <string>

#include "base/job.h"
#include "files/source_list.h"
#include "fuzz_checks.h"
#include "plot/corel_plot_program.h"
#include "plot/plot_line_reader.h"
#include "plot/plot_point.h"
#include "plot/sprint_plot_program.h"

namespace {

using namespace tornel;

// Every line of a conversion yields a point; a bad number ends the conversion as it would the
// command.
template <typename Reader>
void convertAll(const core::SourceList& source, core::PlotScale scale) {
    Reader reader(core::PlotReaderMode::conversion);
    try {
        for (std::size_t k = 0; k < source.size(); ++k) {
            reader.readLine(source.at(k));
            core::convertPlotPoint(reader.state().xText, reader.state().yText, scale);
        }
    } catch (const core::CommandError&) {
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const core::SourceList source = core::SourceList::fromBytes(std::string(reinterpret_cast<const char*>(data), size));
    core::Job job;
    fuzz::expectProgramOrCommandError(
        [&](core::ProgramText& program) {
            makeSprintPlotProgram(source, core::SprintPlotParameters{{"1000", "2", "-2"}, true}, program, job);
        },
        "G40\r\nM5\r\nM30\r\n", fuzz::expectMachineSafe);
    fuzz::expectProgramOrCommandError(
        [&](core::ProgramText& program) { makeCorelPlotProgram(source, {}, program, job); }, "M5\r\nM30\r\n",
        fuzz::expectMachineSafe);
    convertAll<core::SprintPlotReader>(source, core::PlotScale::corrected);
    convertAll<core::CorelPlotReader>(source, core::PlotScale::corrected);
    return 0;
}

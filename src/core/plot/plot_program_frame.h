// What the two plot programs share around their own handling of a line: the opening lines, each
// line read and counted in the line loop, and the closing lines and warnings at the end.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "base/job.h"
#include "base/line_loop.h"
#include "base/path_parameters.h"
#include "base/program_text.h"
#include "files/source_list.h"
#include "plot/plot_instruction_census.h"
#include "plot/plot_program_writer.h"
#include "plot/plot_reader_state.h"

namespace tornel::core {

// Starts the program anew with its opening lines, room reserved for about bytesPerPlotByte bytes
// of program for each byte of the plot, for the parameters' machine and feed.
void beginPlotProgram(ProgramText& program, const SourceList& source, std::size_t bytesPerPlotByte,
                      const PathParameters& parameters);

// Each line of the plot read by the dialect's reader in program mode and counted by the census,
// then written by writeLine(marks); the line loop names the line of any error.
template <typename Reader, typename WriteLine>
void readPlotProgramLines(const SourceList& source, Reader& reader, PlotInstructionCensus& census, Job& job,
                          WriteLine writeLine) {
    LineLoop(job, source.size()).run([&](std::size_t k) {
        const std::string_view line = source.at(k);
        const PlotLineMarks marks = reader.readLine(line);
        census.countLine(line, marks.singleInstruction);
        writeLine(marks);
    });
}

// The closing lines of a plot program, after the tool is lifted, and what the job is told at the
// end: the bar back at 0, the instructions the reader did not follow, a plot without moves.
void writePlotProgramEnd(ProgramText& program, MachineKind machine, const PlotProgramWriter& writer,
                         const PlotInstructionCensus& census, Job& job);

}  // namespace tornel::core

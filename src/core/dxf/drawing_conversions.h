// Plots and drill files turned into DXF drawings: pen-down strokes become lines, drilled holes
// circles of their tool's size.
#pragma once

#include <string>
#include <string_view>

#include "base/job.h"
#include "base/program_text.h"
#include "drill/drill_format.h"
#include "drill/drill_reading.h"
#include "dxf/dxf_writer.h"
#include "files/source_list.h"

namespace tornel::core {

// The save dialog of a drawing: its filter, and the name it proposes for the file last chosen in
// the open dialog (the name without its folders, followed by "-dxf.dxf": "board.plt-dxf.dxf").
inline constexpr char kDrawingSaveFilter[] = "AutoCad (.dxf)|*.dxf|All Files (*.*)|*.*|";
std::string drawingSaveProposal(std::string_view openFileName);

// The steps a conversion is made of. Each walks its source in a line loop and throws
// CommandError (NumberConversionError for a text that is no number) placed at the line that
// holds the fault, with the entities written so far left in the drawing. The plot steps name in
// one warning the instructions their reader does not follow (relative moves, circles, labels and
// the like), once the plot is drawn.
// The pen-down strokes of a SprintLayout plot, read in conversion mode; lets no messages run.
void writeSprintPlotStrokes(const SourceList& plot, DxfWriter& writer, Job& job);
// The pen-down strokes of a CorelDraw plot, corrected scale; lets messages run after each line.
void writeCorelPlotStrokes(const SourceList& plot, DxfWriter& writer, Job& job);
// A circle for every hole of a drill file, with the radius of its tool; lets no messages run.
// The file is read as the drilling program reads it: a definition (a line beginning with "T" that
// holds a "C") files the diameter its C text starts with ("T1C0.028F200S100": 0.028) under the
// tool number it names, leading zeros dropped; a selection picks the tool by its whole number. A
// hole of a tool without a diameter, or before any selection, throws CommandError naming its
// line. Lines beginning with ";" are comments; G and M codes, rout moves and slots are not holes.
// Once the holes are drawn, the warnings of the drilling program tell what was not read as the
// file meant it: inch units, the LZ format, decimal points, and the lines that are no holes.
// source is the drill file's place among the command's sources (1 after the plot): its errors
// name it, and the bar keeps counting the plot's lines. format says how its coordinates are
// read; read from the file, plot (the extents of the plot drawn beside the holes) helps to tell
// a plausible reading, and job is told the reading before anything is drawn.
void writeDrillHoles(const SourceList& drill, std::size_t source, DxfWriter& writer, Job& job,
                     const DrillFormat& format = {}, const std::optional<BoardExtents>& plot = std::nullopt);

// The whole conversions: begin, the steps (the plot's lines set the bar's maximum), end,
// progress back to 0. The plot is source 0, the drill file source 1.
void convertSprintPlotToDxf(const SourceList& plot, ProgramText& drawing, Job& job);
void convertSprintPlotAndDrillToDxf(const SourceList& plot, const SourceList& drill, ProgramText& drawing, Job& job,
                                    const DrillFormat& format = {});
void convertCorelPlotToDxf(const SourceList& plot, ProgramText& drawing, Job& job);

}  // namespace tornel::core

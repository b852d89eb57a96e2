// Plots and drill files turned into DXF drawings: pen-down strokes become lines, drilled holes
// circles of their tool's size.
#pragma once

#include <string>
#include <string_view>

#include "base/job.h"
#include "base/program_text.h"
#include "dxf/dxf_writer.h"
#include "files/source_list.h"

namespace tornel::core {

// The save dialog of a drawing: its filter, and the name it proposes for the file last chosen in
// the open dialog (the name without its folders, followed by "-dxf.dxf": "board.plt-dxf.dxf").
inline constexpr char kDrawingSaveFilter[] = "AutoCad (.dxf)|*.dxf|All Files (*.*)|*.*|";
std::string drawingSaveProposal(std::string_view openFileName);

// The steps a conversion is made of, for a front end that must tell which source failed. Each
// reports the index of the line it reads through job.setProgress and throws CommandError
// (NumberConversionError for a text that is no number) with the entities written so far left
// in the drawing. The plot steps name in one warning the instructions their reader does not
// follow (relative moves, circles, labels and the like), once the plot is drawn.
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
void writeDrillHoles(const SourceList& drill, DxfWriter& writer, Job& job);

// The whole conversions: progress maximum, begin, the steps, end, progress back to 0.
void convertSprintPlotToDxf(const SourceList& plot, ProgramText& drawing, Job& job);
void convertSprintPlotAndDrillToDxf(const SourceList& plot, const SourceList& drill, ProgramText& drawing, Job& job);
void convertCorelPlotToDxf(const SourceList& plot, ProgramText& drawing, Job& job);

}  // namespace tornel::core

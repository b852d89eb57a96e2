// Large inputs for the benchmarks, generated rather than stored.
#pragma once

#include <cstddef>
#include <string>

namespace tornel::bench {

// An Excellon drill file as SprintLayout writes it: ten tools, holes spread over a board.
std::string drillFileWithHoles(int holes);

// A SprintLayout plot of strokes of ten points; a CorelDraw plot with a PU every ten lines.
std::string sprintPlot(int lines);
std::string corelPlot(int lines);
// A SprintLayout plot of a panel of board outlines, each a closed stroke of 100 points with
// rounded corners, at 0.0249936 mm to the plotter unit.
std::string panelPlot(int boards);

// An AutoCAD 2000 entity section: lines, circles, arcs and four-vertex polylines in turn.
std::string drawing(int entities);

// The milling program of such a drawing, with at least the given number of lines.
std::string millingProgramOfLines(std::size_t lines);

}  // namespace tornel::bench

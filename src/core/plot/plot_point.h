// Plot points: plotter units read from a plot line, turned into millimetres by one of two scales.
#pragma once

#include <string_view>

namespace tornel::core {

struct PlotPoint {
    double x = 0.0;
    double y = 0.0;
};

// corrected: a thousandth of an inch shortened by 1.6 percent (0.0249936 mm per unit), used
// for SprintLayout plots and the CorelDraw conversion; plain: a thousandth of an inch
// (0.0254 mm per unit), used by the CorelDraw program.
enum class PlotScale { corrected, plain };

// Millimetres of a plot value, computed in extended precision and stored as a double.
double plotMillimetres(long double units, PlotScale scale);

// Converts the X text, then the Y text; throws NumberConversionError quoting the first text
// that is not a number.
PlotPoint convertPlotPoint(std::string_view xText, std::string_view yText, PlotScale scale);

// The point as the programs write it: each coordinate rounded to a thousandth of a millimetre.
PlotPoint roundedPlotPoint(PlotPoint point);

}  // namespace tornel::core

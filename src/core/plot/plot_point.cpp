#include "plot/plot_point.h"

#include "base/numbers.h"

namespace tornel::core {

double plotMillimetres(long double units, PlotScale scale) {
    const long double inchThousandths = units / 1000.0L * 25.4L;
    if (scale == PlotScale::plain) return static_cast<double>(inchThousandths);
    // The shortening is formed as its own term and subtracted; folding both into one factor
    // would change the last digits of the unrounded values the DXF conversions write.
    const long double shortening = inchThousandths / 100.0L * 1.6L;
    return static_cast<double>(inchThousandths - shortening);
}

PlotPoint convertPlotPoint(std::string_view xText, std::string_view yText, PlotScale scale) {
    PlotPoint point;
    point.x = plotMillimetres(textToNumber(xText), scale);
    point.y = plotMillimetres(textToNumber(yText), scale);
    return point;
}

PlotPoint roundedPlotPoint(PlotPoint point) { return {roundToThousandth(point.x), roundToThousandth(point.y)}; }

}  // namespace tornel::core

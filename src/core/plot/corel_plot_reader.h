// The CorelDraw HPGL line reader: the pairs "PD" and "PU" carry the pen and start the X number,
// a blank starts the Y number, ";" may end it.
#pragma once

#include <string_view>

#include "plot/plot_reader_state.h"

namespace tornel::core {

class CorelPlotReader {
public:
    explicit CorelPlotReader(PlotReaderMode mode) : mode_(mode), state_(PlotReaderState::startingFor(mode)) {}

    // Reads one plot line into the state. Pairs are looked for over the whole line; single
    // characters (";" and the blank) never at its last place.
    // The state's texts point into this line or an earlier one: every line read must outlive
    // the reader.
    PlotLineMarks readLine(std::string_view line);

    const PlotReaderState& state() const { return state_; }

private:
    // "PD1234 5678;" or "PU1234 5678;", nearly every line of a plot, read in one pass to the
    // result the scans give; false, with nothing changed, for any other line.
    bool readPlainPair(std::string_view line, PlotLineMarks& marks);

    PlotReaderMode mode_;
    PlotReaderState state_;
};

}  // namespace tornel::core

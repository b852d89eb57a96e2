// The SprintLayout HPGL line reader: "A" starts the X number, "," the Y number, ";" may end it,
// and the pen instructions "PD" and "PU" (or a lone "D" or "U") put the pen down or lift it; the
// same letters inside other instructions or label text move nothing.
#pragma once

#include <string_view>

#include "plot/plot_reader_state.h"

namespace tornel::core {

class SprintPlotReader {
public:
    explicit SprintPlotReader(PlotReaderMode mode) : mode_(mode), state_(PlotReaderState::startingFor(mode)) {}

    // Reads one plot line into the state. Every marker search skips the line's last character,
    // so a closing ";" is never seen and a line of one character changes nothing.
    // The state's texts point into this line or an earlier one: every line read must outlive
    // the reader.
    PlotLineMarks readLine(std::string_view line);

    const PlotReaderState& state() const { return state_; }

private:
    // "PA1234,5678;", nearly every line of a plot, read in one pass to the result the scans give;
    // false, with nothing changed, for any other line.
    bool readPlainPoint(std::string_view line, PlotLineMarks& marks);

    PlotReaderMode mode_;
    PlotReaderState state_;
};

}  // namespace tornel::core

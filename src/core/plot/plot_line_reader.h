// The HPGL line readers, one for each dialect of plot. They carry a state from line to line and
// read the line a plot is mostly made of in one pass, any other line by the dialect's scans.
#pragma once

#include <string_view>

#include "plot/plot_reader_state.h"

namespace tornel::core {

template <PlotDialect dialect>
class PlotLineReader {
public:
    explicit PlotLineReader(PlotReaderMode mode) : mode_(mode), state_(PlotReaderState::startingFor(mode)) {}

    // Reads one plot line into the state. The state's texts point into this line or an earlier
    // one: every line read must outlive the reader.
    PlotLineMarks readLine(std::string_view line) {
        PlotLineMarks marks;
        marks.movePenState = state_.penState;
        if (!readPlainLine(line, marks)) readScannedLine(line, marks);
        return marks;
    }

    const PlotReaderState& state() const { return state_; }

private:
    // The line a plot is mostly made of, read in one pass to the result the scans give; false,
    // with nothing changed, for any other line.
    bool readPlainLine(std::string_view line, PlotLineMarks& marks);
    // Any other line, by the dialect's scans.
    void readScannedLine(std::string_view line, PlotLineMarks& marks);

    PlotReaderMode mode_;
    PlotReaderState state_;
};

// The SprintLayout reader (sprint_plot_reader.cpp): "A" starts the X number, "," the Y number,
// ";" may end it, and the pen instructions "PD" and "PU" (or a lone "D" or "U") put the pen down
// or lift it; the same letters inside other instructions or label text move nothing. Every marker
// search skips the line's last character, so a closing ";" is never seen and a line of one
// character changes nothing. Its plain line is "PA1234,5678;".
using SprintPlotReader = PlotLineReader<PlotDialect::sprintLayout>;
template <>
bool SprintPlotReader::readPlainLine(std::string_view line, PlotLineMarks& marks);
template <>
void SprintPlotReader::readScannedLine(std::string_view line, PlotLineMarks& marks);

// The CorelDraw reader (corel_plot_reader.cpp): the pairs "PD" and "PU" carry the pen and start
// the X number, a blank starts the Y number, ";" may end it. Pairs are looked for over the whole
// line; single characters (";" and the blank) never at its last place. Its plain lines are
// "PD1234 5678;" and "PU1234 5678;".
using CorelPlotReader = PlotLineReader<PlotDialect::corelDraw>;
template <>
bool CorelPlotReader::readPlainLine(std::string_view line, PlotLineMarks& marks);
template <>
void CorelPlotReader::readScannedLine(std::string_view line, PlotLineMarks& marks);

}  // namespace tornel::core

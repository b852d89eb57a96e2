// Counts the HPGL instructions of a plot that its dialect's reader does not follow, so that the
// program can say once, with counts, what of the plot it left out.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "base/job.h"
#include "plot/plot_reader_state.h"

namespace tornel::core {

class PlotInstructionCensus {
public:
    explicit PlotInstructionCensus(PlotDialect dialect) : dialect_(dialect) {}

    // Counts the instructions of one plot line. Instructions are two capital letters and their
    // parameters, up to ";" or the next instruction; the text of a label is skipped. A reader
    // that found the line to hold one instruction at most says so in singleInstruction, and
    // the line is then looked at no further than that instruction needs.
    void countLine(std::string_view line, bool singleInstruction = false) {
        // A lone point instruction, the line a plot is mostly made of, leaves nothing to count.
        if (singleInstruction && line.size() >= 2 && line[0] == 'P' &&
            (dialect_ == PlotDialect::sprintLayout ? line[1] == 'A' : line[1] == 'U' || line[1] == 'D'))
            return;
        countInstructionsOf(line, singleInstruction);
    }

    // One text naming what was not followed, each kind with its count, such as
    // "Not followed: 3 PR, 1 CI, 2 lines with several PA"; empty when nothing was left out.
    std::string message() const;

    // Passes the message on as a warning, if there is one.
    void warnOf(Job& job) const {
        if (std::string unfollowed = message(); !unfollowed.empty()) job.warn(unfollowed);
    }

private:
    // What a reader skips whatever the dialect: relative moves, encoded polylines, circles,
    // arcs, rectangles, wedges, curves and labels.
    static constexpr std::array<std::string_view, 16> kDrawingInstructions = {
        "PR", "PE", "CI", "AA", "AR", "AT", "RT", "EA", "ER", "RA", "RR", "EW", "WG", "BZ", "BR", "LB"};

    // Instructions whose letters D and U the board program's reader once took for the pen: label
    // direction and size, terminators, defaults. Named whatever their parameters.
    static constexpr std::array<std::string_view, 6> kPenLetterInstructions = {"DI", "DR", "DV", "DL", "DT", "DF"};

    void countInstructionsOf(std::string_view line, bool singleInstruction);
    // Whether a mnemonic is one that this census counts when it has parameters.
    bool counts(std::string_view mnemonic) const;
    // Counts one instruction; true for the instruction the dialect's moves come from ("PA" for
    // SprintLayout, "PU" and "PD" for CorelDraw) when it carries a point.
    bool countInstruction(std::string_view mnemonic, bool hasParameters);

    PlotDialect dialect_;
    std::array<std::size_t, kDrawingInstructions.size()> drawing_{};
    std::array<std::size_t, kPenLetterInstructions.size()> penLetters_{};
    std::size_t downWithPoints_ = 0;  // SprintLayout: "PD x,y" draws nothing
    std::size_t upWithPoints_ = 0;    // SprintLayout: "PU x,y" moves nowhere
    std::size_t absoluteMoves_ = 0;   // CorelDraw: "PA x y" moves nowhere
    std::size_t crowdedLines_ = 0;    // lines whose moves all go to their last point
    // Lines with an instruction after their point: the ";" that ends the point then bounds its
    // Y number, which loses its last digit.
    std::size_t pointFollowedLines_ = 0;
};

}  // namespace tornel::core

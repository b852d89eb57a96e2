// What the plot programs say about a plot they cannot follow whole: one warning naming the
// instructions left out with their counts, and one for a plot without any move. The program is
// made all the same.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "base/command_error.h"
#include "plot/corel_plot_program.h"
#include "plot/plot_instruction_census.h"
#include "plot/plot_line_reader.h"
#include "plot/sprint_plot_program.h"
#include "support/program_lines.h"

namespace tornel::core {
namespace {

using Lines = std::vector<std::string>;

// Chooses which program maker a case runs.
enum class Plotter { sprint, corel };

// `plot` is the source given to the maker; `warnings` is the exact list expected, in order, and
// empty when the plot is followed whole.
struct WarningCase {
    const char* name;
    Plotter plotter;
    Lines plot;
    Lines warnings;
};

void PrintTo(const WarningCase& c, std::ostream* os) { *os << c.name; }

// Builds `count` copies of one line; used to give the census a large count to report.
Lines repeated(const std::string& line, int count) { return Lines(static_cast<std::size_t>(count), line); }

// Concatenates the parts in the order given.
Lines joined(std::initializer_list<Lines> parts) {
    Lines all;
    for (const Lines& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}

class PlotProgramWarnings : public ::testing::TestWithParam<WarningCase> {};

TEST_P(PlotProgramWarnings, NameWhatWasLeftOutOnce) {
    const WarningCase& c = GetParam();
    Lines warnings;
    // The warnings collected here are compared as a whole list, so both the number of messages and
    // their order matter.
    const Lines program = testing::runProgram(
        [&](ProgramText& text, Job& job) {
            // Empty braces give the maker default parameters.
            if (c.plotter == Plotter::sprint)
                makeSprintPlotProgram(SourceList(c.plot), {}, text, job);
            else
                makeCorelPlotProgram(SourceList(c.plot), {}, text, job);
        },
        warnings);
    EXPECT_EQ(c.warnings, warnings);
    // Stops the test before `back()` is called on an empty program.
    ASSERT_FALSE(program.empty());
    // Even a plot answered with "no moves found" must still yield a program ending in M30.
    EXPECT_EQ("M30", program.back()) << "the program is made whole";
}

// `SprintOnlyPenWithCoordinates` expects both messages, the census first and "no moves found"
// second; `SprintCountedOverThePlot` shows the counts cover the whole plot, not a single line.
const WarningCase kCases[] = {
    {"SprintAsTheBoardProgramWritesIt",
     Plotter::sprint,
     {"IN;", "SP1;", "PU;", "PA100,200;", "PD;", "PA300,200;", "PA300,400;", "PU;"},
     {}},
    {"SprintEmptyPlot", Plotter::sprint, {}, {"no moves found"}},
    {"SprintDrillFileOpenedAsPlot",
     Plotter::sprint,
     {"M48", "METRIC,TZ", "T1C0.800", "%", "T1", "X1000Y2000", "M30"},
     {"no moves found"}},
    {"SprintRelativeMovesAndCircle",
     Plotter::sprint,
     {"PU;", "PA100,100;", "PD;", "PR200,0;", "PR0,200;", "CI50;", "PR;", "PU;"},
     {"Not followed: 2 PR, 1 CI"}},
    {"SprintPenWithCoordinates",
     Plotter::sprint,
     {"PU;", "PA100,100;", "PD200,200;", "PD300,300;", "PU400,400;"},
     {"Not followed: 2 PD with coordinates, 1 PU with coordinates"}},
    {"SprintOnlyPenWithCoordinates",
     Plotter::sprint,
     {"PU100,100;", "PD200,200;"},
     {"Not followed: 1 PD with coordinates, 1 PU with coordinates", "no moves found"}},
    {"SprintSeveralPointsToALine",
     Plotter::sprint,
     {"PU;PA100,100;PD;PA200,100;PA200,200;", "PU;PA300,300;PD;PA400,300;"},
     {"Not followed: 2 lines with several PA"}},
    {"SprintInstructionAfterThePoint",
     Plotter::sprint,
     {"PU;PA100,100;PD;", "PA200,100;PU;"},
     {"Not followed: 2 lines with instructions after PA"}},
    {"SprintLabelAndItsText",
     Plotter::sprint,
     {"PU;", "PA100,100;", "LBCIRCLE PR\x03;", "LB\x03;"},
     {"Not followed: 1 LB"}},
    {"SprintGnuplotInstructionsWithPenLetters",
     Plotter::sprint,
     {"\x1b.Y", "IN;", "SC0,10000,0,7500;", "SR0.200000,0.400000;", "DI0,1;", "DI1,0;", "PU;", "SP1;", "PU;PA135,192;",
      "PD;PA242,192;", "PU;PA45,177;", "LBDistance\x03", "DT\x03;", "DF;", "PUSP0;\x1b.Z"},
     {"Not followed: 1 LB, 2 DI, 1 DT, 1 DF"}},
    {"SprintEveryKindInOneWarning",
     Plotter::sprint,
     {"IN;SP1;PU;PA100,100;PD;PR100,0;CI25;PD200,200;PA10,10;", "EA50,50;"},
     {"Not followed: 1 PR, 1 CI, 1 EA, 1 PD with coordinates, 1 line with several PA"}},
    {"SprintCountedOverThePlot",
     Plotter::sprint,
     joined({{"PU;", "PA100,100;", "PD;"}, repeated("PR10,0;", 1000), {"PU;"}}),
     {"Not followed: 1000 PR"}},

    {"CorelAsCorelDrawWritesIt",
     Plotter::corel,
     {"IN;", "PU1000 2000;", "PD1000 3000;", "PD2000 3000;", "PU2000 3000;"},
     {}},
    {"CorelEmptyPlot", Plotter::corel, {"IN;", "SP1;"}, {"no moves found"}},
    {"CorelAbsoluteMovesAndCircle",
     Plotter::corel,
     {"PU100 100;", "PD200 200;", "PA300,300;", "PA;", "CI50;"},
     {"Not followed: 1 CI, 1 PA with coordinates"}},
    {"CorelSeveralPointsToALine",
     Plotter::corel,
     {"PU100 100;PD200 200;", "PD300 300;"},
     {"Not followed: 1 line with several PU or PD"}},
    {"CorelInstructionAfterThePoint",
     Plotter::corel,
     {"PU100 100;", "PD200 200;SP1;"},
     {"Not followed: 1 line with an instruction after PU or PD"}},
};

INSTANTIATE_TEST_SUITE_P(Plots, PlotProgramWarnings, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<WarningCase>& info) { return info.param.name; });

// Feeds each line to a new reader, so no state carries from another line, and counts it twice:
// once with the reader's single-instruction hint and once without it.
TEST(PlotInstructionCensus, ReaderHintChangesNoCount) {
    // Lines the reader finds to hold a single instruction are looked at no further than that
    // instruction: they must count as the full look at them counts.
    for (const char* line :
         {"PA1234,5678;", "PU;",    "PD;",    "PU100,200;", "PD100,200", "LB\x03;",   "LB12\x03", "PR1,2;",
          "CI5;",         "xPD",    "xPD1",   "PDPA1,2;",   "PA1,2;PD;", "SP1;",      "PE<=?;",   "PA1,2PD3,4",
          "PAPA",         "pa1,2;", "P",      "",           "EA5,5;",    "AA1,1,90;", "PR",       "PR;PR",
          " PR1;",        "PU ;",   "DI0,1;", "DF;",        "DT\x03;"}) {
        SprintPlotReader reader(PlotReaderMode::program);
        const PlotLineMarks marks = reader.readLine(line);
        PlotInstructionCensus hinted(PlotDialect::sprintLayout), full(PlotDialect::sprintLayout);
        // The hinted count may stop at the single instruction the reader found; the full count
        // looks at the whole line.
        hinted.countLine(line, marks.singleInstruction);
        full.countLine(line);
        // The two messages must be identical; the line is quoted so a failure names it.
        EXPECT_EQ(full.message(), hinted.message()) << "line \"" << line << "\"";
    }
}

// `PA;` marks coordinates without numbers, so its conversion throws, and the PR counted on the
// line before it must not appear as a warning.
TEST(PlotProgramWarnings, NoneWhenTheCommandFails) {
    ProgramText program;
    testing::ScriptedJob job;
    EXPECT_THROW(makeSprintPlotProgram(SourceList(Lines{"PR1,1;", "PA;"}), {}, program, job), NumberConversionError);
    // `ScriptedJob` collects the warnings itself, so they can be checked after the exception.
    EXPECT_TRUE(job.warnings.empty()) << "a failed command reports its error, not what it left out before it";
}

}  // namespace
}  // namespace tornel::core

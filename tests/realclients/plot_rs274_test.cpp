// Programs from plots as other plotter drivers write them (several instructions to a line,
// relative moves and circles, pen instructions with coordinates), read by LinuxCNC's rs274 as a
// controller would: each is accepted, and where the interpreter moves the tool, a rapid move never
// crosses the board at depth and a cut never happens above it.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <ostream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "plot/corel_plot_program.h"
#include "plot/sprint_plot_program.h"
#include "rs274_runner.h"
#include "support/program_lines.h"

namespace tornel::core {
namespace {

using Lines = std::vector<std::string>;

constexpr double kSafeZ = 3;
constexpr double kDepth = -0.4;
const PathParameters kParameters{"600", "3", "-0.4"};

enum class Plotter { sprint, corel };

// A tool motion as the interpreter reports it in its canonical calls.
struct ToolMotion {
    bool rapid;
    double x, y, z;
    std::string call;
};

std::vector<ToolMotion> toolMotions(const std::string& canonicalCalls) {
    std::vector<ToolMotion> motions;
    std::istringstream in(canonicalCalls);
    for (std::string line; std::getline(in, line);) {
        const bool rapid = line.find("STRAIGHT_TRAVERSE(") != std::string::npos;
        if (!rapid && line.find("STRAIGHT_FEED(") == std::string::npos) continue;
        ToolMotion motion{rapid, 0, 0, 0, line};
        const std::string arguments = line.substr(line.find('(') + 1);
        if (std::sscanf(arguments.c_str(), "%lf, %lf, %lf", &motion.x, &motion.y, &motion.z) == 3)
            motions.push_back(motion);
    }
    return motions;
}

// The interpreter's own account of the program: the tool travels sideways only at the safe
// height and cuts sideways only at the depth.
void expectToolFollowsThePen(const std::vector<ToolMotion>& motions) {
    double x = 0, y = 0;
    for (const ToolMotion& motion : motions) {
        const bool sideways = motion.x != x || motion.y != y;
        if (sideways && motion.rapid) EXPECT_EQ(kSafeZ, motion.z) << "a rapid move across the board: " << motion.call;
        if (sideways && !motion.rapid) EXPECT_EQ(kDepth, motion.z) << "a cut not at the depth: " << motion.call;
        x = motion.x;
        y = motion.y;
    }
}

struct DriverPlot {
    const char* name;
    Plotter plotter;
    Lines plot;
};

void PrintTo(const DriverPlot& c, std::ostream* os) { *os << c.name; }

// Strokes written one to a line, each led by its lift and travel, as many Windows plotter drivers
// write them: "PU;PA x,y;PD;PA x,y;PA x,y;".
Lines strokesOnePerLine(int strokes) {
    Lines plot = {"IN;SP1;"};
    for (int s = 0; s < strokes; ++s) {
        std::string line = "PU;PA" + std::to_string(1000 + 400 * s) + ",1000;PD;";
        for (int p = 1; p <= 3; ++p)
            line += "PA" + std::to_string(1000 + 400 * s + 100 * p) + "," + std::to_string(1000 + 150 * p) + ";";
        plot.push_back(line);
    }
    plot.push_back("PU;SP0;");
    return plot;
}

// Random lines of several instructions: pen instructions, relative moves and circles, then the
// line's point, then more pen instructions (SprintLayout dialect), or the same before one or two
// pen pairs with their points (CorelDraw dialect). Whatever the order, the tool must follow the
// pen.
Lines mixedInstructions(Plotter plotter, unsigned seed) {
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> units(100, 9000), percent(0, 99), items(0, 3);
    auto point = [&](const char* separator) {
        return std::to_string(units(random)) + separator + std::to_string(units(random)) + ";";
    };
    Lines plot = {"IN;", "SP1;"};
    for (int l = 0; l < 300; ++l) {
        std::string line;
        for (int k = items(random); k > 0; --k) {
            const int kind = percent(random) % 5;
            if (plotter == Plotter::corel && kind < 2) continue;  // a pair without a point is no CorelDraw line
            line += kind == 0   ? "PU;"
                    : kind == 1 ? "PD;"
                    : kind == 2 ? "CI" + std::to_string(units(random)) + ";"
                    : kind == 3 ? "PR" + point(",")
                                : "SP1;";
        }
        if (plotter == Plotter::sprint) {
            if (percent(random) < 70) line += "PA" + point(",");
            for (int k = items(random) / 2; k > 0; --k) line += percent(random) < 50 ? "PU;" : "PD;";
        } else {
            for (int k = 1 + items(random) / 2; k > 0; --k) line += (percent(random) < 40 ? "PU" : "PD") + point(" ");
        }
        if (!line.empty()) plot.push_back(line);
    }
    return plot;
}

class PlotFromDriverOnRs274 : public ::testing::TestWithParam<DriverPlot> {};

TEST_P(PlotFromDriverOnRs274, IsAcceptedAndKeepsTheToolWhereThePenIs) {
    const DriverPlot& c = GetParam();
    ProgramText program;
    testing::ScriptedJob job;
    if (c.plotter == Plotter::sprint)
        makeSprintPlotProgram(SourceList(c.plot), SprintPlotParameters{kParameters, false}, program, job);
    else
        makeCorelPlotProgram(SourceList(c.plot), kParameters, program, job);
    testing::Rs274Result result = testing::runRs274(program.text());
    if (!result.available) GTEST_SKIP() << "rs274 (LinuxCNC) is not installed";
    EXPECT_EQ(0, result.exitCode) << result.output.substr(result.output.size() > 2000 ? result.output.size() - 2000
                                                                                      : 0);
    const std::vector<ToolMotion> motions = toolMotions(result.output);
    EXPECT_LT(4u, motions.size()) << "the interpreter moved the tool";
    expectToolFollowsThePen(motions);
}

const DriverPlot kDriverPlots[] = {
    {"SprintStrokesOnePerLine", Plotter::sprint, strokesOnePerLine(6)},
    {"SprintTravelThenPlungeInOneLine",
     Plotter::sprint,
     {"IN;SP1;", "PU;PA1000,1000;PD;", "PA2000,1000;", "PA2000,2000;PU;", "PA3000,3000;PD;", "PA3500,3000;", "PU;"}},
    {"SprintRelativeMovesAndCircles",
     Plotter::sprint,
     {"IN;", "SP1;", "PU;", "PA1000,1000;", "PD;", "PR500,0;", "PR0,500;", "CI100;", "PA1500,1500;", "PU;"}},
    {"SprintPenWithCoordinates",
     Plotter::sprint,
     {"IN;", "SP1;", "PU;", "PA1000,1000;", "PD1500,1000,1500,1500;", "PU2000,2000;", "PD;", "PA2500,2000;", "PU;"}},
    {"SprintMixedInstructions", Plotter::sprint, mixedInstructions(Plotter::sprint, 7)},
    {"SprintMoreMixedInstructions", Plotter::sprint, mixedInstructions(Plotter::sprint, 1234)},
    {"CorelBothPairsInOneLine",
     Plotter::corel,
     {"IN;", "PU1000 1000;PD2000 1000;", "PD2000 2000;", "PD2500 2500;PU3000 3000;", "PD3500 3000;", "PU3500 3000;"}},
    {"CorelRelativeMovesAndCircles",
     Plotter::corel,
     {"IN;", "PU1000 1000;", "PD1500 1000;", "PR500,0;", "CI100;", "PA4000,4000;", "PU1500 1000;"}},
    {"CorelMixedInstructions", Plotter::corel, mixedInstructions(Plotter::corel, 99)},
    {"CorelMoreMixedInstructions", Plotter::corel, mixedInstructions(Plotter::corel, 4321)},
};

INSTANTIATE_TEST_SUITE_P(Drivers, PlotFromDriverOnRs274, ::testing::ValuesIn(kDriverPlots),
                         [](const ::testing::TestParamInfo<DriverPlot>& info) { return info.param.name; });

// Plots as other programs write them (made by tests/data/plot/make_plot_files.py): accepted, the
// tool lifted before its first travel and at the end, and never plunged where nothing is cut.
struct PlotFile {
    const char* name;
    std::size_t cuts;  // feed moves across the board the plot must give
};

void PrintTo(const PlotFile& c, std::ostream* os) { *os << c.name; }

class PlotFileOnRs274 : public ::testing::TestWithParam<PlotFile> {};

TEST_P(PlotFileOnRs274, StartsAndEndsLiftedAndPlungesOnlyToCut) {
    std::ifstream in(std::string(TORNEL_TEST_DATA) + "/plot/" + GetParam().name, std::ios::binary);
    ASSERT_TRUE(in.good()) << GetParam().name;
    const SourceList plot =
        SourceList::fromBytes(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()));
    ProgramText program;
    testing::ScriptedJob job;
    makeSprintPlotProgram(plot, SprintPlotParameters{kParameters, false}, program, job);
    testing::expectSafeProgram(program);
    testing::Rs274Result result = testing::runRs274(program.text());
    if (!result.available) GTEST_SKIP() << "rs274 (LinuxCNC) is not installed";
    EXPECT_EQ(0, result.exitCode) << result.output.substr(result.output.size() > 2000 ? result.output.size() - 2000
                                                                                      : 0);
    // "G1 F600" alone is reported as a feed move to where the tool stands: only real motions count.
    std::vector<ToolMotion> motions;
    for (const ToolMotion& motion : toolMotions(result.output))
        if (motions.empty()
                ? motion.x || motion.y || motion.z
                : motion.x != motions.back().x || motion.y != motions.back().y || motion.z != motions.back().z)
            motions.push_back(motion);
    ASSERT_FALSE(motions.empty());
    EXPECT_TRUE(motions.front().rapid && motions.front().z == kSafeZ)
        << "the first motion lifts the tool: " << motions.front().call;
    EXPECT_EQ(kSafeZ, motions.back().z) << "the program ends lifted: " << motions.back().call;
    expectToolFollowsThePen(motions);
    std::size_t cuts = 0, plunges = 0;
    double x = 0, y = 0;
    for (const ToolMotion& motion : motions) {
        const bool sideways = motion.x != x || motion.y != y;
        if (!motion.rapid && sideways) ++cuts;
        if (!motion.rapid && !sideways && motion.z == kDepth) ++plunges;
        x = motion.x;
        y = motion.y;
    }
    EXPECT_EQ(GetParam().cuts, cuts);
    EXPECT_LE(plunges, cuts) << "every plunge is followed by its cut";
}

INSTANTIATE_TEST_SUITE_P(Files, PlotFileOnRs274,
                         ::testing::Values(PlotFile{"gnuplot_style.plt", 10 + 40 + 4},
                                           PlotFile{"inkscape_style.plt", 0}),
                         [](const ::testing::TestParamInfo<PlotFile>& info) {
                             const std::string name = info.param.name;
                             return name.substr(0, name.find('.'));
                         });

}  // namespace
}  // namespace tornel::core

// The HPGL interpreter: the strokes a pen plotter draws for each kind of instruction, in
// millimetres, and the warnings about what it does not draw.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "base/numbers.h"
#include "files/source_list.h"
#include "plot/hpgl_interpreter.h"
#include "plot/hpgl_plot_reading.h"
#include "support/program_lines.h"

namespace tornel::core {
namespace {

using Lines = std::vector<std::string>;

// Rounds to millionths so that floating-point noise does not show in the text. Adding 0.0 turns
// -0.0 into +0.0, so a coordinate is never written as "-0".
std::string point(const PlotPoint& p) {
    return numberText(std::round(p.x * 1e6) / 1e6 + 0.0) + "," + numberText(std::round(p.y * 1e6) / 1e6 + 0.0);
}

// Writes "L 0,0 10,0" for a line and "A 11,10 11,10 c10,10 360" for an arc.
class StrokeRecord : public HpglSink {
public:
    void line(const PlotPoint& from, const PlotPoint& to) override {
        // A line stroke is written as "L from to".
        strokes.push_back("L " + point(from) + " " + point(to));
    }
    // An arc is written as "A from to cCentre sweep", with the sweep in degrees rounded to
    // millionths. A full circle starts and ends at the same point with a sweep of 360.
    void arc(const PlotPoint& from, const PlotPoint& to, const PlotPoint& centre, double sweepDegrees) override {
        strokes.push_back("A " + point(from) + " " + point(to) + " c" + point(centre) + " " +
                          numberText(std::round(sweepDegrees * 1e6) / 1e6));
    }
    Lines strokes;
};

struct StrokeCase {
    const char* name;
    const char* plot;
    Lines strokes;
    // The standard scale is 40 units per millimetre, so 400 units are 10 mm in the cases.
    // UnitsPerMillimetre sets 10, which turns 254 units into 25.4 mm.
    double unitsPerMm = HpglInterpreter::kStandardUnitsPerMm;
};

void PrintTo(const StrokeCase& c, std::ostream* os) { *os << c.name; }

class HpglStrokes : public ::testing::TestWithParam<StrokeCase> {};

TEST_P(HpglStrokes, AreWhereThePenDraws) {
    const StrokeCase& c = GetParam();
    StrokeRecord record;
    testing::ScriptedJob job;
    // Every instruction of the one-line plot goes through readHpglPlot into the record, at the
    // case's scale.
    readHpglPlot(SourceList(Lines{c.plot}), c.unitsPerMm, record, job);
    EXPECT_EQ(c.strokes, record.strokes);
}

// In ScIpMapUserUnits, IP spans 4000 units, which is 100 mm, and SC maps 0..10 onto that span, so
// 10 user units are 100 mm and PR-5 goes back 50 mm. In PointFactorSc, type 2 gives plotter units
// per user unit: x is (110−100)×2 = 20 units, which is 0.5 mm, and y is 10×4 = 40 units, which is
// 1 mm. IsotropicScCentred squeezes the 200 mm × 100 mm window into a centred square, so x starts
// at 50.
const StrokeCase kStrokeCases[] = {
    {"EveryPairOfPdIsAStroke", "IN;PU0,0;PD400,0,400,400;PU800,0;", {"L 0,0 10,0", "L 10,0 10,10"}},
    {"PenUpPairsMoveOnly", "PU400,0,800,0;PD;PA800,400;", {"L 20,0 20,10"}},
    {"PaKeepsThePen", "PU0,0;PD;PA400,0,400,400;PU;PA0,0;", {"L 0,0 10,0", "L 10,0 10,10"}},
    {"PrMovesByOffsetsAndStaysRelative",
     "PU400,400;PR;PD400,0,0,400;PU-400,0;PD0,-400;",
     {"L 10,10 20,10", "L 20,10 20,20", "L 10,20 10,10"}},
    {"PaReturnsToAbsolute", "PR;PU400,400;PA;PD0,0;", {"L 10,10 0,0"}},
    {"OddCoordinateDropped", "PU0,0;PD400,0,800;", {"L 0,0 10,0"}},
    {"UnitsPerMillimetre", "PU0,0;PD254,0;", {"L 0,0 25.4,0"}, 10.0},
    {"ScIpMapUserUnits", "IP0,0,4000,4000;SC0,10,0,10;PU0,0;PD10,10;PR-5,0;", {"L 0,0 100,100", "L 100,100 50,100"}},
    {"ScWithoutIpUsesTheDefaultSheet", "SC0,100,0,100;PU0,0;PD100,100;", {"L 0,0 250,187.5"}},
    {"ScOffStopsScaling", "IP0,0,4000,4000;SC0,10,0,10;SC;PU0,0;PD40,0;", {"L 0,0 1,0"}},
    {"IpMovedAfterScRescales", "SC0,10,0,10;IP0,0,400,400;PU0,0;PD10,10;", {"L 0,0 10,10"}},
    {"IsotropicScCentred", "IP0,0,8000,4000;SC0,10,0,10,1;PU0,0;PD10,10;", {"L 50,0 150,100"}},
    {"PointFactorSc", "SC100,2,0,4,2;PU100,0;PD110,10;", {"L 0,0 0.5,1"}},
    {"DegenerateScIgnored", "SC0,0,0,10;PU0,0;PD40,0;", {"L 0,0 1,0"}},
    {"InEndsScaling", "IP0,0,4000,4000;SC0,10,0,10;IN;PU0,0;PD40,0;", {"L 0,0 1,0"}},
    {"DfEndsScalingAndRelativeMoves", "SC0,10,0,10;PR;DF;PU0,0;PD40,0;", {"L 0,0 1,0"}},
    {"RoTurnsCounterClockwise",
     "RO90;PU400,0;PD800,0;RO180;PU400,0;PD800,0;RO270;PU400,0;PD800,0;RO;PU0,0;PD40,0;",
     {"L 0,10 0,20", "L -10,0 -20,0", "L 0,-10 0,-20", "L 0,0 1,0"}},
    {"CircleDrawnWhateverThePen", "PU400,400;CI40;PD;CI-40,5;", {"A 11,10 11,10 c10,10 360", "A 9,10 9,10 c10,10 360"}},
    {"CircleInUserUnits", "IP0,0,400,400;SC0,10,0,10;PU5,5;CI1;", {"A 6,5 6,5 c5,5 360"}},
    {"ArcFromThePen", "PU400,0;PD;AA0,0,90;", {"A 10,0 0,10 c0,0 90"}},
    {"ArcRelativeClockwise", "PU400,0;PD;AR-400,0,-90,5;PR0,40;", {"A 10,0 0,-10 c0,0 -90", "L 0,-10 0,-9"}},
    {"ArcWithThePenUpMovesOnly", "PU0,0;AA400,0,180;PD;PR0,40;", {"L 20,0 20,1"}},
    {"ArcTurnsTheOtherWayWhereScMirrors", "IP0,0,400,400;SC0,10,10,0;PU10,10;PD;AA0,10,90;", {"A 10,0 0,-10 c0,0 -90"}},
    {"EdgedRectangleLeavesThePen",
     "PU0,0;EA400,200;PD40,0;",
     {"L 0,0 10,0", "L 10,0 10,5", "L 10,5 0,5", "L 0,5 0,0", "L 0,0 1,0"}},
    {"FilledRectangleRelativeAsOutline",
     "PU400,400;RR-400,-400;",
     {"L 10,10 0,10", "L 0,10 0,0", "L 0,0 10,0", "L 10,0 10,10"}},
    {"WedgeOutline", "PU0,0;EW400,0,90;", {"L 0,0 10,0", "A 10,0 0,10 c0,0 90", "L 0,10 0,0"}},
    {"PolygonEdgedAndFilledMilledOnce",
     "PU0,0;PM0;PD400,0,400,400;PM2;FP;EP;",
     {"L 0,0 10,0", "L 10,0 10,10", "L 10,10 0,0"}},
    {"PolygonWithSubpolygons",
     "PU0,0;PM0;PD400,0,0,400;PM1;PU800,0;CI40;PM2;EP;",
     {"L 0,0 10,0", "L 10,0 0,10", "L 0,10 0,0", "A 21,0 21,0 c20,0 360"}},
    {"PolygonNeverEdgedNotMilled", "PU0,0;PM0;PD400,0,400,400;PM2;PU;PD800,800;", {"L 10,10 20,20"}},
    {"NewPolygonMilledAgain",
     "PM0;PD40,0;PM2;EP;EP;PM0;PD0,40;PM2;FP;",
     {"L 0,0 1,0", "L 1,0 0,0", "L 1,0 0,1", "L 0,1 1,0"}},
};

// The name lambda makes each case's name part of the test's name.
INSTANTIATE_TEST_SUITE_P(Instructions, HpglStrokes, ::testing::ValuesIn(kStrokeCases),
                         [](const ::testing::TestParamInfo<StrokeCase>& info) { return info.param.name; });

struct WarningCase {
    // Names the instantiated test.
    const char* name;
    // Each entry is one plot line; a label may run on over a line break.
    Lines plot;
    // The census's warnings, in the order they are expected.
    Lines warnings;
};

void PrintTo(const WarningCase& c, std::ostream* os) { *os << c.name; }

class HpglWarnings : public ::testing::TestWithParam<WarningCase> {};

// Only the census is checked here; the strokes the plot draws are left to the stroke cases.
TEST_P(HpglWarnings, CountWhatIsNotMilledOnce) {
    const WarningCase& c = GetParam();
    StrokeRecord record;
    testing::ScriptedJob job;
    // Uses 40 units per mm, the standard scale.
    const HpglReading reading = readHpglPlot(SourceList(c.plot), 40.0, record, job);
    EXPECT_EQ(c.warnings, reading.census.warnings());
}

// InOrder shows that the order of warnings follows their kind, not where they appear: pens, then
// labels, then unfollowed instructions, then too few parameters, then stray characters. The
// trailing 5 counts as one stray character.
const WarningCase kWarningCases[] = {
    {"OnePenSaysNothing", {"IN;SP1;PU0,0;PD40,0;SP1;SP0;"}, {}},
    {"SeveralPensNamed", {"SP1;PD40,0;SP2;SP1;SP3;"}, {"Several pens, all milled with the one tool: SP1, SP2, SP3"}},
    {"LabelsAndTheirSettingsCounted",
     {"DI0,1;SI0.2,0.3;LBabc\x03", "LBdef\x03", "DT*;BLPD;PA1,2*PB;"},
     {"Labels not milled: 1 DI, 1 SI, 2 LB, 1 DT, 1 BL, 1 PB"}},
    {"UnknownInstructionsAndClippingCounted",
     {"ZZ1;IW0,0,100,100;zz;QQ;IW;PE<=ab?C;"},
     {"Not followed: 2 ZZ, 1 IW, 1 QQ, 1 PE"}},
    {"PenAttributesIgnoredSilently", {"LT;VS10;PW0.35,1;PT0.3;FT1;WU0;CT1;NP8;PS4;PG;BP;"}, {}},
    {"TooFewParameters",
     {"PA1;CI;AA1,2;EA4;PD1,2,3;SC1,2;SC0,0,0,1;"},
     {"Passed over for too few parameters: 1 PA, 1 CI, 1 AA, 1 EA, 1 PD, 2 SC"}},
    {"StrayCharacters", {"PA1,2;3,4;"}, {"Passed over 2 characters outside any instruction"}},
    {"InOrder",
     {"SP1;SP2;LB\x03", "XY;CI;5"},
     {"Several pens, all milled with the one tool: SP1, SP2", "Labels not milled: 1 LB", "Not followed: 1 XY",
      "Passed over for too few parameters: 1 CI", "Passed over 1 character outside any instruction"}},
};

INSTANTIATE_TEST_SUITE_P(Plots, HpglWarnings, ::testing::ValuesIn(kWarningCases),
                         [](const ::testing::TestParamInfo<WarningCase>& info) { return info.param.name; });

// A number that cannot be read is told at its own line, after the strokes before it were handed on.
TEST(HpglReading, RefusedNumberNamesItsLine) {
    // Collects any strokes drawn before the fault, so the test can check that there are none.
    StrokeRecord record;
    testing::ScriptedJob job;
    try {
        readHpglPlot(SourceList(Lines{"IN;PU0,0;", "PD40,0,", "40,1.2.3;"}), 40.0, record, job);
        FAIL() << "the number 1.2.3 is refused";
    } catch (const CommandError& error) {
        // The message is prefixed with the instruction whose number failed.
        EXPECT_EQ("PD: '1.2.3' is not a valid floating point value", error.message());
        EXPECT_EQ(3u, error.line());
    }
    // PU0,0 only moves and the faulty PD is thrown away whole, so there is no stroke at all.
    EXPECT_EQ(Lines{}, record.strokes) << "the instruction with the fault draws nothing";
}

}  // namespace
}  // namespace tornel::core

// The engraving program from a general HPGL plot: the tool lifted for every travel, plunged only
// right before a cut, arcs written as the controller reads them best, lifted at the end; the
// warnings once the program is whole; a refused number leaves what was written.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "plot/hpgl_program.h"
#include "support/program_lines.h"

namespace tornel::core {
namespace {

using Lines = std::vector<std::string>;

// The three texts become feed F600, lift height Z3 and cut depth Z-0.4. The scale is left at its
// default of 40 units per mm.
const HpglProgramParameters kParameters{{"600", "3", "-0.4"}};
// The lines every program from these parameters starts with.
const Lines kOpening = {"%", "G90", "M3 S30000", "G1 F600"};

// Puts the fixed opening before the body and M5, M30 after it, so cases list only their moves.
Lines withOpeningAndEnd(const Lines& body) {
    Lines lines = kOpening;
    lines.insert(lines.end(), body.begin(), body.end());
    lines.push_back("M5");
    lines.push_back("M30");
    return lines;
}

struct ProgramCase {
    const char* name;
    Lines plot;
    // Empty when nothing is cut.
    Lines body;  // between the opening and "M5", "M30"
};

void PrintTo(const ProgramCase& c, std::ostream* os) { *os << c.name; }

class HpglProgram : public ::testing::TestWithParam<ProgramCase> {};

TEST_P(HpglProgram, KeepsTheToolWhereThePenIs) {
    const ProgramCase& c = GetParam();
    // Returns the lines that makeHpglProgram wrote into the program text.
    const Lines program = testing::runProgram(
        [&](ProgramText& text, Job& job) { makeHpglProgram(SourceList(c.plot), kParameters, text, job); });
    EXPECT_EQ(withOpeningAndEnd(c.body), program);
}

// PU80, PU120 and PU160 make a single travel to their last point, 160/40 = 4 mm. In NothingToCut,
// 0.01 units is 0.00025 mm, which rounds to nothing. The -270° arc gets a negative R to take the
// long way. AR0.2 cuts a half circle 0.4 units across, which is 0.01 mm, so it becomes a straight
// cut.
const ProgramCase kProgramCases[] = {
    {"StrokesGoOnAtDepthAndTravelLifted",
     {"IN;SP1;PU0,0;PD400,0,400,400;PU;PA800,800;PD;PA1200,800;PU;SP0;"},
     {"G0 Z3", "G0 X0 Y0", "G1 Z-0.4", "G1 X10 Y0", "G1 X10 Y10", "G0 Z3", "G0 X20 Y20", "G1 Z-0.4", "G1 X30 Y20",
      "G0 Z3"}},
    {"PenUpMovesBetweenStrokesMakeOneTravel",
     {"PU0,0;PD40,0;PU80,0;PU120,0;PU160,0;PD200,0;"},
     {"G0 Z3", "G0 X0 Y0", "G1 Z-0.4", "G1 X1 Y0", "G0 Z3", "G0 X4 Y0", "G1 Z-0.4", "G1 X5 Y0", "G0 Z3"}},
    {"StrokeBackToTheStartGoesOn",
     {"PU0,0;PD40,0;PU;PD;PA0,0;"},
     {"G0 Z3", "G0 X0 Y0", "G1 Z-0.4", "G1 X1 Y0", "G1 X0 Y0", "G0 Z3"}},
    {"NothingToCutPlungesNowhere", {"IN;PU400,400;PD;PU;PD400,400.01;PU;"}, {}},
    // The stroke at 4000,4000 rounds to nothing, so the tool stays at 10,0: the next stroke goes
    // on from 4000.01,4000, not from where the tool stands.
    {"StrokeAfterOneThatRoundedToNothingAway",
     {"IN;PU0,0;PD400,0;PU4000,4000;PD4000.01,4000;PD4400,4000;PU;"},
     {"G0 Z3", "G0 X0 Y0", "G1 Z-0.4", "G1 X10 Y0", "G0 Z3", "G0 X100 Y100", "G1 Z-0.4", "G1 X110 Y100", "G0 Z3"}},
    {"PlotUnitsRoundedToThousandths",
     {"PU0,0;PD1,1,3,-7;"},
     {"G0 Z3", "G0 X0 Y0", "G1 Z-0.4", "G1 X0.025 Y0.025", "G1 X0.075 Y-0.175", "G0 Z3"}},
    {"ShortArcWithItsRadius",
     {"PU400,0;PD;AA0,0,90;AA0,0,-45;"},
     {"G0 Z3", "G0 X10 Y0", "G1 Z-0.4", "G3 X0 Y10 R10", "G2 X7.071 Y7.071 R10", "G0 Z3"}},
    {"ArcNearHalfATurnInTwoHalves",
     {"PU400,0;PD;AA0,0,180;"},
     {"G0 Z3", "G0 X10 Y0", "G1 Z-0.4", "G3 X0 Y10 R10", "G3 X-10 Y0 R10", "G0 Z3"}},
    {"LongArcWithANegativeRadius",
     {"PU400,0;PD;AA0,0,-270;"},
     {"G0 Z3", "G0 X10 Y0", "G1 Z-0.4", "G2 X0 Y10 R-10", "G0 Z3"}},
    {"CircleInFourQuarters",
     {"PU0,0;CI400;"},
     {"G0 Z3", "G0 X10 Y0", "G1 Z-0.4", "G3 X0 Y10 R10", "G3 X-10 Y0 R10", "G3 X0 Y-10 R10", "G3 X10 Y0 R10", "G0 Z3"}},
    {"TinyArcCutStraight", {"PU0,0;PD;AR0.2,0,180;"}, {"G0 Z3", "G0 X0 Y0", "G1 Z-0.4", "G1 X0.01 Y0", "G0 Z3"}},
};

// The name lambda makes each case's name part of the test's name.
INSTANTIATE_TEST_SUITE_P(Plots, HpglProgram, ::testing::ValuesIn(kProgramCases),
                         [](const ::testing::TestParamInfo<ProgramCase>& info) { return info.param.name; });

// The warnings are collected apart from the program, and "no moves found" comes last, after the
// census warnings.
TEST(HpglProgramWarnings, ComeAfterTheProgramIsWhole) {
    Lines warnings;
    const Lines program = testing::runProgram(
        [&](ProgramText& text, Job& job) {
            // LBA ends at byte 03, so SP2 after it is a pen again, and PD without numbers makes no
            // stroke.
            makeHpglProgram(SourceList(Lines{"SP1;LBA\x03SP2;ZZ;PU0,0;PD;"}), kParameters, text, job);
        },
        warnings);
    EXPECT_EQ(withOpeningAndEnd({}), program);
    EXPECT_EQ((Lines{"Several pens, all milled with the one tool: SP1, SP2", "Labels not milled: 1 LB",
                     "Not followed: 1 ZZ", "no moves found"}),
              warnings);
}

TEST(HpglProgramFaults, RefusedNumberLeavesTheLinesWritten) {
    Lines written;
    // runFailingProgram returns the error's message and fills written with the lines emitted
    // before the throw.
    const std::string message = testing::runFailingProgram(
        [](ProgramText& text, Job& job) {
            makeHpglProgram(SourceList(Lines{"PU0,0;PD400,0;", "PA1.2.3;"}), kParameters, text, job);
        },
        written);
    EXPECT_EQ("PA: '1.2.3' is not a valid floating point value", message);
    Lines expected = kOpening;
    // These are the lift, travel, plunge and cut of the first line; nothing of PA1.2.3 follows.
    for (const char* line : {"G0 Z3", "G0 X0 Y0", "G1 Z-0.4", "G1 X10 Y0"}) expected.push_back(line);
    EXPECT_EQ(expected, written) << "the strokes before the fault stay, without closing lines";
}

// The second field is units per millimetre: 1016/25.4 = 40, so PD1016 becomes 1016/40 = 25.4 mm.
TEST(HpglProgramScale, UnitsPerMillimetreOfTheOption) {
    const Lines program = testing::runProgram([](ProgramText& text, Job& job) {
        makeHpglProgram(SourceList(Lines{"PU0,0;PD1016,0;"}), {{"600", "3", "-0.4"}, 1016.0 / 25.4}, text, job);
    });
    EXPECT_EQ(withOpeningAndEnd({"G0 Z3", "G0 X0 Y0", "G1 Z-0.4", "G1 X25.4 Y0", "G0 Z3"}), program);
}

}  // namespace
}  // namespace tornel::core

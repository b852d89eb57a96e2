// Slots milled with the drill bit: G85 slots and rout paths, where the user asks for it.
#include <gtest/gtest.h>

#include "base/command_error.h"
#include "drill/excellon_drill.h"
#include "support/program_lines.h"

namespace tornel::core {
namespace {

using testing::cp1251Lines;
using Lines = std::vector<std::string>;

// Parameters that mill slots instead of skipping them, in the given format mode; everything else
// keeps its default.
DrillParameters millingSlots(DrillFormatMode mode, bool spindlePerHole = false) {
    DrillParameters parameters;
    parameters.slotHandling = SlotHandling::Mill;
    parameters.format.mode = mode;
    parameters.spindlePerHole = spindlePerHole;
    return parameters;
}

// Runs the whole drilling program over file and returns its lines, with every warning collected
// into warnings.
Lines drill(const Lines& file, const DrillParameters& parameters, Lines& warnings) {
    return testing::runProgram(
        [&](ProgramText& program, Job& job) { makeDrillProgram(SourceList(file), parameters, program, job); },
        warnings);
}

// One slot or rout file and a run of program lines that must appear in it, in order and without
// gaps.
struct SlotCase {
    const char* name;
    Lines file;
    DrillParameters parameters;
    Lines expectedInProgram;  // consecutive lines that must appear
};

void PrintTo(const SlotCase& c, std::ostream* out) { *out << c.name; }

class MilledSlot : public ::testing::TestWithParam<SlotCase> {};

// std::search finds the expected lines only as one consecutive run, so every line of the plunge,
// mill and lift must sit together.
TEST_P(MilledSlot, IsPlungedAtItsStartMilledToItsEndAndLifted) {
    Lines warnings;
    const Lines lines = drill(GetParam().file, GetParam().parameters, warnings);
    const Lines& expected = GetParam().expectedInProgram;
    EXPECT_NE(lines.end(), std::search(lines.begin(), lines.end(), expected.begin(), expected.end()))
        << ::testing::PrintToString(lines);
    // A milled slot produces no "Not drilled" warning. Holes exist, so no "no holes found" either.
    EXPECT_EQ(Lines{}, warnings) << "a milled slot is no line passed over";
}

const Lines kHeader = {"M48", "METRIC,TZ,000.000", "T1C0.8", "%", "T1"};
Lines withHeader(const Lines& body) {
    Lines file = kHeader;
    file.insert(file.end(), body.begin(), body.end());
    return file;
}

// Each slot goes: rapid to its start, G0 Z0.05, plunge G1 Z-2, G1 to its end, lift to Z2. A G85
// end without Y keeps the start's Y. In a rout path, M15 plunges and each G01 point is milled; M16
// lifts, and after G05 plain coordinates are moves again. M17 also ends the path, and the closing
// M5 M30 follow. With spindlePerHole the spindle is started at Z0.5 and stopped at Z0.1 around the
// whole slot.
INSTANTIATE_TEST_SUITE_P(
    Slots, MilledSlot,
    ::testing::Values(
        SlotCase{"G85FromTheFile",
                 withHeader({"X2000Y2000G85X5000Y2000"}),
                 millingSlots(DrillFormatMode::File),
                 {"G0 X2 Y2", "G0 Z0.05", "G1 Z-2", "G1 X5 Y2", "G0 Z2"}},
        SlotCase{"G85EndLeavesOutACoordinate",
                 withHeader({"X2000Y2000G85X5000"}),
                 millingSlots(DrillFormatMode::File),
                 {"G0 X2 Y2", "G0 Z0.05", "G1 Z-2", "G1 X5 Y2", "G0 Z2"}},
        SlotCase{"G85InTheBoardReading",
                 withHeader({"X2000Y2000G85X5000Y2000"}),
                 millingSlots(DrillFormatMode::Board),
                 {"G0 X2 Y2", "G0 Z0.05", "G1 Z-2", "G1 X5 Y2", "G0 Z2"}},
        SlotCase{"RoutPathThroughEveryPoint",
                 withHeader({"G00X10000Y10000", "M15", "G01X15000Y10000", "X15000Y12000", "M16", "G05", "X3000Y3000"}),
                 millingSlots(DrillFormatMode::File),
                 {"G0 X10 Y10", "G0 Z0.05", "G1 Z-2", "G1 X15 Y10", "G1 X15 Y12", "G0 Z2", "G0 X3 Y3"}},
        SlotCase{"RoutPathEndsWithM17",
                 withHeader({"G00X10000Y10000", "M15", "G01X15000Y10000", "M17"}),
                 millingSlots(DrillFormatMode::File),
                 {"G0 X10 Y10", "G0 Z0.05", "G1 Z-2", "G1 X15 Y10", "G0 Z2", "M5", "M30"}},
        SlotCase{"SpindlePerHoleSwitchesAroundTheSlot",
                 withHeader({"X2000Y2000G85X5000Y2000"}),
                 millingSlots(DrillFormatMode::File, true),
                 {"G0 X2 Y2", "G0Z0.5", "M3", "G0 Z0.05", "G1 Z-2", "G1 X5 Y2", "G0Z0.1", "M5", "G0 Z2"}}),
    [](const ::testing::TestParamInfo<SlotCase>& info) { return std::string(info.param.name); });

// Without slotHandling set, the slot line is counted as not drilled. It is the file's only
// coordinate line, so "no holes found" follows.
TEST(MilledSlot, SkippedByDefaultWithTodaysWarning) {
    Lines warnings;
    DrillParameters parameters;
    parameters.format.mode = DrillFormatMode::File;
    const Lines lines = drill(withHeader({"X2000Y2000G85X5000Y2000"}), parameters, warnings);
    EXPECT_EQ(lines.end(), std::find(lines.begin(), lines.end(), "G1 X5 Y2"));
    EXPECT_EQ((Lines{"Not drilled: 1 line of G or M codes, rout moves or slots with coordinates; the first is line 6: "
                     "X2000Y2000G85X5000Y2000",
                     "no holes found"}),
              warnings);
}

TEST(MilledSlot, BeforeAnyToolSelectionEndsTheCommand) {
    ProgramText program;
    testing::ScriptedJob job;
    try {
        makeDrillProgram(SourceList(Lines{"%", "X2000Y2000G85X5000Y2000"}), millingSlots(DrillFormatMode::File),
                         program, job);
        FAIL() << "a slot needs the feed of a tool change";
    } catch (const CommandError& error) {
        EXPECT_EQ("Slot before any tool selection (line 2)", error.message());
    }
}

}  // namespace
}  // namespace tornel::core

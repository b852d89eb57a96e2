// The machine-safety check itself, and every saved program of the test fixtures run through it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "support/program_safety.h"

namespace tornel::testing {
namespace {

// Each case's name doubles as the test's name, through the lambda that ends the instantiation, so
// it must stay a plain identifier. The safe flag says whether programSafetyFault should return an
// empty string for the program.
struct SafetyCase {
    const char* name;
    const char* program;
    bool safe;
};

// The case's name where a listing of the tests shows its parameter.
void PrintTo(const SafetyCase& c, std::ostream* out) { *out << c.name; }

class ProgramSafety : public ::testing::TestWithParam<SafetyCase> {};

// Only the verdict is compared, not the wording of the fault, so a case keeps passing when a
// message is reworded. The program is printed when the verdict differs.
TEST_P(ProgramSafety, JudgesTheProgram) {
    const SafetyCase& c = GetParam();
    EXPECT_EQ(c.safe, programSafetyFault(c.program).empty()) << c.program;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ProgramSafety,
    ::testing::Values(
        SafetyCase{"DrillHoleIsSafe",
                   "%\r\nG0 Z2\r\nM6 T1\r\nG0 Z2\r\nG0 X1 Y2\r\nG0 Z0.05\r\nG1 Z-2\r\nG0 Z2\r\nM5\r\nM30\r\n", true},
        SafetyCase{"RapidAtDepthIsCaught", "G0 Z2\r\nG1 Z-0.35\r\nG0 X7.498 Y4.999\r\n", false},
        SafetyCase{"RapidAtSurfaceIsCaught", "G0 Z2\r\nG1 Z0\r\nG1 X1\r\nG0 X1 Y1\r\n", false},
        SafetyCase{"SpindleHeightWithoutBlankCounts", "G0 Z2\r\nG1 Z-2\r\nG1 X2\r\nG0Z0.1\r\nG0 X1 Y1\r\n", true},
        SafetyCase{"IndentedRapidIsCaught", "G0 Z2\r\nG1 Z-2\r\nG1 X3\r\n  G0 X1 Y1\r\n", false},
        SafetyCase{"ModalRapidAtDepthIsCaught", "G0 Z2\r\nG1 Z-1\r\nX3\r\nG0 Z-1\r\n", false},
        SafetyCase{"RapidDownIntoTheWorkIsCaught", "G0 Z2\r\nG0 X0 Y0\r\nX0 Z-1.757\r\n", false},
        SafetyCase{"CutBeforeAnyHeightIsCaught", "%\r\nG90\r\nG1 X10 Y0\r\n", false},
        SafetyCase{"ArcBeforeAnyHeightIsCaught", "G2 X1 Y1 R1\r\n", false},
        SafetyCase{"TravelBeforeAnyHeightIsCaught", "G0 X1 Y1\r\nG0 Z2\r\n", false},
        SafetyCase{"ToolChangeForgetsTheHeight", "G0 Z2\r\nM6 T1\r\nG0 X1 Y1\r\n", false},
        SafetyCase{"HeightAfterToolChangeIsSafe", "G0 Z2\r\nM6 T1\r\nG0 Z2\r\nG0 X1 Y1\r\n", true},
        // GRBL has no M6: its programs pause with M0 for the user to change the bit.
        SafetyCase{"PauseForgetsTheHeight", "G0 Z2\r\nM5\r\nM0 (Tool change: T1)\r\nG0 X1 Y1\r\n", false},
        SafetyCase{"PausedDrillHoleIsSafe",
                   "G0 Z2\r\nM5\r\nM0 (Tool change: T1)\r\nG0 Z2\r\nG0 X1 Y2\r\nG0 Z0.05\r\nG1 Z-2\r\nG0 Z2\r\n"
                   "M5\r\nM30\r\n",
                   true},
        SafetyCase{"EndAtDepthIsCaught", "G0 Z2\r\nG1 Z-3.5\r\nX30 Z-3.5\r\nM5\r\nM30\r\n", false},
        SafetyCase{"EndLiftedIsSafe", "G0 Z2\r\nG1 Z-3.5\r\nX30 Z-3.5\r\nG0 Z2\r\nM5\r\nM30\r\n", true},
        SafetyCase{"PlungeWithoutCutIsCaught", "G0 Z2\r\nG0 X0 Y0\r\nG1 Z-0.1\r\nG0 Z2\r\nM5\r\nM30\r\n", false},
        SafetyCase{"PlungeSayingItDrillsIsAHole", "G0 Z2\r\nG0 X0 Y0\r\nG1 Z-0.1 (drilled point)\r\nG0 Z2\r\nM5\r\n",
                   true},
        SafetyCase{"OnlyThePlungeSayingItDrillsIsAHole",
                   "G0 Z2\r\nG0 X0 Y0\r\nG1 Z-0.1 (drilled point)\r\nG0 Z2\r\nG1 Z-0.1\r\nG0 Z2\r\n", false},
        SafetyCase{"PlungeBeforeTheEndIsCaught", "G0 Z2\r\nG1 Z-0.1\r\nM5\r\n", false},
        SafetyCase{"ReliefPointsUnderG1AreCuts",
                   "G1 F800\r\nG0 Z2\r\nG0 X0 Y0\r\nG1 F800\r\nX0 Z0\r\nX1 Z-2\r\nG1 Y-1\r\nG0 Z2\r\nM5\r\n", true},
        SafetyCase{"ExponentIsCaught", "G0 Z2\r\nG0 X5E-5 Y1\r\n", false},
        SafetyCase{"LowerCaseExponentIsCaught", "G0 Z2\r\nG0 X1 Y2.5e+3\r\n", false},
        SafetyCase{"InfinityIsCaught", "G0 Z2\r\nG0 XINF Y1\r\n", false},
        SafetyCase{"NegativeNanIsCaught", "G0 Z2\r\nG0 X1 Y-NAN\r\n", false},
        SafetyCase{"LettersOfACopiedLineAreNoNumber", "G0 Z2\r\nM@INFO\r\n", true},
        SafetyCase{"CommentsAreSkipped", "G0 Z2\r\n( G1 Z-2 5E-5 )\r\nG0 X1 Y1\r\n", true},
        SafetyCase{"TypedTextKeepsTheLastHeight", "G0 Z2\r\nG1 Zdeep\r\nG0 X1 Y1\r\n", true}),
    [](const ::testing::TestParamInfo<SafetyCase>& info) { return std::string(info.param.name); });

// The saved programs that golden and window tests compare against are programs we make too.
TEST(ProgramSafety, EverySavedFixtureProgramIsSafe) {
    namespace fs = std::filesystem;
    // The count makes the last expectation fail when a root holds no .tap files at all. Without
    // it, a wrong data path would pass without checking anything.
    int checked = 0;
    // Both roots are built from the TORNEL_TEST_DATA string literal. Each must exist, since
    // std::filesystem::recursive_directory_iterator throws on a missing directory.
    for (const char* root : {TORNEL_TEST_DATA, TORNEL_TEST_DATA "/../cli/expected"}) {
        for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root)) {
            if (entry.path().extension() != ".tap") continue;
            // The file is read in binary so that the CR LF endings reach the check unchanged, and
            // programSafetyFault strips the CR itself.
            std::ifstream in(entry.path(), std::ios::binary);
            std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            EXPECT_EQ("", programSafetyFault(bytes)) << entry.path();
            ++checked;
        }
    }
    EXPECT_LT(0, checked) << "the fixture folders hold saved programs";
}

}  // namespace
}  // namespace tornel::testing

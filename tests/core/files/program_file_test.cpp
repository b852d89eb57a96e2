// The name a saved file gets, and what counts as an STL surface in the program text.
#include "files/program_file.h"

#include <gtest/gtest.h>

#include <string>

namespace tornel::core {
namespace {

struct NameCase {
    const char* name;
    const char* chosen;
    const char* pattern;  // of the file type chosen in the save dialog
    const char* saved;
};

class SavedFileNameTest : public ::testing::TestWithParam<NameCase> {};

TEST_P(SavedFileNameTest, TheChosenFileTypeGivesTheExtension) {
    EXPECT_EQ(GetParam().saved, savedFileName(GetParam().chosen, GetParam().pattern))
        << GetParam().chosen << " saved with " << GetParam().pattern;
}

INSTANTIATE_TEST_SUITE_P(
    Names, SavedFileNameTest,
    ::testing::Values(NameCase{"ProgramGetsTap", "board", "*.tap", "board.tap"},
                      NameCase{"TapInAnyCaseKept", "board.TAP", "*.tap", "board.TAP"},
                      NameCase{"TapInsideTheNameIsNoExtension", "job.tap.txt", "*.tap", "job.tap.txt.tap"},
                      NameCase{"StlNameUnderTheProgramTypeGetsTap", "relief.stl", "*.tap", "relief.stl.tap"},
                      NameCase{"SurfaceGetsStl", "relief", "*.stl", "relief.stl"},
                      NameCase{"StlInAnyCaseKept", "relief.StL", "*.stl", "relief.StL"},
                      NameCase{"TapNameUnderTheStlTypeGetsStl", "relief.tap", "*.stl", "relief.tap.stl"},
                      NameCase{"HiddenNameThatIsTheExtension", "/home/me/.stl", "*.stl", "/home/me/.stl"},
                      NameCase{"DrawingGetsDxf", "board", "*.dxf", "board.dxf"},
                      NameCase{"AllFilesKeepsTheName", "board.nc", "*.*", "board.nc"},
                      NameCase{"AllFilesAddsNothing", "board", "*.*", "board"},
                      NameCase{"NoPatternAddsNothing", "board", "", "board"},
                      NameCase{"SeveralPatternsAddNothing", "board", "*.tap;*.nc", "board"}),
    [](const ::testing::TestParamInfo<NameCase>& info) { return std::string(info.param.name); });

TEST(HoldsStl, OnlyTextThatStartsAsAnAsciiStl) {
    EXPECT_TRUE(holdsStl("solid ascii\r\nfacet normal 0 0 0\r\n"));
    EXPECT_FALSE(holdsStl("%\r\nG90\r\n"));
    EXPECT_FALSE(holdsStl("G0 X0\r\nsolid ascii\r\n"));
    EXPECT_FALSE(holdsStl(""));
}

}  // namespace
}  // namespace tornel::core

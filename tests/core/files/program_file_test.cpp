// The name a saved program gets, and what counts as an STL surface in the program text.
#include "files/program_file.h"

#include <gtest/gtest.h>

#include <string>

namespace tornel::core {
namespace {

struct NameCase {
    const char* chosen;
    const char* saved;
};

TEST(TapFileName, AddsTapUnlessTheNameEndsInTapOrStl) {
    const NameCase cases[] = {
        {"board", "board.tap"},
        {"board.TAP", "board.TAP"},
        {"relief.stl", "relief.stl"},
        {"relief.StL", "relief.StL"},
        {"relief.stl.txt", "relief.stl.txt.tap"},
        {"stl", "stl.tap"},
        {"/home/me/.stl", "/home/me/.stl"},
    };
    for (const NameCase& c : cases) EXPECT_EQ(tapFileName(c.chosen), c.saved) << c.chosen;
}

TEST(HoldsStl, OnlyTextThatStartsAsAnAsciiStl) {
    EXPECT_TRUE(holdsStl("solid ascii\r\nfacet normal 0 0 0\r\n"));
    EXPECT_FALSE(holdsStl("%\r\nG90\r\n"));
    EXPECT_FALSE(holdsStl("G0 X0\r\nsolid ascii\r\n"));
    EXPECT_FALSE(holdsStl(""));
}

}  // namespace
}  // namespace tornel::core

// The code page at the window edge: every Windows-1251 byte survives the way to UTF-8 and back,
// wherever it stands among long ASCII runs.
#include "lang/cp1251.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace tornel::core {
namespace {

TEST(Cp1251, CyrillicAndAsciiBecomeUtf8) {
    EXPECT_EQ(
        "( \xD0\xA1\xD0\xB2\xD0\xB5\xD1\x80\xD0\xBB\xD0\xBE \xE2\x84\x96"
        "1 )",
        cp1251ToUtf8("( \xD1\xE2\xE5\xF0\xEB\xEE \xB9"
                     "1 )"));
    EXPECT_EQ("G0 X1 Y2\r\n", cp1251ToUtf8("G0 X1 Y2\r\n"));
    EXPECT_EQ("", cp1251ToUtf8(""));
}

TEST(Cp1251, EveryByteSurvivesTheWayThereAndBackAtAnyPlace) {
    std::mt19937 random(1251);
    for (int round = 0; round < 2000; ++round) {
        std::string text(random() % 80, 'A');
        for (char& c : text) c = static_cast<char>(random() % 2 ? 'G' + random() % 10 : random() % 256);
        for (char& c : text)
            if (static_cast<unsigned char>(c) == 0x98) c = 'x';  // the one byte the code page leaves unassigned
        ASSERT_EQ(text, utf8ToCp1251(cp1251ToUtf8(text))) << "round " << round;
    }
}

}  // namespace
}  // namespace tornel::core

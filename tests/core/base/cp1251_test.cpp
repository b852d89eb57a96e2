// The code page at the window edge: every Windows-1251 byte survives the way to UTF-8 and back,
// wherever it stands among long ASCII runs.
#include "base/cp1251.h"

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

struct Utf8Case {
    const char* name;
    std::string text;
    bool utf8;
};

class Utf8TextTest : public ::testing::TestWithParam<Utf8Case> {};

// A language file saved by a modern editor is UTF-8; the files the program wrote were not.
TEST_P(Utf8TextTest, TellsUtf8FromTheCodePage) { EXPECT_EQ(GetParam().utf8, isUtf8Text(GetParam().text)); }

INSTANTIATE_TEST_SUITE_P(
    Texts, Utf8TextTest,
    ::testing::Values(Utf8Case{"CyrillicUtf8", "\xD0\x9E\xD1\x82\xD0\xBA\xD1\x80\xD1\x8B\xD1\x82\xD1\x8C", true},
                      Utf8Case{"FourByteCharacter", "G0 \xF0\x9F\x98\x80", true},
                      Utf8Case{"AsciiOnly", "Open file", false},
                      Utf8Case{"CyrillicWindows1251", "\xCE\xF2\xEA\xF0\xFB\xF2\xFC", false},
                      Utf8Case{"Windows1251Capitals", "\xD0\xD3\xD1\xD1\xCA\xC8\xC9", false},
                      Utf8Case{"CutShort", "ab\xD0", false}, Utf8Case{"Overlong", "\xC0\xAF", false},
                      Utf8Case{"Surrogate", "\xED\xA0\x80", false},
                      Utf8Case{"BeyondUnicode", "\xF4\x90\x80\x80", false}),
    [](const ::testing::TestParamInfo<Utf8Case>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tornel::core

// The viewer's reading of a program: the path, the extents and labels, the scale, and the texts
// that stop a drawing.
#include "viewer/program_reading.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "base/numbers.h"
#include "support/case_names.h"

namespace tornel::core {
namespace {

using Lines = std::vector<std::string>;
// One-letter colours keep the expected paths in the cases short.
constexpr PathColour T = PathColour::Travel;
constexpr PathColour C = PathColour::Cutting;

// The scale the previous drawing left: a program with nothing to fit must keep it.
constexpr double kPreviousScale = 3.5;
// Width and height of the square drawing area passed to viewerScale.
constexpr double kSide = 601.0;

// One program with the extents, the coloured path points and the scale that reading it must give.
struct ReadingCase {
    const char* name;
    Lines lines;
    ViewerExtents extents;
    std::vector<PathPoint> path;
    double scale;
};

std::ostream& operator<<(std::ostream& out, const ReadingCase& c) { return out << c.name; }

// Pads head with filler up to size bytes; a head longer than size is cut down instead.
std::string longLine(std::string head, std::size_t size, char filler) {
    head.resize(size, filler);
    return head;
}

// The expected scales are kSide divided by the larger of the X and Y ranges. For example, X10 Y20
// then X30 Y40 gives X from 1 to 30 and Y from 1 to 40, so the scale is 601 / 39. When both ranges
// are zero, the previous scale of 3.5 stands. Number text is cut to ten characters, so
// X1.23456789012 reads as 1.23456789.
const ReadingCase kReadingCases[] = {
    {"empty program", {}, {1, 1, 1, 1}, {}, kPreviousScale},
    {"extents start at 1", {"G0 X10 Y20", "G1 X30 Y40"}, {1, 1, 30, 40}, {{10, 20, T}, {30, 40, T}}, kSide / 39},
    {"missing coordinate kept and colour from Z lines",
     {"G0 X10 Y20", "G1 Z-1", "G1 Y30", "G0 Z5", "G0 X12"},
     {1, 1, 12, 30},
     {{10, 20, T}, {10, 30, C}, {12, 30, T}},
     kSide / 29},
    {"text cut to 10 characters", {"G1 X1.23456789012 Y2"}, {1, 1, 1.23456789, 2}, {{1.23456789, 2, T}}, kSide / 1},
    {"lower case letters ignored", {"G0 X5 Y6", "g1 x7 y8"}, {1, 1, 5, 6}, {{5, 6, T}}, kSide / 5},
    {"equal ranges use the height", {"X0 Y0", "X100 Y100"}, {0, 0, 100, 100}, {{0, 0, T}, {100, 100, T}}, kSide / 100},
    {"half height range same scale", {"X0 Y0", "X100 Y50"}, {0, 0, 100, 50}, {{0, 0, T}, {100, 50, T}}, kSide / 100},
    {"only point 1 1 keeps previous scale", {"G0 X1 Y1"}, {1, 1, 1, 1}, {{1, 1, T}}, kPreviousScale},
    {"no coordinates keeps previous scale", {"%", "G0 Z5", "M30"}, {1, 1, 1, 1}, {}, kPreviousScale},
    {"only point 5 5 scale quarter height", {"G0 X5 Y5"}, {1, 1, 5, 5}, {{5, 5, T}}, kSide / 4},
    // The drawing pass starts with the texts the extents pass ended with, so a Y-only line
    // before any X stands at the last X of the program.
    {"texts carried between passes", {"G1 Y5", "G1 X7"}, {1, 1, 7, 5}, {{7, 5, T}, {7, 5, T}}, kSide / 6},
    {"minus anywhere on a Z line cuts", {"G1 X-5 Y3 Z1"}, {-5, 1, 1, 3}, {{-5, 3, C}}, kSide / 6},
    {"Z line without minus travels",
     {"G1 Z-1", "G1 X3 Y3", "G0 Z2", "X4"},
     {1, 1, 4, 3},
     {{3, 3, C}, {4, 3, T}},
     kSide / 3},
    {"word after X number ignored", {"G1 X5 F100"}, {1, 1, 5, 1}, {{5, 1, T}}, kSide / 4},
    {"word after Y number ignored", {"G2 X10 Y20 R5"}, {1, 1, 10, 20}, {{10, 20, T}}, kSide / 19},
    {"cut leaves a number",
     {"G2 X1 Y12.345678901 R5"},
     {1, 1, 1, 12.3456789},
     {{1, 12.3456789, T}},
     kSide / 11.3456789},
    {"X with ten thousand digits",
     {longLine("X", 10001, '9')},
     {1, 1, 9999999999.0, 1},
     {{9999999999.0, 1, T}},
     kSide / 9999999998.0},
    {"megabyte line", {longLine("G1 X5 Y6", 1 << 20, 'A')}, {1, 1, 5, 6}, {{5, 6, T}}, kSide / 5},
    {"word beyond the 80th character unseen", {longLine("G1", 80, ' ') + "X5"}, {1, 1, 1, 1}, {}, kPreviousScale},
};

class ViewerReadingCases : public ::testing::TestWithParam<ReadingCase> {};

// EXPECT_DOUBLE_EQ allows a difference of 4 units in the last place, so the scales' divisions need
// not match bit for bit.
TEST_P(ViewerReadingCases, PathExtentsAndScale) {
    const ReadingCase& c = GetParam();
    const ViewerReading reading = readViewerProgram(SourceList(c.lines));
    // The text after << is built only when the assertion fails, so failure->message is read only
    // when there is a failure.
    ASSERT_FALSE(reading.failure) << reading.failure->message;
    // lineCount counts every line, including lines with no coordinate.
    EXPECT_EQ(reading.lineCount, c.lines.size());
    EXPECT_DOUBLE_EQ(reading.extents.minX, c.extents.minX);
    EXPECT_DOUBLE_EQ(reading.extents.minY, c.extents.minY);
    EXPECT_DOUBLE_EQ(reading.extents.maxX, c.extents.maxX);
    EXPECT_DOUBLE_EQ(reading.extents.maxY, c.extents.maxY);
    ASSERT_EQ(reading.path.size(), c.path.size());
    for (std::size_t i = 0; i < c.path.size(); ++i) {
        EXPECT_DOUBLE_EQ(reading.path[i].x, c.path[i].x) << "point " << i;
        EXPECT_DOUBLE_EQ(reading.path[i].y, c.path[i].y) << "point " << i;
        EXPECT_EQ(reading.path[i].colour, c.path[i].colour) << "point " << i;
    }
    // viewerScale takes the extents, the area's width and height, and the previous scale to fall
    // back on.
    EXPECT_DOUBLE_EQ(viewerScale(reading.extents, kSide, kSide, kPreviousScale), c.scale);
}

INSTANTIATE_TEST_SUITE_P(Reading, ViewerReadingCases, ::testing::ValuesIn(kReadingCases),
                         [](const auto& info) { return testing::caseName(info.index, info.param.name); });

// With no lines the extents keep their starting value of 1, so all four labels show 1.
TEST(ViewerLabels, EmptyProgramShowsOnesAndNoLines) {
    const ViewerReading reading = readViewerProgram(SourceList(Lines{}));
    EXPECT_EQ(reading.linesLabel(), "Lines:0");
    EXPECT_EQ(reading.maxXLabel(), "Max X:1");
    EXPECT_EQ(reading.maxYLabel(), "Max Y:1");
    EXPECT_EQ(reading.minXLabel(), "Min X:1");
    EXPECT_EQ(reading.minYLabel(), "Min Y:1");
}

// 2E5 is read as a number and labelled 200000, without the exponent.
TEST(ViewerLabels, NumbersWrittenAsNumberText) {
    const ViewerReading reading = readViewerProgram(SourceList(Lines{"G0 X-10.3 Y0.5", "G1 X300.25 Y2E5", "M30"}));
    EXPECT_EQ(reading.linesLabel(), "Lines:3");
    EXPECT_EQ(reading.minXLabel(), "Min X:-10.3");
    EXPECT_EQ(reading.minYLabel(), "Min Y:0.5");
    EXPECT_EQ(reading.maxXLabel(), "Max X:300.25");
    EXPECT_EQ(reading.maxYLabel(), "Max Y:200000");
}

// The final CR LF must not count as a fourth line, and a CR left on a line would end up in the Y
// text of "Y3" or "Y5".
TEST(ViewerLabels, LineEndingsOfASavedProgramAreNoText) {
    // A saved program read back: CR LF line ends must not reach the Y text.
    const ViewerReading reading = readViewerProgram(SourceList::fromBytes("G0 X2 Y3\r\nG1 Z-1\r\nG1 X4 Y5\r\n"));
    ASSERT_FALSE(reading.failure) << reading.failure->message;
    EXPECT_EQ(reading.linesLabel(), "Lines:3");
    EXPECT_EQ(reading.maxYLabel(), "Max Y:5");
}

// Coordinates must convert to the very double the number conversion gives, so that the labels
// and the points agree with every other reader of the same text.
TEST(ViewerCoordinate, SameDoubleAsTheNumberConversion) {
    // For "1.5E-2 F", only "1.5E-2" is converted for the expected value, since the word after a
    // number is ignored. The other texts have no " F", so find gives npos and substr keeps the
    // whole text.
    const char* texts[] = {"12.345",     "-0.001", "0.1",   "1234567.89", "9999999999", ".5",       "-.",
                           "+3.1415926", " 7.25 ", "2.675", "-0",         "1e3",        "1.5E-2 F", "00000.0001"};
    for (const char* text : texts) {
        const std::string_view number = std::string_view(text).substr(0, std::string_view(text).find(" F"));
        ASSERT_EQ(viewerCoordinate(text), static_cast<double>(textToNumber(number))) << text;
    }
    // A 64-bit linear congruential generator with a fixed seed, so every run checks the same
    // 200000 texts. Each text has up to ten digits, a point anywhere including either end, and
    // sometimes a minus sign, and is cut to the length the reader keeps.
    std::uint64_t seed = 12345;
    for (int i = 0; i < 200000; ++i) {
        seed = seed * 6364136223846793005ULL + 1442695040888963407ULL;
        const std::uint64_t digits = (seed >> 20) % 10000000000ULL;
        std::string text = std::to_string(digits);
        const std::size_t point = (seed >> 8) % (text.size() + 1);
        text.insert(point, ".");
        if (seed & 1) text.insert(0, "-");
        text.resize(std::min<std::size_t>(text.size(), kViewerNumberTextLength));
        ASSERT_EQ(viewerCoordinate(text), static_cast<double>(textToNumber(text))) << text;
    }
}

// lineIndex is the zero-based line where the reading must stop; message is the exact text it must
// give.
struct FailureCase {
    const char* name;
    Lines lines;
    std::size_t lineIndex;
    std::string message;
};

std::ostream& operator<<(std::ostream& out, const FailureCase& c) { return out << c.name; }

// The range cases fail on their second line. Each coordinate alone fits in a double, but max minus
// min does not: 1e308 - (-1e308) = 2e308 is beyond the largest double, about 1.8e308.
const FailureCase kFailureCases[] = {
    {"X at the end of a line", {"G0 X1 Y1", "G1 X"}, 1, "'' is not a valid floating point value"},
    {"Y before X", {"Y5 X3"}, 0, "'' is not a valid floating point value"},
    {"word where the number belongs", {"G0 X2", "G1 XF100"}, 1, "'F100' is not a valid floating point value"},
    {"Y text of a word", {"G1 X2 Yabc"}, 0, "'abc' is not a valid floating point value"},
    // A decimal comma or a second point makes no number followed by words: never read as 12.
    {"decimal comma", {"G1 X12,5 Y3"}, 0, "'12,5 ' is not a valid floating point value"},
    {"two points", {"G1 X1.2.3"}, 0, "'1.2.3' is not a valid floating point value"},
    {"nan", {"Xnan"}, 0, "'nan' is not a valid floating point value"},
    {"NUL byte in the number",
     {std::string("G1 X") + '\0' + "5 Y1"},
     0,
     std::string("'") + '\0' + "5 ' is not a valid floating point value"},
    {"binary bytes", {"\x01\xffX\x80\x7fY"}, 0, "'\x80\x7f' is not a valid floating point value"},
    {"inf", {"G0 Yinf"}, 0, "'inf' is not a valid floating point value"},
    {"beyond a double", {"X1e400"}, 0, "'1e400' is beyond the range of a floating point value"},
    {"far beyond a double", {"G0 Y-9e99999"}, 0, "'-9e99999' is beyond the range of a floating point value"},
    {"X range overflows", {"X1e308", "X-1e308"}, 1, "The path is too wide to draw: X runs from -1E308 to 1E308"},
    {"Y range overflows",
     {"Y-1.7e308", "Y1.7e308"},
     1,
     "The path is too wide to draw: Y runs from -1.7E308 to 1.7E308"},
};

class ViewerReadingFails : public ::testing::TestWithParam<FailureCase> {};

TEST_P(ViewerReadingFails, AtTheLineWithItsMessage) {
    const FailureCase& c = GetParam();
    const ViewerReading reading = readViewerProgram(SourceList(c.lines));
    // ASSERT stops the test here, so failure-> below is never reached when there is no failure.
    ASSERT_TRUE(reading.failure) << "the reading must stop";
    EXPECT_EQ(reading.failure->lineIndex, c.lineIndex);
    EXPECT_EQ(reading.failure->message, c.message);
    EXPECT_TRUE(reading.path.empty()) << "nothing is drawn of a program that stops";
    // The lines label counts all the program's lines even when the reading stopped at an earlier
    // one.
    EXPECT_EQ(reading.linesLabel(), "Lines:" + std::to_string(c.lines.size())) << "shown before the reading";
}

INSTANTIATE_TEST_SUITE_P(Reading, ViewerReadingFails, ::testing::ValuesIn(kFailureCases),
                         [](const auto& info) { return testing::caseName(info.index, info.param.name); });

}  // namespace
}  // namespace tornel::core

// The Draw view's reading of a program: circles drawn round, the colours of cuts and travel,
// where the strip starts, the units and modes a program sets, the lengths and the run time, and
// the lines that stop a drawing.
#include "viewer/draw_path.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <ostream>
#include <string>
#include <vector>

#include "support/case_names.h"

namespace tornel::core {
namespace {

using Lines = std::vector<std::string>;
constexpr double kPi = std::numbers::pi;

// Reads a list of source lines. DrawPathOfText below checks that the plain text form reads the
// same way.
DrawPath read(const Lines& lines) { return readDrawPath(SourceList(lines)); }

// Vertices are stored relative to path.origin, so adding the origin back gives the absolute plane
// position.
PlanePoint at(const DrawPath& path, std::size_t k) {
    return {path.origin.x + path.vertices[k].x, path.origin.y + path.vertices[k].y};
}

// Compares all four channels one by one.
bool sameColour(VertexColour a, VertexColour b) {
    return a.red == b.red && a.green == b.green && a.blue == b.blue && a.alpha == b.alpha;
}

// Each cut is the plunge plus the circumference: Z2 to Z-2 is 4, and 2π·2 is 4π. In the inch case,
// J-0.1 from (0.25, 0.35) puts the centre at 0.25 in = 6.35 mm. G3 with no X or Y ends where it
// starts, a full turn, and the plunge is 0.1 to -0.08, 0.18 in.
struct CircleCase {
    const char* name;
    Lines program;
    PlanePoint centre;
    double radius;
    double cut;  // the circle and the plunge
};

std::ostream& operator<<(std::ostream& out, const CircleCase& c) { return out << c.name; }

// Each program cuts one circle starting at its top, after a plunge at a feed.
const CircleCase kCircleCases[] = {
    {"four quarters by radius as the DXF milling program writes",
     {"G0 Z2", "G0 X5 Y7", "G1 Z-2 F300", "G2 X7 Y5 R2 F1000", "G2 X5 Y3 R2", "G2 X3 Y5 R2", "G2 X5 Y7 R2", "G0 Z2"},
     {5, 5},
     2,
     4 + 4 * kPi},
    {"one full circle by centre",
     {"G0 Z2", "G0 X5 Y7", "G1 Z-2 F300", "G3 X5 Y7 I0 J-2 F1000", "G0 Z2"},
     {5, 5},
     2,
     4 + 4 * kPi},
    {"modal arcs with the centre only, lower case and comments",
     {"g0 z2", "g0 x5 y7 (to the top)", "g1 z-2 f300", "g2 x7 y5 i0 j-2 f1000 ; first quarter", "x5 y3 i-2 j0",
      "x3 y5 i0 j2", "x5 y7 i2 j0", "g0 z2"},
     {5, 5},
     2,
     4 + 4 * kPi},
    {"in inches",
     {"G20", "G0 Z0.1", "G0 X0.25 Y0.35", "G1 Z-0.08 F12", "G3 I0 J-0.1 F40", "G0 Z0.1"},
     {6.35, 6.35},
     2.54,
     0.18 * 25.4 + 2 * kPi * 2.54},
    {"incremental",
     {"G0 Z2", "G90 G0 X5 Y7", "G91 G1 Z-4 F300", "G2 X2 Y-2 R2 F1000", "X-2 Y-2 R2", "X-2 Y2 R2", "X2 Y2 R2", "G0 Z4"},
     {5, 5},
     2,
     4 + 4 * kPi},
};

class CircleDrawnRound : public ::testing::TestWithParam<CircleCase> {};

// Every vertex on the circle, and every chord's middle too: the old straight joins of the arc
// ends made a diamond whose sides' middles lie 0.59 mm inside a circle of radius 2.
TEST_P(CircleDrawnRound, AllPointsAndChordsOnTheCircle) {
    const CircleCase& c = GetParam();
    const DrawPath path = read(c.program);
    ASSERT_FALSE(path.failure);
    // Joining only the arc ends would give five vertices. Twenty or more shows each arc was cut
    // into chords.
    ASSERT_GE(path.vertices.size(), 20u) << "the arcs are interpolated, not joined at their ends";
    for (std::size_t k = 1; k < path.vertices.size(); ++k) {
        const PlanePoint point = at(path, k), previous = at(path, k - 1);
        const PlanePoint middle{(point.x + previous.x) / 2, (point.y + previous.y) / 2};
        EXPECT_NEAR(std::hypot(point.x - c.centre.x, point.y - c.centre.y), c.radius, 1e-5) << "vertex " << k;
        EXPECT_NEAR(std::hypot(middle.x - c.centre.x, middle.y - c.centre.y), c.radius, arcTolerance(c.radius) * 1.001)
            << "chord ending at " << k;
        // From k = 1 on, every vertex comes from G2 or G3, because the plunge moves only Z and
        // adds no vertex.
        EXPECT_TRUE(sameColour(path.vertices[k].colour, kDrawCutting)) << "vertex " << k;
    }
    EXPECT_NEAR(path.bounds.minX, c.centre.x - c.radius, 1e-5);
    EXPECT_NEAR(path.bounds.maxX, c.centre.x + c.radius, 1e-5);
    EXPECT_NEAR(path.bounds.minY, c.centre.y - c.radius, 1e-5);
    EXPECT_NEAR(path.bounds.maxY, c.centre.y + c.radius, 1e-5);
    // Chords would fall short of the arc by about 3e-5 of its length. A one-in-a-million match
    // therefore shows the cut length measures the arc itself.
    EXPECT_NEAR(path.totals.cutLength, c.cut, 1e-6 * c.cut);
}

INSTANTIATE_TEST_SUITE_P(Circles, CircleDrawnRound, ::testing::ValuesIn(kCircleCases),
                         [](const auto& info) { return testing::caseName(info.index, info.param.name); });

TEST(DrawPathStrip, StartsWhereXAndYAreKnownAndColoursByMotion) {
    // G0 X10 leaves Y unknown, so it adds no vertex. G0 Y20 makes (10, 20) the origin and vertex
    // 0. G1 X30 becomes vertex 1, and X40 Y25, with G0 still in force, becomes vertex 2.
    const DrawPath path = read({"%", "G0 Z2", "G0 X10", "G0 Y20", "G1 Z-1 F100", "G1 X30", "G0 Z2", "X40 Y25", "M30"});
    ASSERT_EQ(path.vertices.size(), 3u) << "a Z move in place adds no vertex; nothing leads to the first point";
    EXPECT_EQ(path.origin.x, 10.0);
    EXPECT_EQ(path.origin.y, 20.0);
    EXPECT_EQ(at(path, 1).x, 30.0);
    EXPECT_TRUE(sameColour(path.vertices[1].colour, kDrawCutting)) << "G1 cuts";
    EXPECT_TRUE(sameColour(path.vertices[2].colour, kDrawTravel)) << "G0 stays modal on the X Y line";
    EXPECT_EQ(path.bounds.minX, 10.0);
    EXPECT_EQ(path.bounds.maxX, 40.0);
    EXPECT_EQ(path.bounds.maxY, 25.0);
    // Every line is counted, the % and M30 included.
    EXPECT_EQ(path.lineCount, 9u);
}

TEST(DrawPathStrip, AProgramWithoutMovesHasNoVertexAndZeroBounds) {
    // M3, G4 and M30 move nothing, so the bounds stay at zero and no time builds up.
    const DrawPath path = read({"%", "M3 S1000", "G4 P1", "M30"});
    EXPECT_FALSE(path.failure);
    EXPECT_TRUE(path.vertices.empty());
    EXPECT_EQ(path.bounds.maxX, 0.0);
    EXPECT_EQ(path.totals.runMinutes(1000), 0.0);
}

struct TotalsCase {
    const char* name;
    Lines program;
    double cut;
    double travel;
    // Expected minutes with rapids at 1000 mm/min: each feed length divided by its F, plus the
    // travel divided by 1000.
    double minutesAtRapid1000;
};

std::ostream& operator<<(std::ostream& out, const TotalsCase& c) { return out << c.name; }

// Square: the first two rapids start from nowhere. Z5 to Z2 is 3 of travel, the plunge 3 and the
// sides 40 are cut, and the lift 3 and the final rapid 10 are travel, 16 in all. Helix: a quarter
// turn of R 10 is 5π long and drops 1, so its length is hypot(5π, 1). Its only travel is the final
// lift from Z-1 to Z1.
const TotalsCase kTotalsCases[] = {
    // A 10 x 10 square at F100 after a plunge of 3 at F50; travel: 5 up, 10 to the start, 5 up.
    {"square",
     {"G0 Z5", "G0 X0 Y0", "G0 Z2", "G1 Z-1 F50", "G1 X10 F100", "Y10", "X0", "Y0", "G0 Z2", "G0 X10 Y0"},
     43,
     3 + 3 + 10,
     3.0 / 50 + 40.0 / 100 + 16.0 / 1000},
    // A full circle of radius 10 at F200 (62.83 mm), a helix down 1 mm over a quarter of radius
    // 10 at F100.
    {"circle and helix",
     {"G0 Z1", "G0 X10 Y0", "G1 Z0 F100", "G2 X0 Y-10 Z-1 I-10 J0", "G2 X0 Y-10 I0 J10 F200", "G0 Z1"},
     1 + std::hypot(5 * kPi, 1.0) + 20 * kPi,
     2,
     1.0 / 100 + std::hypot(5 * kPi, 1.0) / 100 + 20 * kPi / 200 + 2.0 / 1000},
    {"inches and their feed", {"G20", "G0 X0 Y0 Z0", "G1 X1 F10", "G0 X0"}, 25.4, 25.4, 0.1 + 25.4 / 1000},
    {"feed moves before any feed at the rapid rate", {"G0 X0 Y0 Z0", "G1 X100", "G1 X0 F50"}, 200, 0, 0.1 + 2},
    {"incremental moves", {"G0 X0 Y0 Z0", "G91 G1 X3 Y4 F5", "X3 Y4", "G90 G0 X0 Y0"}, 10, 10, 2 + 0.01},
    {"first move from nowhere counts nothing", {"G0 X100 Y100", "G1 Z-1 F10"}, 0, 0, 0},
};

// Inches: G1 X1 F10 is 25.4 mm at 10 in/min, 0.1 min. G1 X100 before any F is timed at the rapid
// rate, 0.1 min, and then 100 at F50 takes 2. The incremental case makes two 3-4-5 steps at F5 for
// 2 min, then G0 X0 Y0 goes back 10 from (6, 8).
class RunTotalsOfPrograms : public ::testing::TestWithParam<TotalsCase> {};

// Within 1 %, as a run time estimate is asked to be; the lengths far closer.
TEST_P(RunTotalsOfPrograms, LengthsAndTime) {
    const TotalsCase& c = GetParam();
    const DrawPath path = read(c.program);
    ASSERT_FALSE(path.failure);
    // Cut allows 1e-3 plus a relative 1e-4. Travel allows only 1e-9, since every travel move here
    // is straight.
    EXPECT_NEAR(path.totals.cutLength, c.cut, 1e-3 + c.cut * 1e-4);
    EXPECT_NEAR(path.totals.travelLength, c.travel, 1e-9);
    EXPECT_NEAR(path.totals.runMinutes(1000), c.minutesAtRapid1000, c.minutesAtRapid1000 * 0.01);
}

INSTANTIATE_TEST_SUITE_P(Totals, RunTotalsOfPrograms, ::testing::ValuesIn(kTotalsCases),
                         [](const auto& info) { return testing::caseName(info.index, info.param.name); });

TEST(RunSummary, LengthsToATenthAndTimeToTheSecond) {
    RunTotals totals;
    totals.cutLength = 1234.56;
    totals.travelLength = 78.04;
    totals.feedMinutes = 61.5;
    totals.lengthWithoutFeed = 0;
    // 61.5 minutes of feed moves and 78.04 mm at 500 mm/min (9.4 s).
    EXPECT_EQ(millimetreText(totals.cutLength), "1234.6");
    // 78.04 rounded to a tenth is 78.0, written without the trailing .0.
    EXPECT_EQ(millimetreText(totals.travelLength), "78");
    // 61.5 + 78.04/500 = 61.656 minutes, about 3699.4 s, shown as 1:01:39.
    EXPECT_EQ(clockText(totals.runMinutes(500)), "1:01:39");
    // A default RunTotals has zero lengths and zero time.
    const RunTotals none;
    EXPECT_EQ(millimetreText(none.cutLength), "0");
    EXPECT_EQ(millimetreText(none.travelLength), "0");
    EXPECT_EQ(clockText(none.runMinutes(1000)), "0:00:00");
}

struct FailureCase {
    const char* name;
    Lines program;
    std::size_t line;
    const char* message;
};

std::ostream& operator<<(std::ostream& out, const FailureCase& c) { return out << c.name; }

// A word needs digits after its letter, so a sign, a point or # on its own fails. A lower case f
// is reported as F.
const FailureCase kFailureCases[] = {
    {"word without number", {"G0 X1 Y1", "G1 X"}, 1, "Line 2: the X word has no number"},
    {"sign alone", {"G1 X-"}, 0, "Line 1: the X word has no number"},
    {"point alone", {"G0 X1 Y1", "G1 Y. F100"}, 1, "Line 2: the Y word has no number"},
    {"parameter", {"G0 X#1"}, 0, "Line 1: the X word has no number"},
    {"lower case letter named in capitals", {"", "", "g1 f"}, 2, "Line 3: the F word has no number"},
    {"number beyond any machine",
     {"G0 X1 Y1", "G1 X1000000000"},
     1,
     "Line 2: the X word's number is too large to draw"},
    {"many digits", {"G0 Y" + std::string(400, '9')}, 0, "Line 1: the Y word's number is too large to draw"},
};

class DrawPathFails : public ::testing::TestWithParam<FailureCase> {};

TEST_P(DrawPathFails, NamesTheLineAndDrawsNothing) {
    const FailureCase& c = GetParam();
    const DrawPath path = read(c.program);
    ASSERT_TRUE(path.failure);
    EXPECT_EQ(path.failure->lineIndex, c.line);
    EXPECT_EQ(path.failure->message, c.message);
    EXPECT_TRUE(path.vertices.empty()) << "nothing is drawn of a program that cannot be read whole";
    // The count covers the whole program even though reading stopped at the failure.
    EXPECT_EQ(path.lineCount, c.program.size());
}

INSTANTIATE_TEST_SUITE_P(Failures, DrawPathFails, ::testing::ValuesIn(kFailureCases),
                         [](const auto& info) { return testing::caseName(info.index, info.param.name); });

TEST(DrawPathWords, CommentsAndOtherBytesMoveNothing) {
    const DrawPath path =
        read({"G0 X1 Y1 (X99 Y99", "G0 X2 Y2 ; X50", "/G0 X3 Y3 *71", "(\xC3\xE0\xE1\xE0\xF0\xE8\xF2)"});
    // The streamed message is only evaluated when the assertion fails, which is exactly when
    // failure holds a value.
    ASSERT_FALSE(path.failure) << path.failure->message;
    // Three vertices, (1, 1), (2, 2) and (3, 3). A maxX of 3 shows that X99 and X50 were ignored.
    ASSERT_EQ(path.vertices.size(), 3u);
    EXPECT_EQ(path.bounds.maxX, 3.0);
}

// The program text as the window hands it over, read in one pass: its lines split as a source
// list splits them, whatever ends them, so the count, the failing line and the path are the same.
struct TextCase {
    const char* name;
    std::string text;
};

std::ostream& operator<<(std::ostream& out, const TextCase& c) { return out << c.name; }

// The block case has a line of more than sixteen bytes. The failure case reaches G1 X after CR CR,
// LF and CR LF breaks.
const TextCase kTextCases[] = {
    {"CR LF", "%\r\nG0 X1 Y2\r\nG1 X5 Y2 F100\r\nG2 X7 Y4 R2\r\nM30\r\n"},
    {"LF alone", "%\nG0 X1 Y2\nG1 X5 Y2 F100\nG2 X7 Y4 R2\nM30\n"},
    {"CR alone", "%\rG0 X1 Y2\rG1 X5 Y2 F100\rG2 X7 Y4 R2\rM30\r"},
    {"mixed, with empty lines and no final break", "G0 X1 Y2\r\n\r\n\nG1 X5 Y2 F100\r\r\nG2 X7 Y4 R2\n\rX9"},
    {"a line longer than a block of the split", "G0 X1 Y2 (a comment of more than sixteen bytes)\r\nG1 X3 Y4"},
    {"a failure after line ends of every kind", "G0 X1 Y2\r\rG1 X5\n\r\nG1 X\r\nG1 Y7\n"},
    {"empty", ""},
    {"one line break", "\r\n"},
};

class DrawPathOfText : public ::testing::TestWithParam<TextCase> {};

TEST_P(DrawPathOfText, IsTheReadingOfItsSourceList) {
    const std::string& text = GetParam().text;
    // fromBytes splits the bytes into a source list, while the string_view overload reads the text
    // directly. Every compared field must match exactly.
    const DrawPath fromList = readDrawPath(SourceList::fromBytes(text));
    const DrawPath fromText = readDrawPath(std::string_view(text));
    EXPECT_EQ(fromText.lineCount, fromList.lineCount);
    ASSERT_EQ(fromText.failure.has_value(), fromList.failure.has_value());
    if (fromList.failure) {
        EXPECT_EQ(fromText.failure->lineIndex, fromList.failure->lineIndex);
        EXPECT_EQ(fromText.failure->message, fromList.failure->message);
    }
    ASSERT_EQ(fromText.vertices.size(), fromList.vertices.size());
    for (std::size_t k = 0; k < fromList.vertices.size(); ++k) {
        EXPECT_EQ(fromText.vertices[k].x, fromList.vertices[k].x) << "vertex " << k;
        EXPECT_EQ(fromText.vertices[k].y, fromList.vertices[k].y) << "vertex " << k;
        EXPECT_TRUE(sameColour(fromText.vertices[k].colour, fromList.vertices[k].colour)) << "vertex " << k;
    }
    EXPECT_EQ(fromText.totals.cutLength, fromList.totals.cutLength);
    EXPECT_EQ(fromText.bounds.maxX, fromList.bounds.maxX);
}

INSTANTIATE_TEST_SUITE_P(LineEnds, DrawPathOfText, ::testing::ValuesIn(kTextCases),
                         [](const auto& info) { return testing::caseName(info.index, info.param.name); });

TEST(DrawPathOfText, CountsTheLinesAfterAFailure) {
    // G1 Q fails at index 1, yet all four lines are counted. The final CR LF adds no fifth line.
    const DrawPath path = readDrawPath(std::string_view("G0 X1 Y1\r\nG1 Q\r\nG1 X2\r\nG1 X3\r\n"));
    ASSERT_TRUE(path.failure);
    EXPECT_EQ(path.failure->lineIndex, 1u);
    EXPECT_EQ(path.lineCount, 4u) << "the label names the whole program";
}

}  // namespace
}  // namespace tornel::core

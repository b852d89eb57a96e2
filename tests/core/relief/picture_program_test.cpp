// The Engraving, Lines and Spiral programs of a picture: their worked examples, the depth of a
// pixel, compression, and how a run fails.
#include "relief/picture_program.h"

#include <gtest/gtest.h>

#include "core/relief/test_pictures.h"
#include "gcode/command_error.h"
#include "support/case_names.h"
#include "support/program_lines.h"

namespace tornel::core {
namespace {

using Lines = std::vector<std::string>;
using testing::onePicture;
using testing::RulePicture;

const Lines kHeader{"%", "G90", "M3 S18000", "G1 F800"};
const Lines kClosing{"M5", "M30"};

PictureFields fieldsFor(PictureMode mode, std::string depth, std::string step = "0.1") {
    PictureFields f;
    f.mode = mode;
    f.depth = std::move(depth);
    f.stepX = step;
    f.stepY = step;
    return f;
}

Lines program(const PixelSource& picture, const PictureFields& fields) {
    return testing::runProgram([&](ProgramText& p, Job& job) { makePictureProgram(picture, fields, p, job); });
}

// The lines between the header and the closing lines; fails when either is missing.
Lines body(const Lines& lines) {
    EXPECT_GE(lines.size(), 6u);
    if (lines.size() < 6) return {};
    EXPECT_EQ(kHeader, Lines(lines.begin(), lines.begin() + 4));
    EXPECT_EQ(kClosing, Lines(lines.end() - 2, lines.end()));
    return Lines(lines.begin() + 4, lines.end() - 2);
}

TEST(PictureLines, BlackTwoByTwoIsTheWorkedExample) {
    EXPECT_EQ((Lines{"X0 Z0", "X0.1 Z0", "X0.2 Z-3.5", "G1 Y-0.1", "X0.3 Z-3.5", "X0.2 Z0", "X0.1 Z0", "G1 Y-0.2"}),
              body(program(onePicture(2, 2, 0), fieldsFor(PictureMode::Lines, "-3.5"))))
        << "the backward pass starts one step beyond the outside column and places column c at (c + 1) steps";
}

struct DepthCase {
    int value;
    const char* depth;
    const char* z;
};

void PrintTo(const DepthCase& c, std::ostream* out) { *out << c.value << " under " << c.depth; }

class ReliefDepths : public ::testing::TestWithParam<DepthCase> {};

TEST_P(ReliefDepths, FollowThePixelValueLinearly) {
    const DepthCase& d = GetParam();
    const Lines lines = body(program(onePicture(1, 1, d.value), fieldsFor(PictureMode::Lines, d.depth)));
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(std::string("X0 Z") + d.z, lines.front());
}

INSTANTIATE_TEST_SUITE_P(Values, ReliefDepths,
                         ::testing::Values(DepthCase{0, "-3.5", "0"},  // a negative zero is written "0"
                                           DepthCase{128, "-3.5", "-1.757"}, DepthCase{255, "-3.5", "-3.5"},
                                           DepthCase{1, "-3.5", "-0.014"},
                                           // -1 / 100 * 51 / 2.55 lies a hair from -0.2 in extended
                                           // precision; it must round there, not to -0.201.
                                           DepthCase{51, "-1", "-0.2"}, DepthCase{255, "2", "2"}),
                         [](const auto& info) {
                             return testing::caseName(info.index,
                                                      std::to_string(info.param.value) + " " + info.param.depth);
                         });

TEST(PictureLines, CompressionOnOneColourWritesOnlyTheFirstPointAndTheRowLines) {
    PictureFields f = fieldsFor(PictureMode::Lines, "-3.5");
    f.compression = true;
    // The white outside column differs from black, so a point stands where each pass meets it.
    EXPECT_EQ((Lines{"X0 Z0", "X0.3 Z-3.5", "G1 Y-0.1", "X0.3 Z0", "G1 Y-0.2"}), body(program(onePicture(3, 2, 0), f)))
        << "a point is left out when its value repeats, also across a row change";
    EXPECT_EQ((Lines{"X0 Z-3.5", "G1 Y-0.1", "G1 Y-0.2"}), body(program(onePicture(3, 2, 255), f)))
        << "a white picture equals its white outside column: after the first point only the row lines";
}

TEST(PictureLines, TheCompressionBoxIsReadAtEveryPoint) {
    PictureFields f = fieldsFor(PictureMode::Lines, "-3.5");
    int reads = 0;
    f.currentCompression = [&reads] { return ++reads > 2; };  // ticked from the third point on
    EXPECT_EQ((Lines{"X0 Z0", "X0.1 Z0", "X0.3 Z-3.5", "G1 Y-0.1", "X0.3 Z0", "G1 Y-0.2"}),
              body(program(onePicture(3, 2, 0), f)));
}

TEST(PictureLines, AnOddHeightReadsTheOutsideRowInTheLastBackwardPass) {
    const Lines lines = body(program(onePicture(1, 1, 0), fieldsFor(PictureMode::Lines, "-2", "1")));
    EXPECT_EQ((Lines{"X0 Z0", "X1 Z-2", "G1 Y-1", "X2 Z-2", "X1 Z-2", "G1 Y-2"}), lines);
}

TEST(PictureSpiral, FourByThreeVisitsThe24PointsInRings) {
    // Depth -255 makes each point's Z tell which pixel was read: z = -(value), value = 10 c + r.
    const RulePicture picture(4, 3, [](int c, int r) { return 10 * c + r; });
    auto z = [&](int c, int r) { return NumberText(reliefDepth(-255.0L, picture.pixelValue(c, r))).str(); };
    auto x = [&](int at, int c, int r) { return "X" + std::to_string(at) + " Z" + z(c, r); };
    auto y = [&](int at, int c, int r) { return "Y-" + std::to_string(at) + " Z" + z(c, r); };
    const Lines expected{x(0, 0, 0), x(1, 1, 0), x(2, 2, 0), x(3, 3, 0), x(4, 4, 0), y(0, 5, 0),
                         y(1, 5, 1), y(2, 5, 2), y(3, 5, 3), x(5, 5, 4), x(4, 4, 4), x(3, 3, 4),
                         x(2, 2, 4), y(4, 1, 4), y(3, 1, 3), y(2, 1, 2), x(1, 1, 1), x(2, 2, 1),
                         x(3, 3, 1), y(1, 4, 1), y(2, 4, 2), x(4, 4, 3), x(3, 3, 3), y(3, 2, 3)};
    EXPECT_EQ(expected, body(program(picture, fieldsFor(PictureMode::Spiral, "-255", "1"))));
}

TEST(PictureSpiral, OneByOneIsOneRingOfSixPoints) {
    EXPECT_EQ((Lines{"X0 Z0", "X1 Z-3.5", "Y-0 Z-3.5", "Y-1 Z-3.5", "X2 Z-3.5", "Y-2 Z-3.5"}),
              body(program(onePicture(1, 1, 0), fieldsFor(PictureMode::Spiral, "-3.5", "1"))));
}

TEST(PictureProgram, NoPictureGivesTheFrameOnly) {
    for (PictureMode mode : {PictureMode::Lines, PictureMode::Spiral}) {
        Lines expected = kHeader;
        expected.insert(expected.end(), kClosing.begin(), kClosing.end());
        EXPECT_EQ(expected, program(RedPlane(), fieldsFor(mode, "-3.5")));
    }
}

TEST(PictureEngraving, ARowEndingInBlackIsCutUpToTheRightEdge) {
    // One row: white, black, black. Row 1 (outside) is all white.
    const RulePicture picture(3, 1, [](int c, int) { return c == 0 ? 255 : 0; });
    PictureFields f = fieldsFor(PictureMode::Engraving, "-0.35");
    EXPECT_EQ((Lines{// forward pass of row 0
                     "G1 Z-0.35", "G1 X0", "G0 Z5", "G0 X0.1", "G1 Z-0.35", "G1 X0.3", "G0 Z5", "G0 X0.4 Y-0.1",
                     // backward pass of row 0, starting one step beyond the outside column
                     "G0 Z5", "G0 X0.3", "G1 Z-0.35", "G1 X0.1", "G0 Z5", "G0 X0 Y-0.2",
                     // row 1, outside and all white like the pixel before it: only the row ends
                     "G0 Z5", "G0 X0.4 Y-0.3", "G0 Z5", "G0 X0 Y-0.4"}),
              body(program(picture, f)));
}

TEST(PictureEngraving, AGreyFirstPixelTravelsRatherThanWritingABareG) {
    const RulePicture picture(2, 1, [](int c, int) { return c == 0 ? 100 : 0; });
    const Lines lines = body(program(picture, fieldsFor(PictureMode::Engraving, "-0.35")));
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ("G0 X0", lines.front()) << "no black or white pixel read yet: a travel move, never \"G X0\"";
}

TEST(PictureEngraving, RunningTwiceGivesTheSameProgram) {
    const RulePicture picture(4, 3, [](int c, int r) { return (c + r) % 3 == 0 ? 0 : 255; });
    const PictureFields f = fieldsFor(PictureMode::Engraving, "-0.35");
    ProgramText text;
    testing::ScriptedJob job;
    makePictureProgram(picture, f, text, job);
    const std::string first = text.text();
    makePictureProgram(picture, f, text, job);
    EXPECT_EQ(first, text.text()) << "each run starts again at X0 and the first Y";
}

TEST(PictureProgram, ProgressCountsPixelsAndRowChangesUpToTheMaximum) {
    ProgramText text;
    testing::ScriptedJob job;
    makePictureProgram(onePicture(2, 2, 0), fieldsFor(PictureMode::Lines, "-3.5"), text, job);
    EXPECT_EQ(4, job.progressMax);
    // 0 at the start, then 3 + 1 + 3 + 1 steps (shown at most 4), then back to 0.
    EXPECT_EQ((std::vector<int>{0, 1, 2, 3, 4, 4, 4, 4, 4, 0}), job.progress);
    EXPECT_EQ(6, job.yields) << "messages run after every pixel, not after a row change";
}

struct FieldCase {
    const char* name;
    PictureFields fields;
    const char* message;
};

PictureFields withField(std::string PictureFields::*field, std::string text) {
    PictureFields f;
    f.*field = std::move(text);
    return f;
}

void PrintTo(const FieldCase& c, std::ostream* out) { *out << c.name; }

class PictureFieldFailures : public ::testing::TestWithParam<FieldCase> {};

TEST_P(PictureFieldFailures, StopBeforeTheProgramTextIsEmptied) {
    ProgramText text;
    text.addLine("kept");
    testing::ScriptedJob job;
    try {
        makePictureProgram(onePicture(2, 2, 0), GetParam().fields, text, job);
        FAIL() << "no error";
    } catch (const NumberConversionError& error) {
        EXPECT_EQ(GetParam().message, error.message());
    }
    EXPECT_EQ("kept\r\n", text.text());
}

PictureFields twoBad() {
    PictureFields f;
    f.stepY = "0,1";
    f.safeZ = "";
    return f;
}

INSTANTIATE_TEST_SUITE_P(
    Fields, PictureFieldFailures,
    ::testing::Values(
        FieldCase{"StepX", withField(&PictureFields::stepX, "0,1"), "'0,1' is not a valid floating point value"},
        FieldCase{"StepY", withField(&PictureFields::stepY, ""), "'' is not a valid floating point value"},
        FieldCase{"Depth", withField(&PictureFields::depth, "-3.5mm"), "'-3.5mm' is not a valid floating point value"},
        FieldCase{"SafeZ", withField(&PictureFields::safeZ, "five"), "'five' is not a valid floating point value"},
        FieldCase{"TheFirstInOrderIsReported", twoBad(), "'0,1' is not a valid floating point value"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PictureProgram, FeedAndSpeedAreCopiedAsTyped) {
    PictureFields f = fieldsFor(PictureMode::Lines, "-3.5");
    f.feed = "1e3";
    f.speed = " 12000";
    const Lines lines = program(RedPlane(), f);
    ASSERT_GE(lines.size(), 4u);
    EXPECT_EQ("M3 S 12000", lines[2]);
    EXPECT_EQ("G1 F1e3", lines[3]);
}

void PrintTo(PictureMode mode, std::ostream* out) { *out << (mode == PictureMode::Lines ? "Lines" : "Spiral"); }

class DepthTextGoesBad : public ::testing::TestWithParam<PictureMode> {};

TEST_P(DepthTextGoesBad, StopsAtThatPixelKeepingTheLinesSoFar) {
    PictureFields f = fieldsFor(GetParam(), "-3.5");
    int reads = 0;
    f.currentDepth = [&reads] { return ++reads <= 2 ? std::string("-3.5") : std::string("-3,5"); };
    Lines written;
    const std::string message = testing::runFailingProgram(
        [&](ProgramText& p, Job& job) { makePictureProgram(onePicture(2, 2, 0), f, p, job); }, written);
    EXPECT_EQ("'-3,5' is not a valid floating point value", message);
    ASSERT_EQ(6u, written.size()) << "the header and the two points read before the edit";
    EXPECT_NE("M30", written.back()) << "a failed run has no closing lines";
}

INSTANTIATE_TEST_SUITE_P(Paths, DepthTextGoesBad, ::testing::Values(PictureMode::Lines, PictureMode::Spiral),
                         [](const auto& info) {
                             return std::string(info.param == PictureMode::Lines ? "Lines" : "Spiral");
                         });

TEST(PictureLines, ADepthEditMidRunTakesEffectFromTheNextPixel) {
    PictureFields f = fieldsFor(PictureMode::Lines, "-3.5");
    int reads = 0;
    f.currentDepth = [&reads] { return ++reads <= 2 ? std::string("-3.5") : std::string("-1"); };
    EXPECT_EQ((Lines{"X0 Z0", "X0.1 Z0", "X0.2 Z-1", "G1 Y-0.1", "X0.3 Z-1", "X0.2 Z0", "X0.1 Z0", "G1 Y-0.2"}),
              body(program(onePicture(2, 2, 0), f)));
}

}  // namespace
}  // namespace tornel::core

// The Engraving, Lines and Spiral programs of a picture: how they start and end at the machine,
// their worked examples, the depth of a pixel, compression, pictures that are not two-level and
// the threshold, and the typed fields.
#include "relief/picture_program.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "base/command_error.h"
#include "core/relief/test_pictures.h"
#include "relief/bmp_picture.h"
#include "relief/picture_file.h"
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

Lines concat(std::initializer_list<Lines> parts) {
    Lines all;
    for (const Lines& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}

// The point lines of a Lines or Spiral program that ends in the work, after checking its frame:
// the header, the safe height and the move over the origin, the first point written as a feed
// move ("G1 X0 Z…", given back without its "G1 "), and the lift before "M5".
Lines points(const Lines& lines) {
    const Lines start = concat({kHeader, {"G0 Z5", "G0 X0 Y0"}});
    const Lines end{"G0 Z5", "M5", "M30"};
    EXPECT_GT(lines.size(), start.size() + end.size());
    if (lines.size() <= start.size() + end.size()) return {};
    EXPECT_EQ(start, Lines(lines.begin(), lines.begin() + 6));
    EXPECT_EQ(end, Lines(lines.end() - 3, lines.end()));
    Lines body(lines.begin() + 6, lines.end() - 3);
    EXPECT_EQ("G1 ", body.front().substr(0, 3)) << "the first point goes down as a feed move";
    body.front().erase(0, 3);
    return body;
}

// The lines of an Engraving program between its header and its closing lines, after checking
// that it starts at the safe height over the origin and ends lifted.
Lines engraving(const Lines& lines) {
    EXPECT_GE(lines.size(), 8u);
    if (lines.size() < 8) return {};
    EXPECT_EQ(concat({kHeader, {"G0 Z5", "G0 X0 Y0"}}), Lines(lines.begin(), lines.begin() + 6));
    EXPECT_EQ(kClosing, Lines(lines.end() - 2, lines.end()));
    return Lines(lines.begin() + 6, lines.end() - 2);
}

struct FrameCase {
    const char* name;
    RulePicture picture;
    PictureFields fields;
    Lines expected;
};

void PrintTo(const FrameCase& c, std::ostream* out) { *out << c.name; }

class PictureProgramFrame : public ::testing::TestWithParam<FrameCase> {};

TEST_P(PictureProgramFrame, SetsTheHeightBeforeMovingAndEndsLifted) {
    EXPECT_EQ(GetParam().expected, program(GetParam().picture, GetParam().fields));
}

INSTANTIATE_TEST_SUITE_P(
    Modes, PictureProgramFrame,
    ::testing::Values(
        // The worked example: a black picture of 2 x 2, both steps 0.1, depth -3.5.
        FrameCase{"LinesBlackTwoByTwo", onePicture(2, 2, 0), fieldsFor(PictureMode::Lines, "-3.5"),
                  concat({kHeader,
                          {"G0 Z5", "G0 X0 Y0", "G1 X0 Z0", "X0.1 Z0", "X0.2 Z-3.5", "G1 Y-0.1", "X0.3 Z-3.5",
                           "X0.2 Z0", "X0.1 Z0", "G1 Y-0.2", "G0 Z5"},
                          kClosing})},
        FrameCase{"SpiralOneByOne", onePicture(1, 1, 0), fieldsFor(PictureMode::Spiral, "-3.5", "1"),
                  concat({kHeader,
                          {"G0 Z5", "G0 X0 Y0", "G1 X0 Z0", "X1 Z-3.5", "Y-0 Z-3.5", "Y-1 Z-3.5", "X2 Z-3.5",
                           "Y-2 Z-3.5", "G0 Z5"},
                          kClosing})},
        // A relief above the surface ends where it is: there is nothing to lift out of.
        FrameCase{"LinesAboveTheSurface", onePicture(1, 1, 255), fieldsFor(PictureMode::Lines, "2", "1"),
                  concat({kHeader,
                          {"G0 Z5", "G0 X0 Y0", "G1 X0 Z2", "X1 Z2", "G1 Y-1", "X2 Z2", "X1 Z2", "G1 Y-2"},
                          kClosing})},
        // Engraving starts at the safe height over the origin, so its first moves (a plunge here)
        // are from a known height and place; its last row end has lifted it already.
        FrameCase{"EngravingWhite", onePicture(1, 1, 255), fieldsFor(PictureMode::Engraving, "-0.35"),
                  concat({kHeader,
                          {"G0 Z5", "G0 X0 Y0", "G1 Z-0.35", "G1 X0", "G0 Z5", "G0 X0.2 Y-0.1", "G0 Z5", "G0 X0 Y-0.2", "G0 Z5",
                           "G0 X0.2 Y-0.3", "G0 Z5", "G0 X0 Y-0.4"},
                          kClosing})},
        // No picture: no point, so neither a move to the start nor a lift.
        FrameCase{"LinesNoPicture", onePicture(0, 0, 0), fieldsFor(PictureMode::Lines, "-3.5"),
                  concat({kHeader, kClosing})},
        FrameCase{"SpiralNoPicture", onePicture(0, 0, 0), fieldsFor(PictureMode::Spiral, "-3.5"),
                  concat({kHeader, kClosing})}),
    [](const auto& info) { return std::string(info.param.name); });

struct DepthCase {
    int value;
    const char* depth;
    const char* z;
};

void PrintTo(const DepthCase& c, std::ostream* out) { *out << c.value << " under " << c.depth; }

class ReliefDepths : public ::testing::TestWithParam<DepthCase> {};

TEST_P(ReliefDepths, FollowThePixelValueLinearly) {
    const DepthCase& d = GetParam();
    const Lines lines = program(onePicture(1, 1, d.value), fieldsFor(PictureMode::Lines, d.depth));
    ASSERT_GT(lines.size(), 6u);
    EXPECT_EQ(std::string("G1 X0 Z") + d.z, lines[6]);
}

INSTANTIATE_TEST_SUITE_P(Values, ReliefDepths,
                         ::testing::Values(DepthCase{0, "-3.5", "0"},  // a negative zero is written "0"
                                           DepthCase{128, "-3.5", "-1.757"}, DepthCase{255, "-3.5", "-3.5"},
                                           DepthCase{1, "-3.5", "-0.014"},
                                           // -1 / 100 * 51 / 2.55 lies a hair from -0.2 in extended
                                           // precision; it must round there, not to -0.201.
                                           DepthCase{51, "-1", "-0.2"}, DepthCase{255, "2", "2"},
                                           // a decimal comma, as a Russian keyboard types it
                                           DepthCase{255, "-3,5", "-3.5"}),
                         [](const auto& info) {
                             return testing::caseName(info.index,
                                                      std::to_string(info.param.value) + " " + info.param.depth);
                         });

TEST(PictureLines, CompressionKeepsARunLevelThenSteps) {
    PictureFields f = fieldsFor(PictureMode::Lines, "-3.5");
    f.compression = true;
    // A black row: level at Z0 up to the last black point, then the step down to the white
    // outside column; never a ramp from X0 Z0 across the row.
    EXPECT_EQ((Lines{"X0 Z0", "X0.3 Z0", "X0.4 Z-3.5", "G1 Y-0.1", "X0.5 Z-3.5", "X0.4 Z0", "X0.1 Z0", "G1 Y-0.2"}),
              points(program(onePicture(4, 2, 0), f)))
        << "inside a run only the points between its first and last are left out";
}

TEST(PictureLines, CompressionOnOneColourWritesTheEndsOfEachPass) {
    PictureFields f = fieldsFor(PictureMode::Lines, "-3.5");
    f.compression = true;
    // White reads like its white outside column: one run through the whole picture, but each pass
    // still runs from end to end.
    EXPECT_EQ((Lines{"X0 Z-3.5", "X0.3 Z-3.5", "G1 Y-0.1", "X0.4 Z-3.5", "X0.1 Z-3.5", "G1 Y-0.2"}),
              points(program(onePicture(3, 2, 255), f)));
}

TEST(PictureLines, TheCompressionBoxIsReadAtEveryPoint) {
    PictureFields f = fieldsFor(PictureMode::Lines, "-3.5");
    int reads = 0;
    f.currentCompression = [&reads] { return ++reads > 2; };  // ticked from the third point on
    EXPECT_EQ((Lines{"X0 Z0", "X0.1 Z0", "X0.4 Z0", "X0.5 Z-3.5", "G1 Y-0.1", "X0.6 Z-3.5", "X0.5 Z0", "X0.1 Z0",
                     "G1 Y-0.2"}),
              points(program(onePicture(5, 2, 0), f)));
}

// Where the machine is after each line of the relief: X, Y and Z as the lines leave them.
struct Position {
    std::string x, y, z;
    bool operator==(const Position&) const = default;
};

std::vector<Position> reliefPath(const Lines& pointLines) {
    std::vector<Position> path;
    Position at{"0", "0", ""};
    for (const std::string& line : pointLines) {
        if (line.rfind("G1 Y-", 0) == 0) {
            at.y = line.substr(5);
        } else {
            const std::size_t z = line.find(" Z");
            at.x = line.substr(1, z - 1);
            at.z = line.substr(z + 2);
        }
        path.push_back(at);
    }
    return path;
}

double number(const std::string& text) { return std::stod(text); }

TEST(PictureLines, CompressionLeavesOutOnlyPointsOnTheLevelLineBetweenItsNeighbours) {
    // Runs of six columns at three depths, shifted every second row, and a grey speck.
    const RulePicture picture(25, 5, [](int c, int r) { return c == 9 && r == 2 ? 90 : ((c / 6 + r / 2) % 3) * 127; });
    PictureFields f = fieldsFor(PictureMode::Lines, "-3.5");
    const std::vector<Position> full = reliefPath(points(program(picture, f)));
    f.compression = true;
    const std::vector<Position> compressed = reliefPath(points(program(picture, f)));
    ASSERT_LT(compressed.size(), full.size() * 2 / 3) << "compression leaves points out";
    // Every written point is one of the full path's, in order; every point left out lies on the
    // straight level move between the written points around it.
    std::size_t k = 0;
    for (std::size_t i = 0; i < compressed.size(); ++i) {
        const std::size_t before = k;
        while (k < full.size() && !(full[k] == compressed[i])) ++k;
        ASSERT_LT(k, full.size()) << "point " << i << " is not on the uncompressed path";
        for (std::size_t skipped = before; skipped < k; ++skipped) {
            ASSERT_GT(i, 0u);
            const Position& a = compressed[i - 1];
            const Position& b = compressed[i];
            const Position& p = full[skipped];
            EXPECT_TRUE(a.z == b.z && p.z == a.z && a.y == b.y && p.y == a.y &&
                        number(p.x) >= std::min(number(a.x), number(b.x)) &&
                        number(p.x) <= std::max(number(a.x), number(b.x)))
                << "X" << p.x << " Y-" << p.y << " Z" << p.z << " left out between X" << a.x << " Z" << a.z << " and X"
                << b.x << " Z" << b.z;
        }
        ++k;
    }
    EXPECT_EQ(full.back(), compressed.back());
}

TEST(PictureLines, AnOddHeightReadsTheOutsideRowInTheLastBackwardPass) {
    EXPECT_EQ((Lines{"X0 Z0", "X1 Z-2", "G1 Y-1", "X2 Z-2", "X1 Z-2", "G1 Y-2"}),
              points(program(onePicture(1, 1, 0), fieldsFor(PictureMode::Lines, "-2", "1"))));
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
    EXPECT_EQ(expected, points(program(picture, fieldsFor(PictureMode::Spiral, "-255", "1"))));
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
              engraving(program(picture, f)));
}

TEST(PictureEngraving, AGreyFirstPixelTravelsRatherThanWritingABareG) {
    const RulePicture picture(2, 1, [](int c, int) { return c == 0 ? 100 : 0; });
    const Lines lines = engraving(program(picture, fieldsFor(PictureMode::Engraving, "-0.35")));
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

RedPlane photo() { return readBmpPicture(readPictureFile(std::string(TORNEL_TEST_DATA) + "/picture/photo.bmp")); }

TEST(PictureEngraving, APhotoWarnsWithTheCountOfItsGreyPixels) {
    const RedPlane picture = photo();
    const long long greys =
        std::count_if(picture.reds().begin(), picture.reds().end(), [](std::uint8_t v) { return v != 0 && v != 255; });
    ASSERT_GT(greys, 0) << "a photograph is mostly grey";
    std::vector<std::string> warnings;
    testing::runProgram(
        [&](ProgramText& p, Job& job) {
            makePictureProgram(picture, fieldsFor(PictureMode::Engraving, "-0.35"), p, job);
        },
        warnings);
    EXPECT_EQ(Lines{"Not two-level: " + std::to_string(greys) +
                    " pixels are neither black nor white; each continues the cut or travel before it (a "
                    "threshold turns the picture into black and white)"},
              warnings);
}

TEST(PictureEngraving, ATwoLevelPictureOrAReliefDoesNotWarn) {
    const RulePicture twoLevel(4, 3, [](int c, int r) { return (c + r) % 2 ? 0 : 255; });
    const RulePicture grey = onePicture(4, 3, 128);
    const std::pair<const PixelSource*, PictureMode> runs[] = {
        {&twoLevel, PictureMode::Engraving}, {&grey, PictureMode::Lines}, {&grey, PictureMode::Spiral}};
    for (const auto& [picture, mode] : runs) {
        std::vector<std::string> warnings;
        testing::runProgram(
            [&](ProgramText& p, Job& job) { makePictureProgram(*picture, fieldsFor(mode, "-0.35"), p, job); },
            warnings);
        EXPECT_TRUE(warnings.empty()) << warnings.front();
    }
}

TEST(PictureEngraving, AThresholdTurnsDarkerPixelsBlackAndTheRestWhite) {
    // 127 is darker than the threshold 128 and becomes black; 128 itself becomes white.
    const RulePicture greys(4, 2, [](int c, int r) { return (c + r) % 2 ? 127 : 128; });
    const RulePicture blackAndWhite(4, 2, [](int c, int r) { return (c + r) % 2 ? 0 : 255; });
    PictureFields f = fieldsFor(PictureMode::Engraving, "-0.35");
    const Lines expected = program(blackAndWhite, f);
    f.threshold = "128";
    std::vector<std::string> warnings;
    EXPECT_EQ(expected,
              testing::runProgram([&](ProgramText& p, Job& job) { makePictureProgram(greys, f, p, job); }, warnings));
    EXPECT_TRUE(warnings.empty()) << "a threshold leaves no grey pixel";
}

TEST(PictureEngraving, AThresholdEngravesAPhotoAtItsDepthOnly) {
    PictureFields f = fieldsFor(PictureMode::Engraving, "-0.35");
    f.threshold = " 100 ";
    const Lines lines = program(photo(), f);
    for (const std::string& line : lines) {
        if (line.find('Z') != std::string::npos) {
            EXPECT_TRUE(line == "G1 Z-0.35" || line == "G0 Z5") << line;
        }
    }
    EXPECT_GT(std::count(lines.begin(), lines.end(), "G1 Z-0.35"), 32) << "each row of the photo is cut";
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

PictureFields withField(std::string PictureFields::*field, std::string text, PictureMode mode = PictureMode::Lines) {
    PictureFields f;
    f.mode = mode;
    f.*field = std::move(text);
    return f;
}

void PrintTo(const FieldCase& c, std::ostream* out) { *out << c.name; }

class PictureFieldFailures : public ::testing::TestWithParam<FieldCase> {};

TEST_P(PictureFieldFailures, StopBeforeTheProgramTextIsEmptiedNamingTheField) {
    ProgramText text;
    text.addLine("kept");
    testing::ScriptedJob job;
    try {
        makePictureProgram(onePicture(2, 2, 0), GetParam().fields, text, job);
        FAIL() << "no error";
    } catch (const CommandError& error) {
        EXPECT_EQ(GetParam().message, error.message());
    }
    EXPECT_EQ("kept\r\n", text.text());
}

PictureFields twoBad() {
    PictureFields f;
    f.stepY = "0.1mm";
    f.safeZ = "";
    return f;
}

INSTANTIATE_TEST_SUITE_P(
    Fields, PictureFieldFailures,
    ::testing::Values(FieldCase{"StepX", withField(&PictureFields::stepX, "0.1.2"),
                                "Step on X Axis: '0.1.2' is not a valid floating point value"},
                      FieldCase{"StepY", withField(&PictureFields::stepY, ""),
                                "Step on Y Axis: '' is not a valid floating point value"},
                      FieldCase{"Depth", withField(&PictureFields::depth, "-3.5mm"),
                                "Max depth: '-3.5mm' is not a valid floating point value"},
                      FieldCase{"SafeZ", withField(&PictureFields::safeZ, "abc"),
                                "Safe Z: 'abc' is not a valid floating point value"},
                      // No exponent reaches a program: no controller reads one.
                      FieldCase{"SafeZExponent", withField(&PictureFields::safeZ, "1e-5"),
                                "Safe Z: '1e-5' is not a valid floating point value"},
                      FieldCase{"Feed", withField(&PictureFields::feed, "fast"),
                                "G1 Feedrate: 'fast' is not a valid floating point value"},
                      FieldCase{"Speed", withField(&PictureFields::speed, "18000 rpm"),
                                "Spindle speed: '18000 rpm' is not a valid floating point value"},
                      FieldCase{"ThresholdWord", withField(&PictureFields::threshold, "half", PictureMode::Engraving),
                                "Threshold: 'half' is not a whole number from 0 to 255"},
                      FieldCase{"ThresholdAbove255",
                                withField(&PictureFields::threshold, "256", PictureMode::Engraving),
                                "Threshold: '256' is not a whole number from 0 to 255"},
                      FieldCase{"ThresholdFraction",
                                withField(&PictureFields::threshold, "12.5", PictureMode::Engraving),
                                "Threshold: '12.5' is not a whole number from 0 to 255"},
                      FieldCase{"ThresholdNegative", withField(&PictureFields::threshold, "-1", PictureMode::Engraving),
                                "Threshold: '-1' is not a whole number from 0 to 255"},
                      FieldCase{"TheFirstInOrderIsReported", twoBad(),
                                "Step on Y Axis: '0.1mm' is not a valid floating point value"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PictureProgram, FeedAndSpeedAreCopiedAsTypedAndCommasBecomePoints) {
    PictureFields f = fieldsFor(PictureMode::Engraving, "-0,35", "0,1");
    f.feed = "0800";
    f.speed = " 12000";
    f.safeZ = "2,5";
    const Lines lines = program(onePicture(1, 1, 255), f);
    ASSERT_GE(lines.size(), 10u);
    EXPECT_EQ((Lines{"M3 S 12000", "G1 F0800", "G0 Z2.5", "G0 X0 Y0", "G1 Z-0.35", "G1 X0", "G0 Z2.5",
                     "G0 X0.2 Y-0.1"}),
              Lines(lines.begin() + 2, lines.begin() + 10));
}

TEST(PictureProgram, AThresholdIsReadInEngravingOnly) {
    PictureFields f = fieldsFor(PictureMode::Lines, "-3.5");
    f.threshold = "half";
    EXPECT_EQ(points(program(onePicture(2, 2, 0), fieldsFor(PictureMode::Lines, "-3.5"))),
              points(program(onePicture(2, 2, 0), f)))
        << "the 3D paths leave the field alone";
}

class DepthTextGoesBad : public ::testing::TestWithParam<PictureMode> {};

TEST_P(DepthTextGoesBad, StopsAtThatPixelKeepingTheLinesSoFar) {
    PictureFields f = fieldsFor(GetParam(), "-3.5");
    int reads = 0;
    f.currentDepth = [&reads] { return ++reads <= 2 ? std::string("-3.5") : std::string("-3.5."); };
    Lines written;
    const std::string message = testing::runFailingProgram(
        [&](ProgramText& p, Job& job) { makePictureProgram(onePicture(2, 2, 0), f, p, job); }, written);
    EXPECT_EQ("Max depth: '-3.5.' is not a valid floating point value", message);
    ASSERT_EQ(8u, written.size()) << "the header, the start and the two points read before the edit";
    EXPECT_NE("M30", written.back()) << "a failed run has no closing lines";
}

INSTANTIATE_TEST_SUITE_P(Paths, DepthTextGoesBad, ::testing::Values(PictureMode::Lines, PictureMode::Spiral),
                         [](const auto& info) {
                             return std::string(info.param == PictureMode::Lines ? "Lines" : "Spiral");
                         });

TEST(PictureLines, ADepthEditMidRunTakesEffectFromTheNextPixel) {
    PictureFields f = fieldsFor(PictureMode::Lines, "-3.5");
    int reads = 0;
    f.currentDepth = [&reads] { return ++reads <= 2 ? std::string("-3.5") : std::string("-1,5"); };
    EXPECT_EQ((Lines{"X0 Z0", "X0.1 Z0", "X0.2 Z-1.5", "G1 Y-0.1", "X0.3 Z-1.5", "X0.2 Z0", "X0.1 Z0", "G1 Y-0.2"}),
              points(program(onePicture(2, 2, 0), f)));
}

}  // namespace
}  // namespace tornel::core

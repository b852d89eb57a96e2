// Programs from real pictures read by LinuxCNC's interpreter: Lines (with and without
// compression), Spiral, Engraving, and a photograph. Beyond being accepted, the moves it reports
// are checked: each program first goes up to the safe height and ends lifted there, the relief
// starts with a feed move down over the origin and stays between the surface and the full
// depth, and the engraving cuts only at its depth and travels only at the safe height.
#include <gtest/gtest.h>

#include <sstream>

#include "relief/bmp_picture.h"
#include "relief/picture_file.h"
#include "relief/picture_program.h"
#include "rs274_runner.h"
#include "support/case_names.h"
#include "support/program_lines.h"

namespace tornel::core {
namespace {

struct Move {
    bool feed;
    double x, y, z;
};

// The STRAIGHT_FEED and STRAIGHT_TRAVERSE calls of the interpreter's output, in order.
std::vector<Move> movesOf(const std::string& calls) {
    std::vector<Move> moves;
    std::istringstream lines(calls);
    for (std::string line; std::getline(lines, line);) {
        for (const auto& [name, feed] : {std::pair{"STRAIGHT_FEED(", true}, std::pair{"STRAIGHT_TRAVERSE(", false}}) {
            const std::size_t at = line.find(name);
            if (at == std::string::npos) continue;
            Move m{feed, 0, 0, 0};
            std::istringstream args(line.substr(at + std::string(name).size()));
            char comma;
            args >> m.x >> comma >> m.y >> comma >> m.z;
            moves.push_back(m);
        }
    }
    return moves;
}

struct PictureCase {
    const char* name;
    const char* file;
    PictureMode mode;
    bool compression;
    const char* depth;
    const char* threshold = "";
};

void PrintTo(const PictureCase& c, std::ostream* out) { *out << c.name; }

class PictureRs274 : public ::testing::TestWithParam<PictureCase> {};

constexpr double kSafeZ = 5;

TEST_P(PictureRs274, IsReadWholeWithItsMovesWhereTheyBelong) {
    const PictureCase& c = GetParam();
    const RedPlane picture = readBmpPicture(readPictureFile(std::string(TORNEL_TEST_DATA) + "/picture/" + c.file));
    PictureFields fields;
    fields.mode = c.mode;
    fields.compression = c.compression;
    fields.depth = c.depth;
    fields.threshold = c.threshold;
    ProgramText program;
    testing::ScriptedJob job;
    makePictureProgram(picture, fields, program, job);
    const testing::Rs274Result result = testing::runRs274(program.text());
    if (!result.available) GTEST_SKIP() << "rs274 (LinuxCNC) is not installed";
    ASSERT_EQ(0, result.exitCode) << result.output.substr(result.output.size() > 2000 ? result.output.size() - 2000
                                                                                      : 0);

    // The moves that go somewhere: the header's "G1 F800" is a feed move of no length, and so is
    // the move over the origin when the machine starts there.
    std::vector<Move> moves;
    Move at{true, 0, 0, 0};  // the machine's start position
    for (const Move& m : movesOf(result.output)) {
        if (m.x != at.x || m.y != at.y || m.z != at.z) moves.push_back(m);
        at = m;
    }
    ASSERT_GT(moves.size(), 100u) << "a picture of hundreds of pixels makes hundreds of moves";

    // First motion: straight up to the safe height, before any move across the work.
    EXPECT_FALSE(moves.front().feed);
    EXPECT_EQ(0, moves.front().x);
    EXPECT_EQ(0, moves.front().y);
    EXPECT_EQ(kSafeZ, moves.front().z);
    // Last motion: the tool leaves the work lifted to the safe height.
    EXPECT_FALSE(moves.back().feed);
    EXPECT_EQ(kSafeZ, moves.back().z);

    const double depth = std::stod(c.depth);
    double deepest = 0;
    if (c.mode == PictureMode::Engraving) {
        for (const Move& m : moves) {
            deepest = std::min(deepest, m.z);
            EXPECT_GE(m.x, -1e-9);
            EXPECT_LE(m.y, 1e-9) << "rows go toward negative Y";
            if (m.feed) {
                EXPECT_TRUE(m.z == depth || m.z == kSafeZ) << "a cut runs at the depth: z " << m.z;
            } else if (m.z != kSafeZ) {
                ADD_FAILURE() << "a travel move below the safe height: z " << m.z;
            }
        }
    } else {
        // Between the first and the last motion: the feed move down over the origin, then the
        // relief, fed all the way.
        EXPECT_TRUE(moves[1].feed && moves[1].x == 0 && moves[1].y == 0 && moves[1].z <= 0)
            << "the first point is a feed move down from above the origin";
        for (std::size_t i = 1; i + 1 < moves.size(); ++i) {
            const Move& m = moves[i];
            deepest = std::min(deepest, m.z);
            EXPECT_GE(m.x, -1e-9);
            EXPECT_LE(m.y, 1e-9) << "rows go toward negative Y";
            EXPECT_TRUE(m.feed) << "the relief paths have no rapid moves";
            EXPECT_LE(m.z, 1e-9);
            EXPECT_GE(m.z, depth - 1e-9);
        }
    }
    EXPECT_NEAR(depth, deepest, 1e-9) << "white parts and the outside column reach the full depth";
}

INSTANTIATE_TEST_SUITE_P(
    Pictures, PictureRs274,
    ::testing::Values(PictureCase{"Lines", "relief.bmp", PictureMode::Lines, false, "-3.5"},
                      PictureCase{"LinesCompressed", "relief.bmp", PictureMode::Lines, true, "-3.5"},
                      PictureCase{"LinesCompressedPhoto", "photo.bmp", PictureMode::Lines, true, "-3.5"},
                      PictureCase{"Spiral", "relief.bmp", PictureMode::Spiral, false, "-2"},
                      PictureCase{"Engraving", "engrave.bmp", PictureMode::Engraving, false, "-0.35"},
                      PictureCase{"EngravingPhotoAtAThreshold", "photo.bmp", PictureMode::Engraving, false, "-0.35",
                                  "100"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tornel::core

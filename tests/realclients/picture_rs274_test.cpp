// Programs from real pictures read by LinuxCNC's interpreter: Lines (with and without
// compression), Spiral and Engraving. Beyond being accepted, the moves it reports are checked:
// the relief stays between the surface and the full depth, and the engraving cuts only at its
// depth and travels only at the safe height.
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
};

void PrintTo(const PictureCase& c, std::ostream* out) { *out << c.name; }

class PictureRs274 : public ::testing::TestWithParam<PictureCase> {};

TEST_P(PictureRs274, IsReadWholeWithItsMovesWhereTheyBelong) {
    const PictureCase& c = GetParam();
    const RedPlane picture = readBmpPicture(readPictureFile(std::string(TORNEL_TEST_DATA) + "/picture/" + c.file));
    PictureFields fields;
    fields.mode = c.mode;
    fields.compression = c.compression;
    fields.depth = c.depth;
    ProgramText program;
    testing::ScriptedJob job;
    makePictureProgram(picture, fields, program, job);
    const testing::Rs274Result result = testing::runRs274(program.text());
    if (!result.available) GTEST_SKIP() << "rs274 (LinuxCNC) is not installed";
    ASSERT_EQ(0, result.exitCode) << result.output.substr(result.output.size() > 2000 ? result.output.size() - 2000
                                                                                      : 0);

    const std::vector<Move> moves = movesOf(result.output);
    ASSERT_GT(moves.size(), 100u) << "a picture of hundreds of pixels makes hundreds of moves";
    const double depth = std::stod(c.depth);
    double deepest = 0;
    Move at{true, 0, 0, 0};  // the machine's start position
    for (const Move& m : moves) {
        // The header's "G1 F800" is a feed move of no length at the start position.
        const bool still = m.x == at.x && m.y == at.y && m.z == at.z;
        at = m;
        if (still) continue;
        deepest = std::min(deepest, m.z);
        EXPECT_GE(m.x, -1e-9);
        EXPECT_LE(m.y, 1e-9) << "rows go toward negative Y";
        if (c.mode == PictureMode::Engraving) {
            if (m.feed) EXPECT_TRUE(m.z == depth || m.z == 5.0) << "a cut runs at the depth: z " << m.z;
            if (!m.feed && m.z != 5.0) ADD_FAILURE() << "a travel move below the safe height: z " << m.z;
        } else {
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
                      PictureCase{"Spiral", "relief.bmp", PictureMode::Spiral, false, "-2"},
                      PictureCase{"Engraving", "engrave.bmp", PictureMode::Engraving, false, "-0.35"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tornel::core

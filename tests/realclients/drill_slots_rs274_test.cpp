// Slots milled with the drill bit, read by LinuxCNC's interpreter: the bit goes down at the
// slot's start, feeds to its end at the drilling depth and comes up.
#include <gtest/gtest.h>

#include <sstream>

#include "drill/excellon_drill.h"
#include "rs274_runner.h"
#include "support/program_lines.h"

namespace tornel::core {
namespace {

struct Feed {
    double x = 0, y = 0, z = 0;
};

// The feed moves below the work surface (the interpreter also reports the G1 that only sets the
// feed, where the tool stands).
std::vector<Feed> feedMoves(const std::string& calls) {
    std::vector<Feed> feeds;
    std::istringstream in(calls);
    for (std::string line; std::getline(in, line);) {
        const std::size_t at = line.find("STRAIGHT_FEED(");
        if (at == std::string::npos) continue;
        Feed feed;
        char comma = 0;
        std::istringstream numbers(line.substr(at + 14));
        numbers >> feed.x >> comma >> feed.y >> comma >> feed.z;
        if (feed.z < 0) feeds.push_back(feed);
    }
    return feeds;
}

TEST(MilledSlotsOnRs274, G85AndRoutPathAreMilledAtDepth) {
    DrillParameters parameters;
    parameters.format.mode = DrillFormatMode::File;
    parameters.slotHandling = SlotHandling::Mill;
    ProgramText program;
    testing::ScriptedJob job;
    makeDrillProgram(SourceList(std::vector<std::string>{"M48", "METRIC,TZ,000.000", "T1C0.8", "%", "T1",
                                                         "X2000Y2000G85X5000Y2000", "G00X10000Y10000", "M15",
                                                         "G01X15000Y10000", "X15000Y12000", "M16", "G05", "M30"}),
                     parameters, program, job);
    const testing::Rs274Result result = testing::runRs274(program.text());
    if (!result.available) GTEST_SKIP() << "rs274 (LinuxCNC) is not installed";
    ASSERT_EQ(0, result.exitCode) << result.output;
    const std::vector<Feed> feeds = feedMoves(result.output);
    // Each slot: the feed down at its start, then the feed moves along it at the depth.
    ASSERT_EQ(5u, feeds.size()) << result.output;
    const double expected[5][3] = {{2, 2, -2}, {5, 2, -2}, {10, 10, -2}, {15, 10, -2}, {15, 12, -2}};
    for (std::size_t k = 0; k < feeds.size(); ++k) {
        EXPECT_NEAR(expected[k][0], feeds[k].x, 1e-4) << "feed " << k;
        EXPECT_NEAR(expected[k][1], feeds[k].y, 1e-4) << "feed " << k;
        EXPECT_NEAR(expected[k][2], feeds[k].z, 1e-4) << "feed " << k;
    }
}

}  // namespace
}  // namespace tornel::core

// Drill files of the board programs read from the file and by gerbv: every hole of our drilling
// program lies where gerbv puts it. gerbv's drill export (`gerbv -x drill`) writes what gerbv
// read, which is read back here.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <sstream>

#include "drill/excellon_drill.h"
#include "support/program_lines.h"

namespace tornel::core {
namespace {

namespace fs = std::filesystem;

struct Point {
    double x = 0, y = 0;
};

const char kGerbv[] = "/usr/bin/gerbv";

std::string dialectPath(const std::string& name) { return std::string(TORNEL_TEST_DATA) + "/drill/dialects/" + name; }

std::string readBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The holes of gerbv's export, in millimetres. gerbv writes INCH,TZ with four decimals; the test
// checks that it still does before it reads the numbers so.
std::vector<Point> gerbvHoles(const std::string& drillPath) {
    char pattern[] = "/tmp/tornel-gerbv-XXXXXX";
    const fs::path folder = ::mkdtemp(pattern);
    const fs::path exported = folder / "export.drl";
    const std::string command = std::string(kGerbv) + " -x drill -o " + exported.string() + " " + drillPath + " > " +
                                (folder / "log.txt").string() + " 2>&1 < /dev/null";
    const int status = std::system(command.c_str());
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << command;
    const std::string text = readBytes(exported.string());
    fs::remove_all(folder);
    EXPECT_NE(std::string::npos, text.find("\nINCH,TZ\n")) << "gerbv's export format changed:\n" << text;
    std::vector<Point> holes;
    const std::regex hole(R"(^X(-?\d+)Y(-?\d+)$)");
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        std::smatch match;
        if (!std::regex_match(line, match, hole)) continue;
        holes.push_back({std::stoi(match[1]) / 10000.0 * 25.4, std::stoi(match[2]) / 10000.0 * 25.4});
    }
    return holes;
}

std::vector<Point> ourHoles(const std::string& drillPath) {
    DrillParameters parameters;
    parameters.format.mode = DrillFormatMode::File;
    const std::vector<std::string> program = testing::runProgram([&](ProgramText& text, Job& job) {
        makeDrillProgram(SourceList::fromBytes(readBytes(drillPath)), parameters, text, job);
    });
    std::vector<Point> holes;
    for (const std::string& line : program) {
        const std::size_t y = line.find(" Y");
        if (line.rfind("G0 X", 0) == 0 && y != std::string::npos)
            holes.push_back({std::stod(line.substr(4, y - 4)), std::stod(line.substr(y + 2))});
    }
    return holes;
}

class DialectOnGerbv : public ::testing::TestWithParam<const char*> {};

TEST_P(DialectOnGerbv, EveryHoleWhereGerbvPutsIt) {
    if (::access(kGerbv, X_OK) != 0) GTEST_SKIP() << "gerbv is not installed";
    const std::string path = dialectPath(std::string(GetParam()) + ".drl");
    const std::vector<Point> gerbv = gerbvHoles(path);
    const std::vector<Point> ours = ourHoles(path);
    ASSERT_FALSE(gerbv.empty());
    ASSERT_EQ(gerbv.size(), ours.size());
    for (std::size_t i = 0; i < ours.size(); ++i) {
        // gerbv's export rounds to 0.0001 inch.
        EXPECT_NEAR(gerbv[i].x, ours[i].x, 0.0013) << "hole " << i;
        EXPECT_NEAR(gerbv[i].y, ours[i].y, 0.0013) << "hole " << i;
    }
}

// altium_metric_lz is left out: gerbv reads its ";FILE_FORMAT=4:4" with METRIC,LZ as 3:3 and puts
// every hole ten times nearer the origin than the board has it (the core tests hold our reading
// of it to the board's holes).
INSTANTIATE_TEST_SUITE_P(BoardPrograms, DialectOnGerbv,
                         ::testing::Values("kicad_mm_decimal", "kicad_inch_decimal", "kicad_suppressed_zeros",
                                           "altium_inch_tz", "eagle_m72", "pcb_rnd_decimil", "fritzing", "easyeda",
                                           "diptrace", "orcad_no_header"),
                         [](const ::testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

}  // namespace
}  // namespace tornel::core

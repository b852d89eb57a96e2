// The holes a drilling program drills, against the list of holes a fixture script wrote for its
// drill file (tests/data/drill/**/NAME.holes: "tool x y" per line, in millimetres).
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "files/source_list.h"

namespace tornel::testing {

struct DrilledHole {
    std::string tool;
    double x = 0, y = 0;
};

// A drill fixture under tests/data/drill, e.g. "dialects/kicad_inch_decimal.drl".
inline core::SourceList drillFixture(const std::string& path) {
    std::ifstream in(std::string(TORNEL_TEST_DATA) + "/drill/" + path, std::ios::binary);
    EXPECT_TRUE(in) << path;
    return core::SourceList::fromBytes(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()));
}

inline std::vector<DrilledHole> fixtureHoles(const std::string& path) {
    std::ifstream in(std::string(TORNEL_TEST_DATA) + "/drill/" + path);
    std::vector<DrilledHole> holes;
    for (DrilledHole hole; in >> hole.tool >> hole.x >> hole.y;) holes.push_back(hole);
    return holes;
}

// Each "G0 X.. Y.." move, with the tool of the last "M6 T".
inline std::vector<DrilledHole> drilledHoles(const std::vector<std::string>& program) {
    std::vector<DrilledHole> holes;
    std::string tool = "0";
    for (const std::string& line : program) {
        if (line.rfind("M6 T", 0) == 0) tool = line.substr(4);
        const std::size_t y = line.find(" Y");
        if (line.rfind("G0 X", 0) != 0 || y == std::string::npos) continue;
        holes.push_back({tool, std::stod(line.substr(4, y - 4)), std::stod(line.substr(y + 2))});
    }
    return holes;
}

// Every hole of the list drilled in its order with its tool, and nothing else. The fixtures'
// holes lie on grids that every format writes exactly.
inline void expectHolesOfTheList(const std::string& listPath, const std::vector<std::string>& program) {
    const std::vector<DrilledHole> expected = fixtureHoles(listPath);
    const std::vector<DrilledHole> drilled = drilledHoles(program);
    ASSERT_FALSE(expected.empty()) << listPath << " is missing";
    ASSERT_EQ(expected.size(), drilled.size()) << "every hole and nothing else is drilled";
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(expected[i].tool, drilled[i].tool) << "hole " << i;
        EXPECT_NEAR(expected[i].x, drilled[i].x, 1e-9) << "hole " << i;
        EXPECT_NEAR(expected[i].y, drilled[i].y, 1e-9) << "hole " << i;
    }
}

}  // namespace tornel::testing

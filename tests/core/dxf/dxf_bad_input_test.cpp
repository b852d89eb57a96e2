// Drawings that are no drawings: a binary DXF ends in a program, never in a crash or a hang.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "dxf/dxf_milling_program.h"
#include "dxf_drawing_builder.h"
#include "support/program_lines.h"

namespace tornel::core {
namespace {

using namespace tornel::testing;

std::string fixtureBytes(const std::string& name) {
    std::ifstream in(std::string(TORNEL_TEST_DATA) + "/dxf/" + name, std::ios::binary);
    EXPECT_TRUE(in.good()) << name;
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST(DxfBadInput, BinaryDxfGivesTheFrameAlone) {
    const std::string bytes = fixtureBytes("shapes_r2000_binary.dxf");
    ASSERT_EQ(0u, bytes.rfind("AutoCAD Binary DXF\r\n", 0)) << "the fixture must be a binary DXF";
    ProgramText program;
    ScriptedJob job;
    makeDxfProgram(SourceList::fromBytes(bytes), {}, program, job);
    EXPECT_EQ((Lines{"%", "G90", "M3 S30000", "G1 F1000", "G0 Z2", "G0 X0 Y0", "M5", "M30"}), programLines(program))
        << "its texts end in NUL bytes, not line breaks, so no whole line is ever \"ENTITIES\"";
}

}  // namespace
}  // namespace tornel::core

// Comments as each machine takes them: Mach3's bytes as they stand, ASCII for GRBL and LinuxCNC,
// and GRBL's lines within its 80-character buffer; the machine names of prog.ini and --machine.
#include "machine/machine_dialect.h"

#include <gtest/gtest.h>

#include "base/cp1251.h"
#include "support/case_names.h"
#include "support/program_lines.h"

namespace tornel::core {
namespace {

struct CommentCase {
    const char* name;
    MachineKind machine;
    std::string text;  // in Windows-1251
    std::string line;  // the line written, in Windows-1251
};

void PrintTo(const CommentCase& c, std::ostream* out) { *out << c.name; }

class MachineComment : public ::testing::TestWithParam<CommentCase> {};

TEST_P(MachineComment, IsWrittenAsTheMachineReadsIt) {
    const CommentCase& c = GetParam();
    ProgramText program;
    MachineDialect(c.machine).writeComment(program, "( ", c.text, " )");
    EXPECT_EQ(c.line + "\r\n", program.text());
}

const std::string kCyrillic = utf8ToCp1251("Сверло");
const std::string kLong(100, 'x');

INSTANTIATE_TEST_SUITE_P(
    Machines, MachineComment,
    ::testing::Values(CommentCase{"Mach3KeepsItsCodePage", MachineKind::Mach3, kCyrillic, "( " + kCyrillic + " )"},
                      CommentCase{"Mach3KeepsALongComment", MachineKind::Mach3, kLong, "( " + kLong + " )"},
                      CommentCase{"GrblGetsAscii", MachineKind::Grbl, kCyrillic + " 1", "( ?????? 1 )"},
                      CommentCase{"GrblCutsToEightyCharacters", MachineKind::Grbl, kLong,
                                  "( " + std::string(76, 'x') + " )"},
                      CommentCase{"GrblKeepsAShortOne", MachineKind::Grbl, "Drill", "( Drill )"},
                      CommentCase{"LinuxCncGetsAscii", MachineKind::LinuxCnc, "a\tb" + kCyrillic, "( a?b?????? )"},
                      CommentCase{"LinuxCncKeepsALongComment", MachineKind::LinuxCnc, kLong, "( " + kLong + " )"}),
    [](const ::testing::TestParamInfo<CommentCase>& info) { return testing::caseName(info.index, info.param.name); });

// A GRBL pause names a tool of any length within the line buffer, its closing bracket kept.
TEST(MachineToolChangeLines, GrblPauseStaysWithinTheLineBuffer) {
    ProgramText program;
    const std::string number(90, '7');
    MachineDialect(MachineKind::Grbl).writeToolChange(program, {number, number, "0.8", std::nullopt});
    const std::vector<std::string> lines = testing::programLines(program);
    ASSERT_EQ(2u, lines.size());
    EXPECT_EQ("M5", lines[0]);
    EXPECT_EQ(MachineDialect::kGrblLineLength, lines[1].size()) << lines[1];
    EXPECT_EQ("M0 (Tool change: T777", lines[1].substr(0, 21));
    EXPECT_EQ(')', lines[1].back());
}

TEST(MachineNames, ComeBackInAnyCaseAndOnlyForTheThreeMachines) {
    for (MachineKind kind : {MachineKind::Mach3, MachineKind::Grbl, MachineKind::LinuxCnc})
        EXPECT_EQ(kind, machineNamed(machineName(kind)));
    EXPECT_EQ(MachineKind::LinuxCnc, machineNamed("LinuxCNC"));
    for (const char* other : {"", "grbl1.1", "mach", "fanuc", "grblhal"}) EXPECT_FALSE(machineNamed(other)) << other;
}

}  // namespace
}  // namespace tornel::core

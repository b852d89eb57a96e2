// Every kind of program, written for each machine, read by that machine's own interpreter: Mach3
// programs byte for byte as the command line's golden files hold them, GRBL programs accepted line
// by line by GRBL 1.1's parser (gvalidate, in its check mode), LinuxCNC programs by rs274; every
// one of them keeps the safety rule.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>
#include <tuple>

#include "base/command_error.h"
#include "drill/excellon_drill.h"
#include "drill/taberu_program.h"
#include "dxf/dxf_milling_program.h"
#include "files/program_file.h"
#include "machine/machine_dialect.h"
#include "plot/corel_plot_program.h"
#include "plot/hpgl_program.h"
#include "plot/sprint_plot_program.h"
#include "relief/bmp_picture.h"
#include "relief/picture_file.h"
#include "relief/picture_program.h"
#include "rs274_runner.h"
#include "support/case_names.h"
#include "support/program_lines.h"
#include "support/program_safety.h"

namespace tornel::core {
namespace {

namespace fs = std::filesystem;

std::string fileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    EXPECT_TRUE(in.good()) << path;
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

SourceList source(const std::string& name) {
    return SourceList::fromBytes(fileBytes(std::string(TORNEL_TEST_DATA) + "/" + name));
}

RedPlane picture(const std::string& name) {
    return readBmpPicture(readPictureFile(std::string(TORNEL_TEST_DATA) + "/picture/" + name));
}

using Make = std::function<void(MachineKind, ProgramText&, Job&)>;

struct ProgramKind {
    const char* name;
    Make make;
    // The command line's golden file (tests/cli/expected) made with the same values: what the
    // Mach3 program must stay; empty where none is made so.
    const char* mach3Golden = "";
    // Made with cutter compensation: refused for a machine that has none.
    bool compensated = false;
    // A Mach3 program that holds the source's own lines as they stand, which LinuxCNC cannot
    // read ("T01C0.8" of a router file): only compared with its golden file.
    bool mach3ForeignLines = false;
};

void PrintTo(const ProgramKind& kind, std::ostream* out) { *out << kind.name; }

DrillParameters drillWith(MachineKind machine, bool toolChangeMove, bool spindlePerHole) {
    DrillParameters p;
    p.machine = machine;
    p.toolChangeMove = toolChangeMove;
    p.spindlePerHole = spindlePerHole;
    return p;
}

template <typename Parameters>
Parameters pathWith(MachineKind machine, const char* depth) {
    Parameters p;
    p.machine = machine;
    p.depth = depth;
    return p;
}

PictureFields pictureWith(MachineKind machine, PictureMode mode, const char* depth) {
    PictureFields f;
    f.machine = machine;
    f.mode = mode;
    f.depth = depth;
    return f;
}

const ProgramKind kKinds[] = {
    {"drill_with_tool_change_moves",
     [](MachineKind m, ProgramText& program, Job& job) {
         makeDrillProgram(source("drill/scattered_board.drl"), drillWith(m, true, false), program, job);
     }},
    {"drill_spindle_per_hole_without_tool_change_moves",
     [](MachineKind m, ProgramText& program, Job& job) {
         makeDrillProgram(source("drill/worked_example.drl"), drillWith(m, false, true), program, job);
     }},
    {"sprint_plot",
     [](MachineKind m, ProgramText& program, Job& job) {
         makeSprintPlotProgram(source("cli/sprint_worked_example.plt"), pathWith<SprintPlotParameters>(m, "-0.35"),
                               program, job);
     }},
    {"sprint_plot_board_outline",
     [](MachineKind m, ProgramText& program, Job& job) {
         SprintPlotParameters p = pathWith<SprintPlotParameters>(m, "-0.35");
         p.boardContour = true;
         makeSprintPlotProgram(source("cli/sprint_worked_example.plt"), p, program, job);
     },
     "sprint_worked_example.tap", true},
    // The outline offset in the program, as a controller without compensation needs it.
    {"sprint_plot_board_outline_offset",
     [](MachineKind m, ProgramText& program, Job& job) {
         SprintPlotParameters p = pathWith<SprintPlotParameters>(m, "-0.35");
         p.boardContour = true;
         p.outlineOffsetDiameter = 2.0;
         makeSprintPlotProgram(source("plot/board_outline.plt"), p, program, job);
     }},
    {"corel_plot",
     [](MachineKind m, ProgramText& program, Job& job) {
         makeCorelPlotProgram(source("cli/corel_worked_example.plt"), pathWith<CorelPlotParameters>(m, "-0.5"), program,
                              job);
     },
     "corel_worked_example.tap"},
    {"dxf_drawing",
     [](MachineKind m, ProgramText& program, Job& job) {
         makeDxfProgram(source("cli/dxf_worked_example.dxf"), pathWith<DxfMillingParameters>(m, "-2"), program, job);
     },
     "dxf_worked_example.tap"},
    {"general_hpgl_plot",
     [](MachineKind m, ProgramText& program, Job& job) {
         HpglProgramParameters p;
         p.path = pathWith<PathParameters>(m, "-0.3");
         makeHpglProgram(source("plot/board_style.hpgl"), p, program, job);
     },
     "hpgl_board_style.tap"},
    {"taberu_router_file",
     [](MachineKind m, ProgramText& program, Job& job) {
         makeTaberuProgram(source("cli/taberu.rou"), "2", program, job, m);
     },
     "taberu.tap", false, true},
    {"picture_engraving",
     [](MachineKind m, ProgramText& program, Job& job) {
         makePictureProgram(picture("engrave.bmp"), pictureWith(m, PictureMode::Engraving, "-0.35"), program, job);
     },
     "picture_engrave.tap"},
    {"picture_lines",
     [](MachineKind m, ProgramText& program, Job& job) {
         makePictureProgram(picture("pal4.bmp"), pictureWith(m, PictureMode::Lines, "-3.5"), program, job);
     },
     "picture_lines_pal4.tap"},
    {"picture_spiral",
     [](MachineKind m, ProgramText& program, Job& job) {
         PictureFields f = pictureWith(m, PictureMode::Spiral, "-2");
         f.stepX = "1";
         f.stepY = "0.5";
         f.feed = "600";
         f.speed = "12000";
         makePictureProgram(picture("rle8.bmp"), f, program, job);
     },
     "picture_spiral_rle8.tap"},
};

struct GvalidateResult {
    int exitCode = -1;
    std::string output;
};

// GRBL's own parser on the program, in GRBL's check mode ("$C", as senders check a program): it
// parses every line as the controller would without moving, and passes over the pause of "M0",
// which otherwise waits for a cycle start that never comes.
GvalidateResult runGvalidate(const std::string& programBytes) {
    const fs::path folder = fs::temp_directory_path() / ("tornel_gvalidate_" + std::to_string(::getpid()));
    fs::create_directories(folder);
    const fs::path program = folder / "program.nc";
    std::ofstream(program, std::ios::binary) << "$C\r\n" << programBytes;
    // Run in its folder: the simulator keeps its settings in EEPROM.DAT in the current folder.
    const std::string command = "cd '" + folder.string() + "' && " + std::string(TORNEL_GVALIDATE) + " program.nc 2>&1";
    GvalidateResult result;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return result;
    char buffer[4096];
    for (std::size_t read; (read = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) result.output.append(buffer, read);
    const int status = ::pclose(pipe);
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    fs::remove_all(folder);
    return result;
}

bool gvalidateBuilt() { return ::access(TORNEL_GVALIDATE, X_OK) == 0; }

std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

// Words Tornel never writes for any machine: canned cycles, path blending and the arc distance
// modes, each of which some controller refuses.
void expectNoForeignWords(const std::vector<std::string>& lines) {
    for (const std::string& line : lines) {
        const std::string code = line.substr(0, line.find('('));
        for (const char* word : {"G81", "G82", "G83", "G73", "G64", "G91.1", "G90.1"})
            EXPECT_EQ(std::string::npos, code.find(word)) << line;
    }
}

void expectAscii(const std::vector<std::string>& lines) {
    for (const std::string& line : lines)
        for (char c : line) ASSERT_TRUE(c >= 0x20 && c <= 0x7E) << "only ASCII for this machine: " << line;
}

using Case = std::tuple<ProgramKind, MachineKind>;

class MachinePrograms : public ::testing::TestWithParam<Case> {};

TEST_P(MachinePrograms, AreReadByTheMachinesOwnInterpreter) {
    const auto& [kind, machine] = GetParam();
    ProgramText program;
    testing::ScriptedJob job;
    if (kind.compensated && !MachineDialect(machine).compensatesCutter()) {
        try {
            kind.make(machine, program, job);
            FAIL() << "an outline under G42 must be refused for a machine without cutter compensation";
        } catch (const CommandError& error) {
            EXPECT_NE(std::string::npos, error.message().find("no cutter radius compensation")) << error.message();
        }
        EXPECT_EQ("", program.text()) << "refused before anything is written";
        return;
    }
    kind.make(machine, program, job);
    testing::expectSafeProgram(program);
    const std::vector<std::string> lines = linesOf(program.text());
    ASSERT_FALSE(lines.empty());
    expectNoForeignWords(lines);

    switch (machine) {
    case MachineKind::Mach3: {
        if (*kind.mach3Golden != '\0') {
            const std::string golden =
                fileBytes(std::string(TORNEL_TEST_DATA) + "/../cli/expected/" + kind.mach3Golden);
            EXPECT_EQ(golden, programFileBytes(program.text())) << "Mach3 programs stay byte for byte as they were";
        }
        if (kind.mach3ForeignLines) break;
        testing::Rs274Result read = testing::runRs274(program.text());
        if (!read.available) GTEST_SKIP() << "rs274 (LinuxCNC) is not installed";
        EXPECT_EQ(0, read.exitCode) << read.output;
        break;
    }
    case MachineKind::Grbl: {
        expectAscii(lines);
        for (const std::string& line : lines) {
            EXPECT_LE(line.size(), MachineDialect::kGrblLineLength) << "GRBL's line buffer: " << line;
            EXPECT_NE("%", line) << "GRBL refuses a \"%\" line";
        }
        EXPECT_EQ(std::string::npos, program.text().find("M6")) << "GRBL has no tool change command";
        if (!gvalidateBuilt())
            GTEST_SKIP()
                << "gvalidate was not built: ../shared/tools/grbl-validate beside the source folder is missing";
        const GvalidateResult read = runGvalidate(program.text());
        EXPECT_EQ(0, read.exitCode) << read.output.substr(read.output.size() > 2000 ? read.output.size() - 2000 : 0);
        EXPECT_EQ(std::string::npos, read.output.find("error")) << read.output;
        break;
    }
    case MachineKind::LinuxCnc: {
        expectAscii(lines);
        EXPECT_EQ("%", lines.front());
        EXPECT_EQ("%", lines.back()) << "a program opened with \"%\" ends with one";
        testing::Rs274Result read = testing::runRs274(program.text());
        if (!read.available) GTEST_SKIP() << "rs274 (LinuxCNC) is not installed";
        EXPECT_EQ(0, read.exitCode) << read.output;
        break;
    }
    }
}

std::string caseName(const ::testing::TestParamInfo<Case>& info) {
    const auto& [kind, machine] = info.param;
    return testing::caseName(info.index, std::string(kind.name) + "_" + std::string(machineName(machine)));
}

INSTANTIATE_TEST_SUITE_P(EveryKindForEveryMachine, MachinePrograms,
                         ::testing::Combine(::testing::ValuesIn(kKinds),
                                            ::testing::Values(MachineKind::Mach3, MachineKind::Grbl,
                                                              MachineKind::LinuxCnc)),
                         caseName);

// The parser is live: the Mach3 drilling program is refused at its first line, as a GRBL
// controller refuses it ("%": a letter was expected, error 1).
TEST(MachineGvalidate, RefusesTheMach3DrillingProgram) {
    if (!gvalidateBuilt()) GTEST_SKIP() << "gvalidate was not built";
    const std::vector<std::string> lines = testing::runProgram([](ProgramText& program, Job& job) {
        makeDrillProgram(source("drill/worked_example.drl"), DrillParameters{}, program, job);
    });
    std::string bytes;
    for (const std::string& line : lines) bytes += line + "\r\n";
    const GvalidateResult read = runGvalidate(bytes);
    EXPECT_EQ(1, read.exitCode) << read.output;
    EXPECT_NE(std::string::npos, read.output.find("error:1")) << read.output;
}

// The drilling program's tool change as each machine has it, with the message the operator reads.
TEST(MachineToolChange, EachMachineChangesTheToolItsOwnWay) {
    const auto drill = [](MachineKind machine) {
        return testing::runProgram([machine](ProgramText& program, Job& job) {
            makeDrillProgram(source("drill/worked_example.drl"), drillWith(machine, true, false), program, job);
        });
    };
    auto contains = [](const std::vector<std::string>& lines, const std::string& line) {
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    };
    const std::vector<std::string> grbl = drill(MachineKind::Grbl);
    EXPECT_TRUE(contains(grbl, "M0 (Tool change: T1 D=0.800 mm)")) << "the pause names the bit to put in";
    EXPECT_TRUE(contains(grbl, "( Drill No.1 #D0.800 )"));
    const std::vector<std::string> linuxCnc = drill(MachineKind::LinuxCnc);
    EXPECT_TRUE(contains(linuxCnc, "(MSG, Tool change: T1 D=0.800 mm)")) << "shown to the operator";
    EXPECT_TRUE(contains(linuxCnc, "M6 T1")) << "LinuxCNC's manual tool change";
}

}  // namespace
}  // namespace tornel::core

#include "rs274_runner.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iomanip>

#include "support/program_safety.h"

namespace tornel::testing {
namespace {

namespace fs = std::filesystem;

fs::path findRs274() {
    for (const char* candidate : {"/usr/bin/rs274", "/usr/local/bin/rs274"})
        if (::access(candidate, X_OK) == 0) return candidate;
    return {};
}

// rs274's built-in table knows T1..T3 only; small diameters keep a G42 entry move valid. The
// stand-alone interpreter reads the table's diameters in inches.
void writeToolTable(const fs::path& path, double toolDiameter) {
    std::ofstream table(path);
    table << std::setprecision(12);
    for (int tool = 1; tool <= 254; ++tool)
        table << 'T' << tool << " P" << tool << " D" << toolDiameter / 25.4 << " Z0\n";
}

}  // namespace

Rs274Result runRs274(const std::string& programBytes, SafetyCheck safety, double toolDiameter) {
    if (safety == SafetyCheck::Required) {
        EXPECT_EQ("", programSafetyFault(programBytes)) << "every program a controller reads must keep the safety rule";
    }
    Rs274Result result;
    fs::path rs274 = findRs274();
    if (rs274.empty()) return result;
    result.available = true;

    char pattern[] = "/tmp/tornel-rs274-XXXXXX";
    fs::path folder = ::mkdtemp(pattern);
    fs::path program = folder / "program.ngc";
    fs::path table = folder / "tools.tbl";
    fs::path output = folder / "output.txt";
    std::ofstream(program, std::ios::binary) << programBytes;
    writeToolTable(table, toolDiameter);

    // rs274 reads the program from a file; stdin is closed so that it never waits for a key.
    // It keeps its tool table in $HOME/.tool.mmap, truncated and mapped by every run: two runs
    // side by side (ctest -j) would pull the mapping from under each other (a bus error), so
    // each run gets its own home, the temporary folder.
    std::string command = "HOME=" + folder.string() + " " + rs274.string() + " -t " + table.string() + " -g " +
                          program.string() + " > " + output.string() + " 2>&1 < /dev/null";
    int status = std::system(command.c_str());
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream in(output, std::ios::binary);
    result.output.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    fs::remove_all(folder);
    return result;
}

}  // namespace tornel::testing

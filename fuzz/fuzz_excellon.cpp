// Fuzzes the Excellon drill file reader and the drilling program, with every option switched on.
#include <cstddef>
#include <cstdint>
#include <string>

#include "base/job.h"
#include "drill/excellon_drill.h"
#include "files/source_list.h"
#include "fuzz_checks.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace tornel;
    const core::SourceList source = core::SourceList::fromBytes(std::string(reinterpret_cast<const char*>(data), size));
    core::DrillParameters parameters;
    parameters.spindlePerHole = true;
    core::Job job;  // Cancel at every prompt
    fuzz::expectProgramOrCommandError(
        [&](core::ProgramText& program) { makeDrillProgram(source, parameters, program, job); }, "M5\r\nM30\r\n",
        fuzz::expectMachineSafe);
    return 0;
}

// Fuzzes the DXF reader and the milling program made from it.
#include <cstddef>
#include <cstdint>
#include <string>

#include "base/job.h"
#include "dxf/dxf_milling_program.h"
#include "files/source_list.h"
#include "fuzz_checks.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace tornel;
    // The fuzz input becomes source lines, split as SourceList::fromBytes splits an opened file.
    const core::SourceList source = core::SourceList::fromBytes(std::string(reinterpret_cast<const char*>(data), size));
    core::Job job;
    // No options are passed ({}); a finished program must end raised to Z2, back at X0 Y0 with the
    // spindle stopped, and either outcome must pass the machine-safety check.
    fuzz::expectProgramOrCommandError(
        [&](core::ProgramText& program) { makeDxfProgram(source, {}, program, job); },
        "G0 Z2\r\nG0 X0 Y0\r\nM5\r\nM30\r\n",
        fuzz::expectMachineSafe);
    return 0;
}

// Fuzzes the Taberu router file reader.
#include <cstddef>
#include <cstdint>
#include <string>

#include "base/job.h"
#include "drill/taberu_program.h"
#include "files/source_list.h"
#include "fuzz_checks.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace tornel;
    // The fuzz input, split into source lines as an opened file would be.
    const core::SourceList source = core::SourceList::fromBytes(std::string(reinterpret_cast<const char*>(data), size));
    core::Job job;
    // "2" is the one text setting passed; a finished program must close with T00 and M30, and any
    // program, whole or cut short, must pass the machine-safety check.
    fuzz::expectProgramOrCommandError([&](core::ProgramText& program) { makeTaberuProgram(source, "2", program, job); },
                                      "T00\r\nM30\r\n", fuzz::expectMachineSafe);
    return 0;
}

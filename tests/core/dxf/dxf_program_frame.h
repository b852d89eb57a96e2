// The lines every DXF milling program opens and closes with under the default parameters, and
// the program of a drawing made by a test, judged by the machine-safety rule.
#pragma once

#include <string>
#include <vector>

#include "dxf/dxf_milling_program.h"
#include "dxf_drawing_builder.h"
#include "support/program_lines.h"

namespace tornel::testing {

inline const Lines kOpening = {"%", "G90", "M3 S30000", "G1 F1000"};
inline const Lines kClosing = {"G0 Z2", "G0 X0 Y0", "M5", "M30"};

inline Lines framed(const Lines& body) { return joined({kOpening, body, kClosing}); }

inline Lines dxfProgram(const Lines& file, const core::DxfMillingParameters& parameters = {}) {
    return runProgram([&](core::ProgramText& program, core::Job& job) {
        core::makeDxfProgram(core::SourceList(file), parameters, program, job);
    });
}

inline Lines dxfProgram(const Lines& file, std::vector<std::string>& warnings) {
    return runProgram([&](core::ProgramText& program,
                          core::Job& job) { core::makeDxfProgram(core::SourceList(file), {}, program, job); },
                      warnings);
}

}  // namespace tornel::testing

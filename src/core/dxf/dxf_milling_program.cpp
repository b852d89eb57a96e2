/*
 * Makes the milling program for a DXF drawing. It writes the opening, then lets the entity reader
 * drive a MillingWriter over the source, which cuts each entity as it is read. It then writes the
 * closing and the warnings. The writer's tool path and tallies feed the last three warnings, so
 * the warnings are only read after the reader has returned.
 */
#include "dxf/dxf_milling_program.h"

#include <string>

#include "dxf/dxf_entity_reader.h"
#include "dxf/dxf_milling_warnings.h"
#include "dxf/dxf_milling_writer.h"
#include "machine/program_opening.h"

namespace tornel::core {

void makeDxfProgram(const SourceList& source, const DxfMillingParameters& parameters, ProgramText& program, Job& job) {
    // Default options: every layer, no unit for a drawing that names none, and the default chord
    // tolerance.
    makeDxfProgram(source, parameters, DxfMillingOptions{}, program, job);
}

void makeDxfProgram(const SourceList& source, const DxfMillingParameters& parameters, const DxfMillingOptions& options,
                    ProgramText& program, Job& job) {
    program.clear();
    // Drawings spend most of their bytes on codes the program passes over.
    program.reserve(source.byteCount());
    writeVectorProgramOpening(program, parameters.machine, parameters.feed);
    dxf_milling::MillingWriter writer(parameters, options, program);
    const DxfReadingReport report = readDxfEntities(source, writer, job, options.onlyLayers);
    // The closing comes before any warning. If reading throws, it is never written.
    writer.tool().writeClosing();
    job.setProgress(0);
    if (writer.units().warning) job.warn(*writer.units().warning);
    if (report.endsWithoutEof)
        job.warn("The drawing ends at line " + std::to_string(source.size()) + " without its EOF: it may be cut short");
    dxf_milling::warnOfDrawing(report, writer, job);
    // A drawing whose entities were all passed over, refused or too small leaves no cut here.
    if (writer.tool().cutCount() == 0) job.warn("no moves found");
}

}  // namespace tornel::core

// One tool's part of a drill file: a sink that passes on only what the file says of that tool, so
// that the drilling program is the one a file holding that tool alone would give, and the list of
// the tools a file drills with.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "base/job.h"
#include "drill/drill_reading.h"
#include "drill/excellon_reader.h"
#include "files/source_list.h"

namespace tornel::core {

// Passes on to target the definition and the first selection of tool, and the holes and slots
// made while it is loaded; the other tools' are left out. T0 unloads no tool here: the holes after
// it stay with the tool loaded before, as the whole program drills them. A later selection of the
// same tool is not passed on, since the tool is in the spindle already: its holes join the ones
// before. A hole before any tool selection is passed on, for target to refuse as it always does.
class ToolSelection : public ExcellonSink {
public:
    ToolSelection(ExcellonSink& target, std::string tool) : target_(target), tool_(std::move(tool)) {}

    void defineTool(const ToolDefinition& tool) override;
    void selectTool(std::string_view line, const DrillLine& read, std::size_t lineNumber) override;
    void hole(const DrillPoint& point, std::size_t lineNumber) override;
    void slot(const std::vector<DrillPoint>& path, std::size_t lineNumber) override;

private:
    bool passesOn() const { return loaded_ || !anyToolLoaded_; }

    ExcellonSink& target_;
    const std::string tool_;  // as the program names it: "1" for T01
    bool loaded_ = false;
    bool anyToolLoaded_ = false;
    bool selectionPassedOn_ = false;
};

// The tools that drill a hole or mill a slot, as the program names them ("1" for T01), each once,
// in the order of their first hole. Reads the file as reading says, on job's progress bar; a line
// that cannot be read throws CommandError with its place.
std::vector<std::string> drillingTools(const SourceList& source, const DrillReading& reading, SlotHandling slotHandling,
                                       Job& job);

}  // namespace tornel::core

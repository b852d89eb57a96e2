/*
 * Filters an Excellon reading down to one tool and lists the tools a file drills with.
 * ToolSelection hands its target that tool's definition, its first selection, a T0 while it is
 * loaded, and the holes and slots made while it is loaded or before any tool is. drillingTools
 * runs the reader over every line into DrillingToolList.
 */
#include "drill/tool_selection.h"

#include <algorithm>

#include "base/line_loop.h"
#include "drill/excellon_line.h"

namespace tornel::core {
namespace {

// Notes the tool loaded at each hole and slot; nothing is converted or written.
class DrillingToolList : public ExcellonSink {
public:
    void defineTool(const ToolDefinition&) override {}
    void selectTool(std::string_view, const DrillLine& read, std::size_t) override {
        // T0 leaves loaded_ as it is, so the holes after it count for the tool loaded before.
        if (read.tText != "0") loaded_ = std::string(read.tText);
    }
    void hole(const DrillPoint&, std::size_t) override { noteLoaded(); }
    void slot(const std::vector<DrillPoint>&, std::size_t) override { noteLoaded(); }

    std::vector<std::string> tools;

private:
    void noteLoaded() {
        // The check on the last entry spares the search for a run of holes with one tool; T1, T2,
        // T1 gives "1", "2".
        if (loaded_.empty() || (!tools.empty() && tools.back() == loaded_)) return;
        if (std::find(tools.begin(), tools.end(), loaded_) == tools.end()) tools.push_back(loaded_);
    }

    std::string loaded_;
};

}  // namespace

void ToolSelection::defineTool(const ToolDefinition& tool) {
    if (tool.number == tool_) target_.defineTool(tool);
}

void ToolSelection::selectTool(std::string_view line, const DrillLine& read, std::size_t lineNumber) {
    if (read.tText == "0") {
        if (loaded_) target_.selectTool(line, read, lineNumber);
        return;
    }
    anyToolLoaded_ = true;
    // Selecting any other tool stops passing on, and so do holes made before any selection once a
    // tool is chosen.
    loaded_ = read.tText == tool_;
    // Only the first selection passes on: after T1, T2, T1 the later holes join the earlier ones.
    if (loaded_ && !selectionPassedOn_) {
        selectionPassedOn_ = true;
        target_.selectTool(line, read, lineNumber);
    }
}

void ToolSelection::hole(const DrillPoint& point, std::size_t lineNumber) {
    if (passesOn()) target_.hole(point, lineNumber);
}

void ToolSelection::slot(const std::vector<DrillPoint>& path, std::size_t lineNumber) {
    if (passesOn()) target_.slot(path, lineNumber);
}

std::vector<std::string> drillingTools(const SourceList& source, const DrillReading& reading, SlotHandling slotHandling,
                                       Job& job) {
    DrillingToolList list;
    ExcellonReader reader(list, reading, slotHandling);
    LineLoop(job, source.size()).run([&](std::size_t k) { reader.readLine(source.at(k), k + 1); });
    job.setProgress(0);
    return std::move(list.tools);
}

}  // namespace tornel::core

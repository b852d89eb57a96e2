#include "drill/drill_programs_per_tool.h"

#include <algorithm>
#include <map>
#include <optional>
#include <set>
#include <tuple>

#include "base/command_error.h"
#include "drill/drill_reading.h"
#include "drill/tool_selection.h"

namespace tornel::core {
namespace {

// Passes a run's progress and questions on to the user's job, with what several runs over the
// same file share told once: a warning or message already passed on is not passed on again, and
// a prompt already answered takes the same answer without being asked. Without prompts, every
// question is answered Cancel.
class OnceToldJob : public Job {
public:
    explicit OnceToldJob(Job& job) : job_(job) {}

    void askNothing() { asks_ = false; }

    void setProgressMax(int maximum) override { job_.setProgressMax(maximum); }
    void setProgress(int position) override { job_.setProgress(position); }
    void startSource(std::size_t source) override { job_.startSource(source); }
    void yield() override { job_.yield(); }
    std::optional<std::string> inputBox(PromptKind kind, std::string_view caption, std::string_view prompt,
                                        std::string_view initial) override {
        if (!asks_) return std::nullopt;
        auto question = std::make_tuple(kind, std::string(caption), std::string(prompt));
        auto answered = answers_.find(question);
        if (answered != answers_.end()) return answered->second;
        std::optional<std::string> answer = job_.inputBox(kind, caption, prompt, initial);
        answers_.emplace(std::move(question), answer);
        return answer;
    }
    void warn(std::string_view message) override {
        if (warned_.emplace(message).second) job_.warn(message);
    }
    void inform(std::string_view message) override {
        if (informed_.emplace(message).second) job_.inform(message);
    }

private:
    Job& job_;
    bool asks_ = true;
    std::map<std::tuple<PromptKind, std::string, std::string>, std::optional<std::string>> answers_;
    std::set<std::string, std::less<>> warned_, informed_;
};

}  // namespace

std::vector<ToolProgram> makeDrillProgramsPerTool(const SourceList& source, const DrillParameters& parameters,
                                                  Job& job) {
    OnceToldJob once(job);
    const DrillReading reading = decideDrillReading(source, parameters.format);
    const std::vector<std::string> tools = drillingTools(source, reading, parameters.slotHandling, once);
    if (tools.empty()) {
        // The whole program, made without questions, refuses a hole before any tool selection as
        // it always does and gives the warnings of the file.
        once.askNothing();
        ProgramText whole;
        makeDrillProgram(source, parameters, whole, once);
        throw CommandError("The drill file has no holes: there is no tool to write a program for");
    }
    std::vector<ToolProgram> programs;
    programs.reserve(tools.size());
    DrillParameters oneTool = parameters;
    for (const std::string& tool : tools) {
        oneTool.onlyTool = tool;
        ToolProgram& made = programs.emplace_back(ToolProgram{tool, {}});
        makeDrillProgram(source, oneTool, made.program, once);
    }
    return programs;
}

std::string toolFileName(std::string_view path, std::string_view tool) {
    const std::size_t nameStart = path.find_last_of('/') + 1;  // npos + 1 is 0: no folder
    std::size_t dot = path.rfind('.');
    // A name that is all extension (".nc") or has none keeps its whole name before the suffix.
    if (dot == std::string_view::npos || dot <= nameStart) dot = path.size();
    std::string name(path.substr(0, dot));
    name += "_T";
    name += tool;
    name += path.substr(dot);
    return name;
}

}  // namespace tornel::core

#include "drill/excellon_drill.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <map>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "base/command_error.h"
#include "base/field_text.h"
#include "base/line_loop.h"
#include "base/numbers.h"
#include "base/passed_over_lines.h"
#include "base/text_cut.h"
#include "base/tool_height.h"
#include "drill/drill_reading.h"
#include "drill/drill_texts.h"
#include "drill/excellon_line.h"
#include "drill/excellon_reader.h"
#include "drill/hole_order.h"
#include "drill/tool_selection.h"
#include "machine/machine_dialect.h"

namespace tornel::core {
namespace {

constexpr std::size_t kDiameterTextLength = 10;
constexpr std::string_view kDefaultSpeed = "30000";
constexpr std::string_view kDefaultFeed = "800";
constexpr std::string_view kTooLarge = "The drill file makes a program larger than 512 MB";

// Asks for a value; Cancel or an empty answer gives the fallback. The answer goes into the
// program, so one that is no number ends the command, naming the prompt: a program must never
// hold "G1 Fabc".
std::string askOrDefault(Job& job, PromptKind kind, std::string_view caption, std::string_view prompt,
                         std::string_view initial, std::string_view fallback, std::string_view answerName) {
    std::optional<std::string> answer = job.inputBox(kind, caption, prompt, initial);
    if (!answer || answer->empty()) return std::string(fallback);
    return checkedFieldText(answerName, *answer);
}

class DrillProgramWriter : public ExcellonSink {
public:
    DrillProgramWriter(const DrillParameters& parameters, ProgramText& program, Job& job)
        : p_(parameters), machine_(parameters.machine), program_(program), job_(job) {
        makeDescent();
    }

    // reading: how the file is read, named in the program's first comment; empty in the board
    // program's reading, whose programs stay as they always were.
    void writeOpening(std::string_view reading) {
        machine_.writeOpening(program_);
        if (!reading.empty()) machine_.writeComment(program_, "( ", commentText(reading), " )");
        program_.addLine("G90");
        speed_ = askOrDefault(job_, PromptKind::SpindleSpeed, p_.prompts.speedCaption, p_.prompts.openingSpeedPrompt,
                              speed_, kDefaultSpeed, kSpeedName);
        program_.addLine({"M3 S", speed_});
    }

    void writeClosing() {
        flushHeldHoles();
        height_.liftBeforeEnd(program_, p_.safeZ);
        program_.addLine("M5");
        machine_.writeEnd(program_);
    }

    std::size_t holes() const { return holes_; }

    // Milled with the drill bit: down at the first point as for a hole, a feed move through the
    // others at the drilling depth, then up as after a hole.
    void slot(const std::vector<DrillPoint>& path, std::size_t lineNumber) override {
        if (!toolChanged_) throw CommandError("Slot before any tool selection (line " + decimalText(lineNumber) + ")");
        height_.setBeforeTravel(program_, p_.safeZ);
        program_.addLine({"G0 X", path.front().x().view(), " Y", path.front().y().view()});
        program_.addLines(plunge_, plungeLines_);
        for (std::size_t k = 1; k < path.size(); ++k)
            program_.addLine({"G1 X", path[k].x().view(), " Y", path[k].y().view()});
        program_.addLines(lift_, liftLines_);
        height_.note(p_.safeZ);
        ++holes_;
    }

    void defineTool(const ToolDefinition& tool) override {
        // The definition's comment keeps all the file says of the tool; the tool change and its
        // prompts name the diameter alone ("0.028", not "0.028F200S100").
        machine_.writeComment(program_, machine_.drillDefinitionWords(),
                              std::string(tool.number) + " #D" + commentText(tool.cText), " )");
        std::string diameter = commentText(tool.diameterText);
        diameter.resize(std::min(diameter.size(), kDiameterTextLength));
        diameters_[tool.number] = std::move(diameter);
    }

    void selectTool(std::string_view, const DrillLine& read, std::size_t) override {
        // T0 unloads the tool: there is nothing to change to.
        flushHeldHoles();
        if (read.tText != "0") writeToolChange(read.tText);
    }

    void hole(const DrillPoint& point, std::size_t lineNumber) override {
        // Its feed comes from the prompt of a tool change.
        if (!toolChanged_) throw CommandError("Hole before any tool selection (line " + decimalText(lineNumber) + ")");
        const NumberText x = point.x();
        const NumberText y = point.y();
        if (p_.shortHoleOrder)
            holdHole(x, y);
        else
            writeHole(x, y);
    }

    // The rapid travel of the holes in the file's order and in the short order, in the words
    // the front ends show: "Short hole order: rapid travel 4.81 m -> 1.37 m".
    std::string travelReport() const {
        auto metres = [](double millimetres) {
            return NumberText(static_cast<double>(RoundTo(millimetres / 1000, -2))).str();
        };
        return "Short hole order: rapid travel " + metres(fileTravel_) + " m -> " + metres(shortTravel_) + " m";
    }

private:
    static constexpr std::string_view kFeedName = "Feed";
    static constexpr std::string_view kSpeedName = "Spindle speed";

    void writeToolChange(std::string_view tText) {
        auto defined = diameters_.find(tText);
        const std::string diameter = defined == diameters_.end() ? std::string() : defined->second;
        const std::string number = commentText(tText);
        const DrillPromptTexts& texts = p_.prompts;
        const std::string& mm = texts.millimetres;
        std::optional<std::string_view> toolChangeZ;
        if (p_.toolChangeMove) toolChangeZ = p_.toolChangeZ;
        machine_.writeToolChange(program_, {number, tText, diameter, toolChangeZ});
        // The user changed the bit by hand and left its tip anywhere, maybe on the board: the
        // safe height comes before the spindle starts again.
        height_.forget();
        height_.setBeforeTravel(program_, p_.safeZ);
        toolChanged_ = true;

        std::string feedPrompt = texts.feedPrompt + number + " (D=" + diameter + mm + ")";
        feed_ = askOrDefault(job_, PromptKind::Feed, texts.feedCaption, feedPrompt, feed_, kDefaultFeed, kFeedName);
        program_.addLine({"G1 F", feed_});

        std::string speedPrompt =
            texts.toolSpeedPrompt + number + " D=" + diameter + mm + "\r\n" + texts.speedCancelLine;
        speed_ = askOrDefault(job_, PromptKind::SpindleSpeed, texts.speedCaption, speedPrompt, speed_, kDefaultSpeed,
                              kSpeedName);
        program_.addLine({"M3 S", speed_});
    }

    void writeHole(const NumberText& x, const NumberText& y) {
        // The move is put together in place: a hundred thousand holes make it the busiest line.
        height_.setBeforeTravel(program_, p_.safeZ);
        char line[4 + NumberText::kMaxLength + 2 + NumberText::kMaxLength];
        char* out = line;
        std::memcpy(out, "G0 X", 4);
        out = x.copyTo(out + 4);
        std::memcpy(out, " Y", 2);
        out = y.copyTo(out + 2);
        program_.addLine(std::string_view(line, static_cast<std::size_t>(out - line)));
        program_.addLines(descent_, descentLines_);
        height_.note(p_.safeZ);
        ++holes_;
    }

    // With the short order, a tool's holes wait for its last one: they are written, reordered,
    // at the next tool selection or the end of the file, as the program writes them.
    void holdHole(const NumberText& x, const NumberText& y) {
        heldTexts_.push_back({x, y});
        heldPoints_.push_back(
            {static_cast<double>(textToNumber(x.view())), static_cast<double>(textToNumber(y.view()))});
    }

    void flushHeldHoles() {
        if (heldPoints_.empty()) return;
        const std::vector<std::size_t> order = shortHoleOrder(shortAt_, heldPoints_);
        std::vector<std::size_t> asRead(heldPoints_.size());
        for (std::size_t i = 0; i < asRead.size(); ++i) asRead[i] = i;
        // Each tool starts where the last one ended, in either order.
        fileTravel_ += rapidTravel(fileAt_, heldPoints_, asRead);
        shortTravel_ += rapidTravel(shortAt_, heldPoints_, order);
        fileAt_ = heldPoints_.back();
        shortAt_ = heldPoints_[order.back()];
        for (std::size_t index : order) writeHole(heldTexts_[index].first, heldTexts_[index].second);
        heldTexts_.clear();
        heldPoints_.clear();
    }

    // What follows the move over every hole is the same each time: made once per run, the
    // plunge to the depth and the lift to the safe height, which a slot mills between.
    void makeDescent() {
        auto add = [](std::string& lines, std::size_t& count, std::initializer_list<std::string_view> pieces) {
            for (std::string_view piece : pieces) lines.append(piece);
            lines.append("\r\n");
            ++count;
        };
        if (p_.spindlePerHole) {
            add(plunge_, plungeLines_, {"G0Z", p_.spindleOnZ});
            add(plunge_, plungeLines_, {"M3"});
        }
        add(plunge_, plungeLines_, {"G0 Z", p_.startZ});
        add(plunge_, plungeLines_, {"G1 Z", p_.drillDepth});
        if (p_.spindlePerHole) {
            add(lift_, liftLines_, {"G0Z", p_.spindleOffZ});
            add(lift_, liftLines_, {"M5"});
        }
        add(lift_, liftLines_, {"G0 Z", p_.safeZ});
        descent_ = plunge_ + lift_;
        descentLines_ = plungeLines_ + liftLines_;
    }

    const DrillParameters& p_;
    const MachineDialect machine_;
    ProgramText& program_;
    Job& job_;
    ToolHeight height_;
    // Diameter texts by tool number, as many as the file defines.
    std::map<std::string, std::string, std::less<>> diameters_;
    std::size_t holes_ = 0;
    bool toolChanged_ = false;
    std::string descent_, plunge_, lift_;
    std::size_t descentLines_ = 0, plungeLines_ = 0, liftLines_ = 0;
    std::string speed_, feed_;
    // The current tool's holes while the short order holds them, and the machine's place after
    // the holes so far in the file's order and in the short one: the first tool starts at 0,0.
    std::vector<std::pair<NumberText, NumberText>> heldTexts_;
    std::vector<HolePoint> heldPoints_;
    HolePoint fileAt_, shortAt_;
    double fileTravel_ = 0, shortTravel_ = 0;
};

}  // namespace

void makeDrillProgram(const SourceList& source, const DrillParameters& parameters, ProgramText& program, Job& job) {
    program.clear();
    const DrillReading reading = decideDrillReading(source, parameters.format);
    const bool board = parameters.format.mode == DrillFormatMode::Board;
    // Told before the first prompt, so that a user who sees a wrong reading can stop there.
    if (!board) job.inform(reading.description());
    DrillProgramWriter writer(parameters, program, job);
    ToolSelection oneTool(writer, parameters.onlyTool);
    ExcellonSink& sink = parameters.onlyTool.empty() ? static_cast<ExcellonSink&>(writer) : oneTool;
    ExcellonReader reader(sink, reading, parameters.slotHandling);
    writer.writeOpening(board ? std::string() : reading.description());
    LineLoop(job, source.size()).run([&](std::size_t k) {
        reader.readLine(source.at(k), k + 1);
        program.requireRoomFor(kTooLarge);
    });
    writer.writeClosing();
    if (parameters.shortHoleOrder) job.inform(writer.travelReport());
    reader.warn(job, "Not drilled");
    if (writer.holes() == 0) job.warn("no holes found");
    job.setProgress(0);
}

}  // namespace tornel::core

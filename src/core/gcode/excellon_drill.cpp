#include "gcode/excellon_drill.h"

#include <charconv>
#include <string_view>
#include <vector>

#include "gcode/drill_texts.h"
#include "gcode/numbers.h"
#include "gcode/text_cut.h"

namespace tornel::core {
namespace {

constexpr std::size_t kDiameterTextLength = 10;
constexpr std::string_view kDefaultSpeed = "30000";
constexpr std::string_view kDefaultFeed = "800";
// A hole line of about 12 bytes becomes four to eight program lines.
constexpr std::size_t kProgramBytesPerSourceByte = 16;

// What one line of the drill file holds, as the reader sees it.
struct DrillLine {
    bool hasCoordinates = false;
    bool hasDefinition = false;
    bool selectsTool = false;
    bool endsHeader = false;
    std::string_view xText, yText, cText, tText;
    bool hasX = false, hasY = false;
};

// The tool number after a leading "T", leading zeros dropped; where no digit follows the T,
// the line's last character stands for it.
std::string_view toolNumberText(std::string_view line) {
    std::size_t end = 1;
    while (end < line.size() && line[end] >= '0' && line[end] <= '9') ++end;
    if (end == 1) return line.substr(line.size() - 1);
    std::size_t start = 1;
    while (start + 1 < end && line[start] == '0') ++start;
    return line.substr(start, end - start);
}

DrillLine readDrillLine(std::string_view line) {
    // One character scan finds the last X, Y and C before the line's last character.
    std::size_t x = 0, y = 0, c = 0;
    for (std::size_t i = 0; i + 1 < line.size(); ++i) {
        switch (line[i]) {
        case 'X':
            x = i + 1;
            break;
        case 'Y':
            y = i + 1;
            break;
        case 'C':
            c = i + 1;
            break;
        default:
            break;
        }
    }
    DrillLine read;
    auto from = [](std::size_t position) { return static_cast<long long>(position) + 1; };
    if (y) {
        read.hasY = true;
        read.yText = MidText(line, from(y), -1);
    }
    if (x) {
        read.hasX = true;
        read.xText = MidText(line, from(x), y > x ? static_cast<long long>(y - x - 1) : -1);
    }
    read.hasCoordinates = read.hasX || read.hasY;
    if (c) {
        read.cText = MidText(line, from(c), -1);
        read.hasDefinition = read.cText != "H";
    }
    if (!line.empty() && line[0] == 'T') {
        read.selectsTool = true;
        read.tText = toolNumberText(line);
    }
    read.endsHeader = !line.empty() && line[0] == '%';
    return read;
}

std::string decimal(std::size_t n) {
    char buffer[24];
    return std::string(buffer, std::to_chars(buffer, buffer + sizeof buffer, n).ptr);
}

// Asks for a value; Cancel or an empty answer gives the fallback.
std::string askOrDefault(Job& job, std::string_view caption, std::string_view prompt, std::string_view initial,
                         std::string_view fallback) {
    std::optional<std::string> answer = job.inputBox(caption, prompt, initial);
    if (!answer || answer->empty()) return std::string(fallback);
    return *answer;
}

class DrillProgramWriter {
public:
    DrillProgramWriter(const DrillParameters& parameters, ProgramText& program, Job& job)
        : p_(parameters), program_(program), job_(job) {}

    void writeOpening() {
        program_.addLine("%");
        program_.addLine("G90");
        speed_ =
            askOrDefault(job_, drill_texts::speedCaption(), drill_texts::openingSpeedPrompt(), speed_, kDefaultSpeed);
        program_.addLine({"M3 S", speed_});
    }

    void readLine(std::string_view line) {
        DrillLine read = readDrillLine(line);
        if (read.hasY) yText_.assign(read.yText);
        if (read.hasX) xText_.assign(read.xText);
        if (read.endsHeader) inBody_ = true;
        if (read.hasDefinition) writeDefinition(read.cText);
        if (!inBody_) return;
        if (read.selectsTool) writeToolChange(read.tText);
        if (read.hasCoordinates) writeHole();
    }

    void writeClosing() {
        program_.addLine("M5");
        program_.addLine("M30");
    }

private:
    void writeDefinition(std::string_view cText) {
        std::size_t n = definitionCount_ + 1;
        program_.addLine({drill_texts::drillComment(), decimal(n), " #D", cText, " )"});
        diameterOf(n) = std::string(cText.substr(0, kDiameterTextLength));
        ++definitionCount_;
    }

    std::string& diameterOf(std::size_t tool) {
        if (diameters_.size() <= tool) diameters_.resize(tool + 1);
        return diameters_[tool];
    }

    void writeToolChange(std::string_view tText) {
        std::size_t m = toolChangeCount_ + 1;
        const std::string number = decimal(m);
        const std::string diameter = diameterOf(m);
        const std::string& mm = drill_texts::millimetres();
        program_.addLine("M5");
        program_.addLine({"( Tool Change ! T", number, " D=", diameter, mm, " )"});
        if (p_.toolChangeMove) program_.addLine({"G0 Z", p_.toolChangeZ});
        program_.addLine({"M6 T", tText});
        if (p_.toolChangeMove) program_.addLine({"G0 Z", p_.safeZ});

        std::string feedPrompt = drill_texts::feedPrompt() + number + " (D=" + diameter + mm + ")";
        feed_ = askOrDefault(job_, drill_texts::feedCaption(), feedPrompt, feed_, kDefaultFeed);
        program_.addLine({"G1 F", feed_});

        std::string speedPrompt =
            drill_texts::toolSpeedPrompt() + number + " D=" + diameter + mm + "\r\n" + drill_texts::speedCancelLine();
        speed_ = askOrDefault(job_, drill_texts::speedCaption(), speedPrompt, speed_, kDefaultSpeed);
        program_.addLine({"M3 S", speed_});
        ++toolChangeCount_;
    }

    void writeHole() {
        double x = static_cast<double>(textToNumber(xText_) / 1000.0L);
        double y = static_cast<double>(textToNumber(yText_) / 1000.0L);
        program_.addLine({"G0 X", NumberText(x), " Y", NumberText(y)});
        if (p_.spindlePerHole) {
            program_.addLine({"G0Z", p_.spindleOnZ});
            program_.addLine("M3");
        }
        program_.addLine({"G0 Z", p_.startZ});
        program_.addLine({"G1 Z", p_.drillDepth});
        if (p_.spindlePerHole) {
            program_.addLine({"G0Z", p_.spindleOffZ});
            program_.addLine("M5");
        }
        program_.addLine({"G0 Z", p_.safeZ});
    }

    const DrillParameters& p_;
    ProgramText& program_;
    Job& job_;
    std::vector<std::string> diameters_;  // index = tool definition number, grows as needed
    std::size_t definitionCount_ = 0;
    std::size_t toolChangeCount_ = 0;
    bool inBody_ = false;
    std::string xText_, yText_;
    std::string speed_, feed_;
};

}  // namespace

void makeDrillProgram(const SourceList& source, const DrillParameters& parameters, ProgramText& program, Job& job) {
    job.setProgressMax(static_cast<int>(source.size()));
    program.clear();
    program.reserve(source.byteCount() * kProgramBytesPerSourceByte);
    DrillProgramWriter writer(parameters, program, job);
    writer.writeOpening();
    for (std::size_t k = 0; k < source.size(); ++k) {
        job.setProgress(static_cast<int>(k));
        writer.readLine(source.at(k));
        job.yield();
    }
    writer.writeClosing();
    job.setProgress(0);
}

}  // namespace tornel::core

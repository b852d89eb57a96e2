#include "drill/excellon_reader.h"

namespace tornel::core {
namespace {

bool startsWith(std::string_view line, std::string_view prefix) { return line.substr(0, prefix.size()) == prefix; }

bool hasDecimalPoint(std::string_view text) { return text.find('.') != std::string_view::npos; }

// The number a C text starts with: other CAM programs follow the diameter with the tool's feed,
// speed and the like ("0.028F200S100"), or a note ("0.8(PTH)").
std::string_view diameterOf(std::string_view cText) {
    std::size_t end = 0;
    while (end < cText.size() && (static_cast<unsigned char>(cText[end] - '0') <= 9 || cText[end] == '.' ||
                                  cText[end] == '-' || cText[end] == '+' || cText[end] == ' '))
        ++end;
    return end == 0 ? cText : cText.substr(0, end);
}

}  // namespace

void ExcellonReader::readLine(std::string_view line, std::size_t lineNumber) {
    if (line.empty() || line[0] == ';') return;  // a comment
    const DrillLine read = readDrillLine(line);
    noteUnits(line, lineNumber);
    if (read.isCode) {
        readCode(line, read, lineNumber);
        return;
    }
    if (read.endsHeader) inBody_ = true;
    if (read.hasDefinition) define(read);
    if (!inBody_) {
        takeCoordinates(read);
        return;
    }
    if (read.selectsTool) {
        // A new tool drills: a rout path ends with its tool at the latest.
        routing_ = false;
        sink_.selectTool(line, read, lineNumber);
    }
    if (!read.hasCoordinates()) return;
    // A slot (G85) is routed from one point to the other, not drilled at its end.
    if (routing_ || read.isSlot) {
        notHoles_.note(line, lineNumber);
        return;
    }
    takeCoordinates(read);
    if (read.hasPoint && (hasDecimalPoint(read.xText) || hasDecimalPoint(read.yText)))
        decimalPoints_.note(line, lineNumber);
    sink_.hole(xText_, yText_, lineNumber);
}

void ExcellonReader::warn(Job& job, std::string_view notHoles) const {
    const std::string readAs = "); its coordinates were read as thousandths of a millimetre";
    if (inch_.count) job.warn("The drill file declares inch units (" + inch_.where() + readAs);
    if (leadingZeros_.count)
        job.warn("The drill file declares the leading-zero format LZ (" + leadingZeros_.where() + readAs);
    if (decimalPoints_.count)
        job.warn("The drill file has coordinates with a decimal point (" + decimalPoints_.countText() +
                 ", the first is " + decimalPoints_.where() + "); they were read as thousandths of a millimetre");
    if (notHoles_.count)
        job.warn(std::string(notHoles) + ": " + notHoles_.countText() +
                 " of G or M codes, rout moves or slots with coordinates; the first is " + notHoles_.where());
}

void ExcellonReader::takeCoordinates(const DrillLine& read) {
    if (read.hasY) yText_ = read.yText;
    if (read.hasX) xText_ = read.xText;
}

// A machine code such as G93 (zero set), G00 (rout move) or M30: never a hole, whatever
// coordinates it carries.
void ExcellonReader::readCode(std::string_view line, const DrillLine& read, std::size_t lineNumber) {
    if (!inBody_) return;
    if (line[0] == 'G') {
        const ModeChange change = modeChange(line);
        if (change == ModeChange::Rout) routing_ = true;
        if (change == ModeChange::Drill) routing_ = false;
    }
    if (read.hasCoordinates()) notHoles_.note(line, lineNumber);
}

// The header's unit and zero declarations are not followed; they are only reported.
void ExcellonReader::noteUnits(std::string_view line, std::size_t lineNumber) {
    if (line[0] != 'I' && line[0] != 'M') return;
    const bool inch = startsWith(line, "INCH");
    if (inch || startsWith(line, "M72")) inch_.note(line, lineNumber);
    if ((inch || startsWith(line, "METRIC")) && line.find(",LZ") != std::string_view::npos)
        leadingZeros_.note(line, lineNumber);
}

void ExcellonReader::define(const DrillLine& read) {
    ToolDefinition tool;
    tool.number = read.toolDigits.empty() ? decimalText(definitionCount_ + 1) : std::string(read.toolDigits);
    tool.cText = read.cText;
    tool.diameterText = diameterOf(read.cText);
    ++definitionCount_;
    sink_.defineTool(tool);
}

}  // namespace tornel::core

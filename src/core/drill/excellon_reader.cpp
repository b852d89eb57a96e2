#include "drill/excellon_reader.h"

#include "base/command_error.h"
#include "drill/drill_coordinates.h"
#include "drill/drill_declarations.h"

namespace tornel::core {
namespace {

bool startsWith(std::string_view line, std::string_view prefix) { return line.substr(0, prefix.size()) == prefix; }

bool hasDecimalPoint(std::string_view text) { return text.find('.') != std::string_view::npos; }

// How many more holes a repeat code makes: the digits after its R ("R04X2540": four).
std::size_t repeatCount(std::string_view line) {
    std::size_t count = 0;
    for (std::size_t at = 1; at < line.size() && line[at] >= '0' && line[at] <= '9' && count < 100000; ++at)
        count = count * 10 + static_cast<std::size_t>(line[at] - '0');
    return count;
}

}  // namespace

ExcellonReader::ExcellonReader(ExcellonSink& sink, DrillReading reading, SlotHandling slotHandling)
    : sink_(sink),
      reading_(std::move(reading)),
      board_(reading_.format.mode == DrillFormatMode::Board),
      millimetresPerUnit_(millimetresPer(reading_.format.units)),
      zeros_(reading_.format.zeros),
      incremental_(reading_.incremental),
      millSlots_(slotHandling == SlotHandling::Mill) {}

void ExcellonReader::readLine(std::string_view line, std::size_t lineNumber) {
    if (line.empty() || line[0] == ';') return;  // a comment
    if (!board_ && inBody_ && !routing_ && line[0] == 'X' && placeWholeHole(line)) {
        sink_.hole(point(), lineNumber);
        return;
    }
    const DrillLine read = readDrillLine(line);
    if (board_)
        noteUnits(line, lineNumber);
    else
        followDeclaration(line);
    if (read.isCode) {
        if (millSlots_ && inBody_ && followRoutPath(line, read, lineNumber)) return;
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
        if (millSlots_) endRoutPath(lineNumber);
        routing_ = false;
        sink_.selectTool(line, read, lineNumber);
    }
    if (!read.hasCoordinates()) return;
    // A slot (G85) is routed from one point to the other, not drilled at its end.
    if (millSlots_ && read.isSlot) {
        millSlot(line, lineNumber);
        return;
    }
    if (millSlots_ && routing_) {
        // A move of the rout path: milled where the tool is down, travel where it is up.
        takeCoordinates(read);
        if (plunged_) routPath_.push_back(point());
        return;
    }
    if (routing_ || read.isSlot) {
        notHoles_.note(line, lineNumber);
        return;
    }
    if (!board_ && line[0] == 'R') {
        repeat(line, read, lineNumber);
        return;
    }
    takeCoordinates(read);
    if (board_ && read.hasPoint && (hasDecimalPoint(read.xText) || hasDecimalPoint(read.yText)))
        decimalPoints_.note(line, lineNumber);
    sink_.hole(point(), lineNumber);
}

void ExcellonReader::warn(Job& job, std::string_view notHoles) const {
    if (reading_.refused) job.warn(reading_.refusal());
    const std::string choose = "; choose the drill format 'from the file' to read it as declared";
    const std::string readAs = "); its coordinates were read as thousandths of a millimetre" + choose;
    if (inch_.count) job.warn("The drill file declares inch units (" + inch_.where() + readAs);
    if (leadingZeros_.count)
        job.warn("The drill file declares the leading-zero format LZ (" + leadingZeros_.where() + readAs);
    if (decimalPoints_.count)
        job.warn("The drill file has coordinates with a decimal point (" + decimalPoints_.countText() +
                 ", the first is " + decimalPoints_.where() + "); they were read as thousandths of a millimetre" +
                 choose);
    if (notHoles_.count)
        job.warn(std::string(notHoles) + ": " + notHoles_.countText() +
                 " of G or M codes, rout moves or slots with coordinates; the first is " + notHoles_.where());
}

double ExcellonReader::millimetresOf(std::string_view text) const {
    return coordinateValue(text, zeros_, reading_.format.digits) * millimetresPerUnit_;
}

DrillPoint ExcellonReader::point() const {
    return board_ ? DrillPoint::ofTexts(xText_, yText_) : DrillPoint::ofMillimetres(x_, y_);
}

void ExcellonReader::placeCoordinates(const DrillLine& read) {
    // X first, as a bad text is reported in the order of the line.
    if (read.hasX) x_ = millimetresOf(read.xText) + (incremental_ ? x_ : 0);
    if (read.hasY) y_ = millimetresOf(read.yText) + (incremental_ ? y_ : 0);
}

// Under a format nearly every line of the body is a hole of whole counts, "X12345Y-6789" or
// "X12345": placed here as the general way would place it, without reading the line for every
// other thing it might hold. False, with nothing changed, for any other line.
bool ExcellonReader::placeWholeHole(std::string_view line) {
    WholeHoleLine hole;
    if (!readWholeHoleLine(line, hole)) return false;
    const DrillDigits digits = reading_.format.digits;
    x_ = wholeCountValue(hole.x, hole.xLength, zeros_, digits) * millimetresPerUnit_ + (incremental_ ? x_ : 0);
    if (hole.hasY)
        y_ = wholeCountValue(hole.y, hole.yLength, zeros_, digits) * millimetresPerUnit_ + (incremental_ ? y_ : 0);
    return true;
}

// "R04X2540Y0": four more holes, each one step of X and Y on from the one before, whether the
// file is absolute or incremental.
void ExcellonReader::repeat(std::string_view line, const DrillLine& read, std::size_t lineNumber) {
    const double stepX = read.hasX ? millimetresOf(read.xText) : 0;
    const double stepY = read.hasY ? millimetresOf(read.yText) : 0;
    for (std::size_t count = repeatCount(line); count > 0; --count) {
        x_ += stepX;
        y_ += stepY;
        sink_.hole(point(), lineNumber);
    }
}

// "X1000Y1000G85X3000Y1000": milled from the point before G85 to the one after it; either may
// leave out a coordinate, which then carries on from the point before.
void ExcellonReader::millSlot(std::string_view line, std::size_t lineNumber) {
    const std::size_t g85 = line.find("G85");
    takeCoordinates(readDrillLine(line.substr(0, g85)));
    const DrillPoint from = point();
    takeCoordinates(readDrillLine(line.substr(g85 + 3)));
    sink_.slot({from, point()}, lineNumber);
}

// Where slots are milled: G00 moves to a rout path's start, M15 plunges, G01 moves are milled,
// M16 or M17 lifts (and so do the next tool and the program's end). True for a line taken here;
// the others are read as codes (an arc of G02 or G03 is not milled).
bool ExcellonReader::followRoutPath(std::string_view line, const DrillLine& read, std::size_t lineNumber) {
    if (line.substr(0, 3) == "M15") {
        plunged_ = true;
        routPath_.assign(1, point());
        return true;
    }
    if (line.substr(0, 3) == "M16" || line.substr(0, 3) == "M17") {
        endRoutPath(lineNumber);
        return true;
    }
    if (line.substr(0, 3) == "M30") endRoutPath(lineNumber);
    const std::string_view code = line.substr(0, 3);
    if (code != "G00" && code != "G01" && code != "G0X" && code != "G1X" && code != "G0Y" && code != "G1Y")
        return false;
    routing_ = true;
    takeCoordinates(read);
    if (plunged_ && line[1 + (line[1] == '0')] == '1') routPath_.push_back(point());
    return true;
}

void ExcellonReader::endRoutPath(std::size_t lineNumber) {
    if (plunged_ && !routPath_.empty()) sink_.slot(routPath_, lineNumber);
    plunged_ = false;
    routPath_.clear();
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

// In the board program's reading the unit and zero declarations are not followed; they are only
// reported.
void ExcellonReader::noteUnits(std::string_view line, std::size_t lineNumber) {
    if (line[0] != 'I' && line[0] != 'M') return;
    const bool inch = startsWith(line, "INCH");
    if (inch || startsWith(line, "M72")) inch_.note(line, lineNumber);
    if ((inch || startsWith(line, "METRIC")) && line.find(",LZ") != std::string_view::npos)
        leadingZeros_.note(line, lineNumber);
}

// Under a format, M48 starts a header, G90 and G91 (and ICI in the header) switch between absolute and incremental
// coordinates. Read from the file, a unit declaration in the body changes the units from there
// on (the header's are in the reading already); a custom reading keeps the user's.
void ExcellonReader::followDeclaration(std::string_view line) {
    if (line[0] != 'G' && line[0] != 'M' && line[0] != 'I') return;
    // Eagle begins with a rewind stop "%" before its header: M48 starts the header again.
    if (line == "M48") inBody_ = false;
    const DrillDeclaration declared = readDrillDeclaration(line);
    if (declared.incremental && (inBody_ || line[0] == 'I')) incremental_ = *declared.incremental;
    if (!inBody_ || reading_.format.mode != DrillFormatMode::File) return;
    if (declared.units) millimetresPerUnit_ = millimetresPer(*declared.units);
    if (declared.zeros) zeros_ = *declared.zeros;
}

void ExcellonReader::define(const DrillLine& read) {
    ToolDefinition tool;
    tool.number = read.toolDigits.empty() ? decimalText(definitionCount_ + 1) : std::string(read.toolDigits);
    tool.cText = read.cText;
    tool.diameterText = toolDiameterText(read.cText);
    long double diameter = 0;
    // An inch diameter is shown in millimetres, with whatever follows it in the file.
    if (!board_ && millimetresPerUnit_ != 1 && tryTextToNumber(tool.diameterText, diameter)) {
        definitionDiameter_ = formatMillimetres(static_cast<double>(diameter) * millimetresPerUnit_).str();
        definitionCText_ = definitionDiameter_;
        definitionCText_ += read.cText.substr(tool.diameterText.size());
        tool.cText = definitionCText_;
        tool.diameterText = definitionDiameter_;
    }
    ++definitionCount_;
    sink_.defineTool(tool);
}

}  // namespace tornel::core

/*
 * Turns the lines of an Excellon drill file into a G-code program. makeDrillProgram feeds each
 * source line, in order, to one DrillProgramWriter between its opening and closing lines, then
 * asks it for warnings. The writer tracks whether the header has ended, whether a rout path is
 * open, and the last X and Y texts, so a hole line that gives only one axis reuses the other. Tool
 * definitions become comments and a diameter map, tool selections become tool-change blocks that
 * prompt for feed and speed, and each hole becomes a rapid move plus a descent block built once.
 * Lines it cannot drill are only counted, and are reported together at the end.
 */
#include "gcode/excellon_drill.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <map>
#include <string_view>

#include "gcode/drill_texts.h"
#include "gcode/excellon_line.h"
#include "gcode/numbers.h"
#include "gcode/text_cut.h"

namespace tornel::core {
namespace {

// Diameter texts kept for the tool-change prompts are cut to this many characters.
constexpr std::size_t kDiameterTextLength = 10;
// Fallbacks for a cancelled or empty prompt, which is what the default Job always gives, since it
// answers Cancel.
constexpr std::string_view kDefaultSpeed = "30000";
constexpr std::string_view kDefaultFeed = "800";
// Message of the CommandError that ends the run once the program has no more room.
constexpr std::string_view kTooLarge = "The drill file makes a program larger than 512 MB";

bool startsWith(std::string_view line, std::string_view prefix) { return line.substr(0, prefix.size()) == prefix; }

bool hasDecimalPoint(std::string_view text) { return text.find('.') != std::string_view::npos; }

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
        : p_(parameters), program_(program), job_(job) {
        // The per-hole descent depends only on the parameters, so it is built before any line is
        // read.
        makeDescent();
    }

    void writeOpening() {
        program_.addLine("%");
        program_.addLine("G90");
        // speed_ is still empty here, so the box opens blank; later prompts pre-fill the last
        // answer.
        speed_ =
            askOrDefault(job_, drill_texts::speedCaption(), drill_texts::openingSpeedPrompt(), speed_, kDefaultSpeed);
        program_.addLine({"M3 S", speed_});
    }

    // lineNumber is 1-based, for the warnings.
    void readLine(std::string_view line, std::size_t lineNumber) {
        if (line.empty() || line[0] == ';') return;
        DrillLine read = readDrillLine(line);
        noteUnits(line, lineNumber);
        if (read.isCode) {
            readCode(line, read, lineNumber);
            return;
        }
        // Definitions are written in both header and body; coordinates before the header ends only
        // update the stored X and Y, and draw no hole.
        if (read.endsHeader) inBody_ = true;
        if (read.hasDefinition) writeDefinition(read);
        if (!inBody_) {
            takeCoordinates(read);
            return;
        }
        if (read.selectsTool) {
            // A new tool drills: a rout path ends with its tool at the latest.
            routing_ = false;
            // T0 ends a rout path but writes no tool change.
            if (read.tText != "0") writeToolChange(read.tText);
        }
        if (!read.hasCoordinates()) return;
        // Coordinates inside a rout path or on a slot line are counted and left undrilled.
        if (routing_ || read.isSlot) {
            notDrilled_.note(line, lineNumber);
            return;
        }
        // Only the axes this line gives replace the stored ones: after X100Y200, a line X300
        // drills at X300 Y200.
        takeCoordinates(read);
        if (read.hasPoint && (hasDecimalPoint(read.xText) || hasDecimalPoint(read.yText)))
            decimalPoints_.note(line, lineNumber);
        writeHole();
    }

    void writeClosing() {
        program_.addLine("M5");
        program_.addLine("M30");
    }

    // Tells what the program could not read as the file meant it, once per kind of thing.
    void warn() {
        const std::string_view readAs = "); its coordinates were read as thousandths of a millimetre";
        if (inch_.count) job_.warn("The drill file declares inch units (" + inch_.where() + std::string(readAs));
        if (leadingZeros_.count)
            job_.warn("The drill file declares the leading-zero format LZ (" + leadingZeros_.where() +
                      std::string(readAs));
        if (decimalPoints_.count)
            job_.warn("The drill file has coordinates with a decimal point (" + decimalPoints_.countText() +
                      ", the first is " + decimalPoints_.where() + "); they were read as thousandths of a millimetre");
        if (notDrilled_.count)
            job_.warn("Not drilled: " + notDrilled_.countText() +
                      " of G or M codes, rout moves or slots with coordinates; the first is " + notDrilled_.where());
        // A program with no hole still has its opening and closing lines; only this warning tells
        // so.
        if (holes_ == 0) job_.warn("no holes found");
    }

private:
    void takeCoordinates(const DrillLine& read) {
        if (read.hasY) yText_ = read.yText;
        if (read.hasX) xText_ = read.xText;
    }

    void readCode(std::string_view line, const DrillLine& read, std::size_t lineNumber) {
        if (!inBody_) return;
        // Only G codes switch between rout and drill mode; M and other code lines only count when
        // they carry coordinates.
        if (line[0] == 'G') {
            ModeChange change = modeChange(line);
            if (change == ModeChange::Rout) routing_ = true;
            if (change == ModeChange::Drill) routing_ = false;
        }
        if (read.hasCoordinates()) notDrilled_.note(line, lineNumber);
    }

    // The header's unit and zero declarations are not read; they are only reported.
    void noteUnits(std::string_view line, std::size_t lineNumber) {
        if (line[0] != 'I' && line[0] != 'M') return;
        const bool inch = startsWith(line, "INCH");
        if (inch || startsWith(line, "M72")) inch_.note(line, lineNumber);
        // INCH,LZ is noted under both inch and leading zeros; METRIC,LZ only under leading zeros.
        if ((inch || startsWith(line, "METRIC")) && line.find(",LZ") != std::string_view::npos)
            leadingZeros_.note(line, lineNumber);
    }

    void writeDefinition(const DrillLine& read) {
        // A definition is numbered after its own tool; one without a number takes its place in
        // the header.
        std::string number = read.toolDigits.empty() ? decimalText(definitionCount_ + 1) : std::string(read.toolDigits);
        std::string diameter = commentText(read.cText);
        program_.addLine({drill_texts::drillComment(), number, " #D", diameter, " )"});
        diameter.resize(std::min(diameter.size(), kDiameterTextLength));
        diameters_[std::move(number)] = std::move(diameter);
        ++definitionCount_;
    }

    void writeToolChange(std::string_view tText) {
        // The transparent comparator lets the string_view look up without building a string; an
        // undefined tool gives an empty diameter.
        auto defined = diameters_.find(tText);
        const std::string diameter = defined == diameters_.end() ? std::string() : defined->second;
        const std::string number = commentText(tText);
        const std::string& mm = drill_texts::millimetres();
        // The spindle stops before the optional lift and the M6, and the optional return to safeZ
        // comes before the new feed and speed.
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
    }

    void writeHole() {
        // The move is put together in place: a hundred thousand holes make it the busiest line.
        const NumberText x = coordinateMillimetres(xText_);
        const NumberText y = coordinateMillimetres(yText_);
        // Sized for "G0 X", the longest X text, " Y" and the longest Y text; the line ends where
        // the second copyTo leaves out.
        char line[4 + NumberText::kMaxLength + 2 + NumberText::kMaxLength];
        char* out = line;
        std::memcpy(out, "G0 X", 4);
        out = x.copyTo(out + 4);
        std::memcpy(out, " Y", 2);
        out = y.copyTo(out + 2);
        program_.addLine(std::string_view(line, static_cast<std::size_t>(out - line)));
        program_.addLines(descent_, descentLines_);
        ++holes_;
    }

    // What follows the move over every hole is the same each time: made once per run.
    void makeDescent() {
        auto add = [this](std::initializer_list<std::string_view> pieces) {
            for (std::string_view piece : pieces) descent_.append(piece);
            descent_.append("\r\n");
            ++descentLines_;
        };
        // With spindlePerHole the block is seven lines, with spindle start and stop around the
        // drilling; without it, three: start height, depth, safe Z.
        if (p_.spindlePerHole) {
            add({"G0Z", p_.spindleOnZ});
            add({"M3"});
        }
        add({"G0 Z", p_.startZ});
        add({"G1 Z", p_.drillDepth});
        if (p_.spindlePerHole) {
            add({"G0Z", p_.spindleOffZ});
            add({"M5"});
        }
        add({"G0 Z", p_.safeZ});
    }

    const DrillParameters& p_;
    ProgramText& program_;
    Job& job_;
    // Diameter texts by tool number, as many as the file defines.
    std::map<std::string, std::string, std::less<>> diameters_;
    std::size_t definitionCount_ = 0;
    std::size_t holes_ = 0;
    bool inBody_ = false;
    // Set by a G rout code; cleared by a G drill code or any tool selection.
    bool routing_ = false;
    // The last X and Y texts, viewed in the source lines, which outlive the run.
    std::string_view xText_, yText_;
    std::string descent_;
    std::size_t descentLines_ = 0;
    std::string speed_, feed_;
    PassedOverLines inch_, leadingZeros_, decimalPoints_, notDrilled_;
};

}  // namespace

void makeDrillProgram(const SourceList& source, const DrillParameters& parameters, ProgramText& program, Job& job) {
    job.setProgressMax(static_cast<int>(source.size()));
    program.clear();
    DrillProgramWriter writer(parameters, program, job);
    writer.writeOpening();
    for (std::size_t k = 0; k < source.size(); ++k) {
        job.setProgress(static_cast<int>(k));
        writer.readLine(source.at(k), k + 1);
        // Throws when the program has no more room, ending the run before the closing lines and
        // warnings are written.
        program.requireRoomFor(kTooLarge);
        job.yield();
    }
    writer.writeClosing();
    writer.warn();
    job.setProgress(0);
}

}  // namespace tornel::core

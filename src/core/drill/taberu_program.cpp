#include "drill/taberu_program.h"

#include <algorithm>
#include <string>

#include "base/command_error.h"
#include "base/line_loop.h"
#include "base/numbers.h"
#include "base/passed_over_lines.h"
#include "base/text_cut.h"
#include "base/tool_height.h"
#include "drill/excellon_line.h"
#include "machine/machine_dialect.h"

namespace tornel::core {
namespace {

// A controller reads the letters of a line in either case.
std::string upperCase(std::string_view line) {
    std::string upper(line);
    for (char& c : upper)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return upper;
}

// Whether a line holds only tool and machine codes: T and M (with a tool's C, F and S) and their
// numbers. Anything else, above all an axis or G word that would move the machine, is no line to
// hand a controller as it stands.
bool isToolOrMachineLine(std::string_view line) {
    return upperCase(line).find_first_not_of("TMCFS0123456789.+-;% \t") == std::string::npos;
}

// Whether a copied line changes the tool by hand, after which nobody knows the tool's height.
bool changesTheTool(std::string_view line) {
    const std::string upper = upperCase(line);
    return upper.find("M6") != std::string::npos || upper.find("M06") != std::string::npos;
}

class TaberuReader {
public:
    TaberuReader(ProgramText& program, std::string_view safeZ, MachineKind machine)
        : program_(program), safeZ_(safeZ), machine_(machine) {}

    // lineNumber is 1-based, for the warning.
    void readLine(std::string_view line, std::size_t lineNumber) {
        // Every scan skips the line's last character.
        const std::string_view examined = line.empty() ? line : line.substr(0, line.size() - 1);
        copyLine(line, lineNumber, std::count(examined.begin(), examined.end(), 'T'));
        copyLine(line, lineNumber, std::count(examined.begin(), examined.end(), 'M'));

        if (std::size_t y = lastScannedPosition(line, 'Y')) {
            yPosition_ = y;
            // The rest after the Y without the line's last two characters.
            const std::size_t length = line.size() >= y + 2 ? line.size() - y - 2 : 0;
            yText_.assign(line.substr(y, length));
        }
        if (std::size_t x = lastScannedPosition(line, 'X')) {
            // The count comes from the last Y found, in this line or an earlier one.
            const long long count = static_cast<long long>(yPosition_) - static_cast<long long>(x) - 1;
            xText_.assign(MidText(line, static_cast<long long>(x) + 1, count));
            const double mx = roundToThousandth(textToNumber(xText_) / 1000.0L);
            const double my = roundToThousandth(textToNumber(yText_) / 1000.0L);
            const NumberText xText(mx), yText(my);
            // The file sets no height of its own: the tool travels at the safe height.
            height_.setBeforeTravel(program_, safeZ_);
            program_.addLine({"G0 X", xText, " Y", yText});
            ++moves_;
        }
    }

    std::size_t moves() const { return moves_; }
    const PassedOverLines& commentedOut() const { return commentedOut_; }

    // Lifted at the end wherever a copied line may have left the tool low.
    void liftBeforeEnd() {
        if (copiedHeight_) height_.setBeforeTravel(program_, safeZ_);
        height_.liftBeforeEnd(program_, safeZ_);
    }

private:
    void copyLine(std::string_view line, std::size_t lineNumber, std::ptrdiff_t times) {
        // A line is copied once for every "T" and "M" in it: a long line full of them would
        // otherwise fill memory with copies, so the room is checked before the first one.
        const std::size_t copies = static_cast<std::size_t>(times);
        if (copies == 0) return;
        program_.requireRoomFor("The router file makes a program larger than 512 MB", copies, line.size() + 4);
        // The file's own tool and machine lines are copied as they stand; one that holds more
        // (a Z that would plunge at rapid speed, a G code) goes in as a comment instead, so that
        // only the program's own moves, at the safe height, move the tool.
        const bool toolOrMachineLine = isToolOrMachineLine(line);
        if (!toolOrMachineLine || !machine_.keepsCopiedLine(line)) {
            const std::string text = commentText(line);
            for (std::size_t i = 0; i < copies; ++i) machine_.writeComment(program_, "(", text, ")");
            if (!toolOrMachineLine) {
                commentedOut_.note(line, lineNumber);
                return;
            }
        } else {
            for (std::size_t i = 0; i < copies; ++i) program_.addLine(line);
        }
        if (changesTheTool(line)) {
            height_.forget();
            copiedHeight_ = true;
        }
    }

    ProgramText& program_;
    std::string_view safeZ_;
    const MachineDialect machine_;
    ToolHeight height_;
    bool copiedHeight_ = false;
    std::size_t yPosition_ = 0;
    std::size_t moves_ = 0;
    std::string xText_, yText_;
    PassedOverLines commentedOut_;
};

}  // namespace

void makeTaberuProgram(const SourceList& source, std::string_view safeZ, ProgramText& program, Job& job,
                       MachineKind machine) {
    program.clear();
    MachineDialect(machine).writeRouterOpening(program);
    TaberuReader reader(program, safeZ, machine);
    LineLoop(job, source.size()).run([&](std::size_t k) { reader.readLine(source.at(k), k + 1); });
    reader.liftBeforeEnd();
    program.addLine("T00");
    MachineDialect(machine).writeEnd(program);
    if (const PassedOverLines& commented = reader.commentedOut(); commented.count != 0)
        job.warn("Copied as comments: " + commented.countText() +
                 " that hold more than tool and machine codes; the first is " + commented.where());
    if (reader.moves() == 0) job.warn("no moves found");
    job.setProgress(0);
}

}  // namespace tornel::core

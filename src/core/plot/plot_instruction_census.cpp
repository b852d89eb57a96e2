/*
 * Counts, line by line, the HPGL instructions that a dialect's reader leaves out, and builds the
 * warning from those counts. countInstructionsOf takes a short path for a line the reader marked
 * as one instruction, and otherwise walks it instruction by instruction. countInstruction adds to
 * the counters and returns true for an instruction that carries the dialect's point. The walk uses
 * that result to find lines with several points, or with an instruction after a point, and
 * message() names every nonzero counter.
 */
#include "plot/plot_instruction_census.h"

namespace tornel::core {
namespace {

// The subtraction wraps characters below 'A' to large unsigned values, so one comparison admits
// only 'A' to 'Z'.
bool isCapital(char c) { return static_cast<unsigned char>(c - 'A') < 26; }

// A zero count adds nothing. The first part opens with "Not followed: " and later parts with ", ".
// The plural is used only when one is given and the count exceeds 1.
void appendCount(std::string& text, std::size_t count, std::string_view what, std::string_view plural = {}) {
    if (count == 0) return;
    text += text.empty() ? "Not followed: " : ", ";
    text += std::to_string(count);
    text += ' ';
    text += count > 1 && !plural.empty() ? plural : what;
}

// Whether the parameters of a lone instruction hold more than separators, up to the end of the
// line or of a label.
bool hasParameterText(std::string_view parameters) {
    for (char c : parameters) {
        // The ETX that ends a label's text ends the search, so "LB\x03" counts as an instruction
        // without parameters.
        if (c == '\x03') return false;
        if (c != ' ' && c != ',' && c != ';') return true;
    }
    return false;
}

}  // namespace

bool PlotInstructionCensus::counts(std::string_view mnemonic) const {
    // A single point instruction to a line is what each dialect's reader follows.
    const bool sprint = dialect_ == PlotDialect::sprintLayout;
    // In SprintLayout "PA" is the move the reader follows, and in CorelDraw "PD" and "PU" are. A
    // point-carrying form of the other dialect's instruction is what gets counted.
    if (mnemonic == "PA") return !sprint;
    if (mnemonic == "PD" || mnemonic == "PU") return sprint;
    for (std::string_view drawing : kDrawingInstructions)
        if (mnemonic == drawing) return true;
    for (std::string_view letters : kPenLetterInstructions)
        if (mnemonic == letters) return true;
    return false;
}

void PlotInstructionCensus::countInstructionsOf(std::string_view line, bool singleInstruction) {
    if (singleInstruction && line.size() >= 2 && isCapital(line[0]) && isCapital(line[1])) {
        // "PA1234,5678;", "PU;", "SP1;": a plot is mostly such lines.
        const std::string_view mnemonic = line.substr(0, 2);
        // One instruction cannot crowd a line, so the point and after-point tracking below is
        // skipped.
        if (counts(mnemonic)) countInstruction(mnemonic, hasParameterText(line.substr(2)));
        return;
    }
    int points = 0;
    bool instructionAfterPoint = false;
    const std::size_t n = line.size();
    std::size_t i = 0;
    // A mnemonic needs two characters, so a lone capital at the end is never read.
    while (i + 1 < n) {
        if (!isCapital(line[i]) || !isCapital(line[i + 1])) {
            ++i;
            continue;
        }
        const std::string_view mnemonic = line.substr(i, 2);
        i += 2;
        bool hasParameters = false;
        if (mnemonic == "LB") {
            // A label runs to its terminator, whatever letters it holds.
            const std::size_t end = line.find('\x03', i);
            const std::size_t stop = end == std::string_view::npos ? n : end;
            hasParameters = stop > i;
            // Everything up to the terminator is skipped: in "LBAB\x03PA1,2;" the "AB" is never
            // taken for an instruction.
            i = end == std::string_view::npos ? n : end + 1;
        } else {
            // Encoded polyline points are letters and signs; other parameters end at the next
            // instruction when the plot leaves out the ";".
            const bool encoded = mnemonic == "PE";
            for (; i < n && line[i] != ';' && (encoded || !isCapital(line[i])); ++i) {
                if (line[i] == '"') {
                    const std::size_t close = line.find('"', i + 1);
                    // With no closing quote, i becomes n - 1, so the loop's increment ends the
                    // scan at n.
                    i = close == std::string_view::npos ? n - 1 : close;
                    hasParameters = true;
                } else if (line[i] != ' ' && line[i] != ',') {
                    hasParameters = true;
                }
            }
            if (i < n && line[i] == ';') ++i;
        }
        // Two points on one line, as in "PA1,2;PA3,4;", mark it crowded. An uncounted instruction
        // after a point, as in "PA1,2;SP1;", marks the line, and a later point clears that mark
        // again.
        if (countInstruction(mnemonic, hasParameters)) {
            ++points;
            instructionAfterPoint = false;
        } else if (points > 0) {
            instructionAfterPoint = true;
        }
    }
    if (points > 1) ++crowdedLines_;
    if (instructionAfterPoint) ++pointFollowedLines_;
}

bool PlotInstructionCensus::countInstruction(std::string_view mnemonic, bool hasParameters) {
    // Pen-letter instructions are counted before the parameter check, whatever their parameters.
    for (std::size_t k = 0; k < kPenLetterInstructions.size(); ++k) {
        if (mnemonic == kPenLetterInstructions[k]) {
            ++penLetters_[k];
            return false;
        }
    }
    if (!hasParameters) return false;  // "PA;", "PR;" and the like only set a mode
    const bool sprint = dialect_ == PlotDialect::sprintLayout;
    if (mnemonic == "PA") {
        if (sprint) return true;
        ++absoluteMoves_;
        return false;
    }
    if (mnemonic == "PD" || mnemonic == "PU") {
        if (!sprint) return true;
        // The ternary picks the counter; in SprintLayout the point is the only thing that counts.
        ++(mnemonic == "PD" ? downWithPoints_ : upWithPoints_);
        return false;
    }
    // Mnemonics found in neither table, such as "SP", are not counted.
    for (std::size_t k = 0; k < kDrawingInstructions.size(); ++k) {
        if (mnemonic == kDrawingInstructions[k]) {
            ++drawing_[k];
            break;
        }
    }
    return false;
}

std::string PlotInstructionCensus::message() const {
    std::string text;
    for (std::size_t k = 0; k < kDrawingInstructions.size(); ++k)
        appendCount(text, drawing_[k], kDrawingInstructions[k]);
    for (std::size_t k = 0; k < kPenLetterInstructions.size(); ++k)
        appendCount(text, penLetters_[k], kPenLetterInstructions[k]);
    appendCount(text, downWithPoints_, "PD with coordinates");
    appendCount(text, upWithPoints_, "PU with coordinates");
    appendCount(text, absoluteMoves_, "PA with coordinates");
    // Only the wording depends on the dialect: it names the instruction the dialect's points come
    // from.
    if (dialect_ == PlotDialect::sprintLayout) {
        appendCount(text, crowdedLines_, "line with several PA", "lines with several PA");
        appendCount(text, pointFollowedLines_, "line with an instruction after PA", "lines with instructions after PA");
    } else {
        appendCount(text, crowdedLines_, "line with several PU or PD", "lines with several PU or PD");
        appendCount(text, pointFollowedLines_, "line with an instruction after PU or PD",
                    "lines with instructions after PU or PD");
    }
    return text;
}

}  // namespace tornel::core

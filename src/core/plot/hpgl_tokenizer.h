// HPGL read as the plotter reads it: a stream of instructions, each a two-letter mnemonic and its
// numbers, wherever the lines of the file happen to break them.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace tornel::core {

struct HpglInstruction {
    char mnemonic[2] = {' ', ' '};  // upper case
    std::vector<double> parameters;

    std::string_view name() const { return {mnemonic, 2}; }
    bool is(const char (&name)[3]) const { return mnemonic[0] == name[0] && mnemonic[1] == name[1]; }
};

class HpglInstructionHandler {
public:
    virtual ~HpglInstructionHandler() = default;
    // One whole instruction. A label's text, an encoded polyline and a terminator or symbol
    // character are not handed on: "LB", "PE", "DT" and "SM" arrive without parameters.
    virtual void instruction(const HpglInstruction& instruction) = 0;
};

// Splits the plot into instructions. Parameters are separated by commas, blanks or a sign; an
// instruction ends at ";" or where the next mnemonic starts, also right after a number ("5PU").
// Line breaks are no separators: the plotter never sees them, and a number may go on in the next
// line. Mnemonics may be lower case. Device-control sequences (ESC . and the like) are skipped,
// the text of a label (LB, BL, WD) up to its terminator (ETX, or the one DT chose), an encoded
// polyline (PE) up to its ";", quoted texts.
class HpglTokenizer {
public:
    explicit HpglTokenizer(HpglInstructionHandler& handler) : handler_(handler) { current_.parameters.reserve(16); }

    // Reads one line of the plot. A parameter that is no number throws CommandError naming the
    // instruction and the text ("PA: '1.5.2' is not a valid floating point value").
    void readLine(std::string_view line);
    // The plot has ended: the instruction it ends in is complete.
    void finish();

    // Bytes that stood outside any instruction (numbers after a ";", stray signs).
    std::size_t strayBytes() const { return strayBytes_; }

private:
    enum class State {
        between,              // before a mnemonic
        firstLetter,          // one letter of a mnemonic read
        parameters,           // in an instruction's parameters
        letterInParameters,   // a letter among parameters: a mnemonic if another follows
        labelText,            // LB text up to the terminator
        terminatorCharacter,  // the character after DT
        symbolCharacter,      // the character after SM
        encoded,              // PE up to ";"
        quoted,               // a "..." text among parameters
        escape,               // after ESC
        escapeCommand,        // after ESC .
        escapeParameters,     // an ESC . command's parameters up to ":"
        escapePercent,        // after ESC %, up to a letter
    };

    void take(char c);
    void startMnemonic(char first, char second);
    static State stateAfterMnemonic(char first, char second);
    void endNumber();
    void endInstruction();
    [[noreturn]] void refuseNumber() const;

    HpglInstructionHandler& handler_;
    State state_ = State::between;
    State beforeEscape_ = State::between;
    char firstLetter_ = 0;
    char pendingLetter_ = 0;
    char labelTerminator_ = '\x03';
    bool inInstruction_ = false;
    HpglInstruction current_;
    std::string number_;  // the number being read; it may go on in the next line
    std::size_t strayBytes_ = 0;
};

}  // namespace tornel::core

// What differs between the controllers a program is written for: how a program opens and ends,
// how a tool is changed by hand, whether the controller compensates a cutter, how a comment and
// the operator's messages are written. The writers ask; they never test the machine themselves.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "base/machine_kind.h"
#include "base/program_text.h"

namespace tornel::core {

// A manual tool change as the drilling program knows it, its texts fit for a comment.
struct ManualToolChange {
    std::string_view number;    // the tool's number as a comment may hold it: "2", "02"
    std::string_view tText;     // the number as the file gives it, for "M6 T"
    std::string_view diameter;  // as the tool's definition gives it; empty without one
    // The height the tool is lifted to first, as typed; none without the tool change move.
    std::optional<std::string_view> toolChangeZ;
};

class MachineDialect {
public:
    explicit MachineDialect(MachineKind kind = MachineKind::Mach3) : kind_(kind) {}

    MachineKind kind() const { return kind_; }

    // GRBL reads no "%" (a letter was expected) and stops at the first one.
    void writeOpening(ProgramText& program) const;
    // The opening of the router file's program, which on Mach3 has always begun with its first
    // line: LinuxCNC's "%", which its closing "%" needs.
    void writeRouterOpening(ProgramText& program) const;
    // After the tool is lifted and the spindle stopped: "M30", and LinuxCNC's closing "%".
    void writeEnd(ProgramText& program) const;

    // From "M5" to the pause or tool change itself; the writer then sets the safe height, the
    // feed and the spindle, since the new bit stands wherever the user left it.
    void writeToolChange(ProgramText& program, const ManualToolChange& change) const;

    // A comment line: open, text and close, with text made fit for the controller: Mach3 takes
    // it as it stands; GRBL and LinuxCNC get ASCII (any other byte becomes "?"), and GRBL's
    // line buffer holds 80 characters, so the text is cut to keep the line within them.
    void writeComment(ProgramText& program, std::string_view open, std::string_view text, std::string_view close) const;

    // The words of the drilling program's tool definition comment, before the tool's number:
    // Cyrillic in Windows-1251 for Mach3, English elsewhere.
    const std::string& drillDefinitionWords() const;

    // How each line of a program file ends. GRBL ends a line at CR and at LF alike, so a CR LF
    // sent as it stands is a line and an empty one, answered with two "ok"s, which misleads a
    // sender that counts them. Mach3 and LinuxCNC get CR LF, as every program always had.
    std::string_view lineEnd() const { return kind_ == MachineKind::Grbl ? "\n" : "\r\n"; }

    // Whether the controller compensates the cutter radius itself ("G42 D1" ... "G40").
    bool compensatesCutter() const { return kind_ != MachineKind::Grbl; }

    // Whether a tool or machine line copied from a router file may stand in the program as it
    // is; otherwise it goes in as a comment. GRBL knows neither C words nor M48; LinuxCNC takes
    // C for an axis, which no motion code uses here ("T01C0.8"), and a "%" inside its program
    // ends the program there.
    bool keepsCopiedLine(std::string_view line) const;

    // GRBL's line buffer; a longer line overflows it.
    static constexpr std::size_t kGrblLineLength = 80;

private:
    MachineKind kind_;
};

// The machine's name on the command line and in prog.ini: "mach3", "grbl", "linuxcnc".
std::string_view machineName(MachineKind kind);
// The machine of such a name, in any case; nothing for any other text.
std::optional<MachineKind> machineNamed(std::string_view name);
// As the windows show it: "Mach3", "GRBL", "LinuxCNC".
std::string_view machineTitle(MachineKind kind);

}  // namespace tornel::core

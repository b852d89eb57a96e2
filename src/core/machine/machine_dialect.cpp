/*
 * Writes the lines that differ between Mach3, GRBL and LinuxCNC, each MachineDialect method
 * switching on the kind it was built with, and maps machine kinds to and from their names. Tool
 * changes pass their operator messages through writeComment, which cuts non-Mach3 text down to
 * printable ASCII. The Cyrillic words are converted to the code page once, on first use.
 */
#include "machine/machine_dialect.h"

#include <algorithm>
#include <array>

#include "base/cp1251.h"

namespace tornel::core {
namespace {

struct MachineNames {
    MachineKind kind;
    std::string_view name;
    std::string_view title;
};

// namesOf dereferences what find_if returns without a check, so every MachineKind value needs a
// row here.
constexpr std::array<MachineNames, 3> kMachines = {{
    {MachineKind::Mach3, "mach3", "Mach3"},
    {MachineKind::Grbl, "grbl", "GRBL"},
    {MachineKind::LinuxCnc, "linuxcnc", "LinuxCNC"},
}};

const MachineNames& namesOf(MachineKind kind) {
    return *std::find_if(kMachines.begin(), kMachines.end(), [&](const MachineNames& m) { return m.kind == kind; });
}

// The Mach3 programs' Cyrillic words, kept here in UTF-8 and converted once, on first use.
const std::string& cyrillicDrillWords() {
    static const std::string text = utf8ToCp1251("( Сверло №");
    return text;
}
const std::string& cyrillicMillimetres() {
    static const std::string text = utf8ToCp1251("мм.");
    return text;
}

std::string asciiText(std::string_view text) {
    std::string ascii(text);
    for (char& c : ascii)
        if (static_cast<unsigned char>(c) > 0x7E || static_cast<unsigned char>(c) < 0x20) c = '?';
    return ascii;
}

}  // namespace

void MachineDialect::writeOpening(ProgramText& program) const {
    // Mach3 and LinuxCNC both open with "%"; GRBL gets no opening line.
    if (kind_ != MachineKind::Grbl) program.addLine("%");
}

void MachineDialect::writeRouterOpening(ProgramText& program) const {
    // On Mach3 and GRBL the router program gets no opening line of its own.
    if (kind_ == MachineKind::LinuxCnc) program.addLine("%");
}

void MachineDialect::writeEnd(ProgramText& program) const {
    program.addLine("M30");
    if (kind_ == MachineKind::LinuxCnc) program.addLine("%");
}

void MachineDialect::writeToolChange(ProgramText& program, const ManualToolChange& change) const {
    program.addLine("M5");
    // "G0 Z" is written only when a tool change height was given; Mach3 and LinuxCNC lift after
    // the message and before M6, GRBL before its pause.
    auto liftForTheChange = [&] {
        if (change.toolChangeZ) program.addLine({"G0 Z", *change.toolChangeZ});
    };
    switch (kind_) {
    case MachineKind::Mach3:
        program.addLine({"( Tool Change ! T", change.number, " D=", change.diameter, cyrillicMillimetres(), " )"});
        liftForTheChange();
        program.addLine({"M6 T", change.tText});
        return;
    case MachineKind::Grbl: {
        // GRBL has no tool change: the program pauses, the message beside the pause, where a
        // sender shows the line it stopped at.
        liftForTheChange();
        // For number "2" and diameter "0.8" this gives "T2 D=0.8 mm", written as "M0 (Tool change:
        // T2 D=0.8 mm)".
        const std::string text =
            std::string("T") + std::string(change.number) + " D=" + std::string(change.diameter) + " mm";
        writeComment(program, "M0 (Tool change: ", text, ")");
        return;
    }
    case MachineKind::LinuxCnc:
        // MSG: the operator sees it on the screen before the manual tool change dialog.
        writeComment(program, "(MSG, Tool change: T",
                     std::string(change.number) + " D=" + std::string(change.diameter) + " mm", ")");
        liftForTheChange();
        program.addLine({"M6 T", change.tText});
        return;
    }
}

void MachineDialect::writeComment(ProgramText& program, std::string_view open, std::string_view text,
                                  std::string_view close) const {
    if (kind_ == MachineKind::Mach3) {
        program.addLine({open, text, close});
        return;
    }
    std::string fit = asciiText(text);
    if (kind_ == MachineKind::Grbl) {
        const std::size_t frame = open.size() + close.size();
        // With open "M0 (Tool change: " (17 characters) and close ")" the frame is 18, so the text
        // keeps at most 62 characters; a frame of 80 or more leaves no text at all.
        fit.resize(std::min(fit.size(), kGrblLineLength > frame ? kGrblLineLength - frame : 0));
    }
    program.addLine({open, fit, close});
}

const std::string& MachineDialect::drillDefinitionWords() const {
    static const std::string english = "( Drill No.";
    return kind_ == MachineKind::Mach3 ? cyrillicDrillWords() : english;
}

bool MachineDialect::keepsCopiedLine(std::string_view line) const {
    switch (kind_) {
    case MachineKind::Mach3:
        return true;
    case MachineKind::Grbl:
        return false;
    case MachineKind::LinuxCnc:
        // A 'C', 'c' or '%' anywhere in the line turns it into a comment: "T01C0.8" is refused,
        // "T01" kept.
        return line.find_first_of("Cc%") == std::string_view::npos;
    }
    // Reached only for a value outside the three named kinds.
    return true;
}

std::string_view machineName(MachineKind kind) { return namesOf(kind).name; }

std::string_view machineTitle(MachineKind kind) { return namesOf(kind).title; }

std::optional<MachineKind> machineNamed(std::string_view name) {
    for (const MachineNames& machine : kMachines) {
        if (name.size() != machine.name.size()) continue;
        bool same = true;
        for (std::size_t k = 0; k < name.size() && same; ++k) {
            // Only A to Z are folded to lower case, so "GRBL" and "Grbl" both match "grbl"; any
            // other byte must match exactly.
            const char c = name[k] >= 'A' && name[k] <= 'Z' ? static_cast<char>(name[k] - 'A' + 'a') : name[k];
            same = c == machine.name[k];
        }
        if (same) return machine.kind;
    }
    return std::nullopt;
}

}  // namespace tornel::core

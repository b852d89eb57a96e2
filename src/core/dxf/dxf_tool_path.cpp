#include "dxf/dxf_tool_path.h"

#include <cstring>

#include "machine/machine_dialect.h"

namespace tornel::core {

std::optional<double> DxfToolPath::heightOf(std::string_view text) {
    long double z = 0;
    if (!tryTextToNumber(text, z)) return std::nullopt;
    return static_cast<double>(z);
}

// The pieces gathered into one line before it goes to the program in one step: appending piece by
// piece cost more than the numbers' texts. A line too long for the buffer (a long typed feed) goes
// piece by piece.
void DxfToolPath::addLine(std::initializer_list<std::string_view> pieces) {
    char line[256];
    std::size_t length = 0;
    for (std::string_view piece : pieces) {
        if (piece.size() > sizeof line - 2 - length) return program_.addLine(pieces);
        std::memcpy(line + length, piece.data(), piece.size());
        length += piece.size();
    }
    line[length++] = '\r';
    line[length++] = '\n';
    program_.addLines(std::string_view(line, length), 1);
}

// What ToolHeight::note makes of the height's text.
void DxfToolPath::note(const std::optional<double>& z) {
    if (z)
        height_.note(*z);
    else
        height_.forget();
}

void DxfToolPath::enterAt(std::string_view rapidMove, const DxfPoint& point, const NumberText& x, const NumberText& y) {
    entry_ = Entry{rapidMove, point, x, y};
}

void DxfToolPath::cut(const DxfPoint& to, std::initializer_list<std::string_view> line) {
    if (entry_) {
        if (entry_->point == to) return;
        writeLift();
        height_.setBeforeTravel(program_, p_.safeZ);
        addLine({entry_->rapidMove, entry_->x, " Y", entry_->y});
        addLine({"G1 Z", p_.depth});
        note(depth_);
        lifted_ = false;
        entry_.reset();
    }
    addLine(line);
    atDepth_ = true;
    tool_ = to;
    ++cutCount_;
}

void DxfToolPath::drill(const DxfPoint& point) {
    entry_.reset();
    writeLift();
    height_.setBeforeTravel(program_, p_.safeZ);
    addLine({"G0 X", NumberText(point.x), " Y", NumberText(point.y)});
    addLine({"G1 Z", p_.depth, " (drilled point)"});
    note(depth_);
    lifted_ = false;
    writeLift();
    atDepth_ = false;
    ++cutCount_;
}

void DxfToolPath::writeClosing() {
    entry_.reset();
    writeLift();
    height_.setBeforeTravel(program_, p_.safeZ);
    program_.addLine("G0 X0 Y0");
    height_.liftBeforeEnd(program_, p_.safeZ);
    program_.addLine("M5");
    MachineDialect(p_.machine).writeEnd(program_);
}

// A lift after a lift (a drilled point's, then the next entry's) would only repeat it.
void DxfToolPath::writeLift() {
    if (lifted_) return;
    addLine({"G0 Z", p_.safeZ});
    note(safeZ_);
    lifted_ = true;
}

}  // namespace tornel::core

#include "dxf/dxf_tool_path.h"

#include "machine/machine_dialect.h"

namespace tornel::core {

void DxfToolPath::enterAt(std::string_view rapidMove, const DxfPoint& point, const NumberText& x, const NumberText& y) {
    entry_ = Entry{rapidMove, point, x, y};
}

void DxfToolPath::cut(const DxfPoint& to, std::initializer_list<std::string_view> line) {
    if (entry_) {
        if (entry_->point == to) return;
        writeLift();
        height_.setBeforeTravel(program_, p_.safeZ);
        program_.addLine({entry_->rapidMove, entry_->x, " Y", entry_->y});
        program_.addLine({"G1 Z", p_.depth});
        height_.note(p_.depth);
        lifted_ = false;
        entry_.reset();
    }
    program_.addLine(line);
    atDepth_ = true;
    tool_ = to;
    ++cutCount_;
}

void DxfToolPath::drill(const DxfPoint& point) {
    entry_.reset();
    writeLift();
    height_.setBeforeTravel(program_, p_.safeZ);
    program_.addLine({"G0 X", NumberText(point.x), " Y", NumberText(point.y)});
    program_.addLine({"G1 Z", p_.depth, " (drilled point)"});
    height_.note(p_.depth);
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
    program_.addLine({"G0 Z", p_.safeZ});
    height_.note(p_.safeZ);
    lifted_ = true;
}

}  // namespace tornel::core

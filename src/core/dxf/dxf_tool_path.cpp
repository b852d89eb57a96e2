#include "dxf/dxf_tool_path.h"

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
        entry_.reset();
    }
    program_.addLine(line);
    atDepth_ = true;
    tool_ = to;
    ++cutCount_;
}

void DxfToolPath::writeClosing() {
    entry_.reset();
    writeLift();
    height_.setBeforeTravel(program_, p_.safeZ);
    program_.addLine("G0 X0 Y0");
    height_.liftBeforeEnd(program_, p_.safeZ);
    program_.addLine("M5");
    program_.addLine("M30");
}

void DxfToolPath::writeLift() {
    program_.addLine({"G0 Z", p_.safeZ});
    height_.note(p_.safeZ);
}

}  // namespace tornel::core

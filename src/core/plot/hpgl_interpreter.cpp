#include "plot/hpgl_interpreter.h"

#include <cmath>
#include <numbers>

namespace tornel::core {
namespace {

constexpr int code(const char (&name)[3]) { return name[0] << 8 | name[1]; }

// Pen, line and device settings that change nothing a mill cuts.
bool changesNothingMilled(int c) {
    switch (c) {
    case code("LT"):
    case code("VS"):
    case code("PW"):
    case code("PT"):
    case code("FT"):
    case code("WU"):
    case code("SM"):
    case code("CT"):
    case code("NP"):
    case code("PC"):
    case code("PS"):
    case code("FS"):
    case code("AS"):
    case code("CV"):
    case code("BP"):
    case code("PG"):
    case code("RP"):
    case code("EC"):
    case code("NR"):
    case code("MG"):
    case code("AC"):
    case code("CR"):
    case code("LA"):
    case code("UL"):
    case code("TR"):
    case code("SV"):
    case code("RF"):
    case code("PP"):
    case code("MC"):
    case code("QL"):
    case code("OA"):
    case code("OC"):
    case code("OD"):
    case code("OE"):
    case code("OF"):
    case code("OH"):
    case code("OI"):
    case code("OO"):
    case code("OP"):
    case code("OS"):
    case code("OT"):
    case code("OW"):
    case code("IM"):
    case code("IV"):
    case code("DC"):
    case code("DP"):
    case code("GC"):
    case code("KY"):
    case code("CO"):

    case code("WD"):

        return true;
    default:
        return false;
    }
}

// Labels and what sizes, turns, places and spells them.
bool isLabelInstruction(int c) {
    switch (c) {
    case code("LB"):
    case code("SI"):
    case code("SR"):
    case code("DI"):
    case code("DR"):
    case code("DT"):
    case code("DV"):
    case code("LO"):
    case code("CP"):
    case code("ES"):
    case code("SL"):
    case code("SS"):
    case code("SA"):
    case code("CS"):
    case code("CA"):
    case code("TD"):
    case code("LM"):
    case code("SD"):
    case code("AD"):
    case code("FN"):
    case code("DL"):
    case code("BL"):
    case code("PB"):
        return true;
    default:
        return false;
    }
}

double radians(double degrees) { return degrees * std::numbers::pi / 180.0; }

}  // namespace

void HpglInterpreter::instruction(const HpglInstruction& instruction) {
    const std::vector<double>& p = instruction.parameters;
    const int c = code({instruction.mnemonic[0], instruction.mnemonic[1], 0});
    switch (c) {
    case code("PU"):
    case code("PD"):
        // The pen first, then the points: "PD x,y" draws to its point.
        penDown_ = c == code("PD");
        moveThrough(instruction);
        return;
    case code("PA"):
    case code("PR"):
        relative_ = c == code("PR");
        moveThrough(instruction);
        return;
    case code("IN"):
        initialize();
        return;
    case code("DF"):
        setDefaults();
        return;
    case code("IP"):
        if (p.size() == 1 || p.size() == 3) census_.tooFewParameters(instruction.name());
        inputPoints(p);
        return;
    case code("SC"):
        scale(instruction);
        return;
    case code("RO"):
        rotate(instruction);
        return;
    case code("SP"):
        census_.selectPen(p.empty() ? 0 : p[0]);
        return;
    case code("IW"):
        // A window that clips nothing away is no loss; any other is not followed.
        if (!p.empty()) census_.notFollowed(instruction.name());
        return;
    case code("CI"):
        circle(instruction);
        return;
    case code("AA"):
        arc(instruction, false);
        return;
    case code("AR"):
        arc(instruction, true);
        return;
    case code("EA"):
    case code("RA"):
        rectangle(instruction, false);
        return;
    case code("ER"):
    case code("RR"):
        rectangle(instruction, true);
        return;
    case code("EW"):
    case code("WG"):
        wedge(instruction);
        return;
    case code("PM"):
        polygonMode(instruction);
        return;
    case code("EP"):
    case code("FP"):
        drawPolygon();
        return;
    default:
        break;
    }
    if (isLabelInstruction(c))
        census_.label(instruction.name());
    else if (!changesNothingMilled(c))
        census_.notFollowed(instruction.name());
}

void HpglInterpreter::initialize() {
    setDefaults();
    penDown_ = false;
    p1_ = {};
    p2_ = {kDefaultP2X, kDefaultP2Y};
    rotation_ = 0;
}

void HpglInterpreter::setDefaults() {
    relative_ = false;
    scaling_ = false;
    scaleParameters_.clear();
    polygonMode_ = false;
    subpolygonOpen_ = false;
    polygon_.clear();
}

void HpglInterpreter::moveThrough(const HpglInstruction& instruction) {
    const std::vector<double>& p = instruction.parameters;
    if (p.size() % 2 != 0) census_.tooFewParameters(instruction.name());
    for (std::size_t i = 0; i + 1 < p.size(); i += 2) {
        const Point to = givenPoint(p[i], p[i + 1], relative_);
        if (penDown_) emitLine(at_, to);
        at_ = to;
    }
}

void HpglInterpreter::inputPoints(const std::vector<double>& p) {
    if (p.size() >= 4) {
        p1_ = {p[0], p[1]};
        p2_ = {p[2], p[3]};
    } else if (p.size() >= 2) {
        // P2 keeps its place relative to P1.
        p2_ = {p2_.x + p[0] - p1_.x, p2_.y + p[1] - p1_.y};
        p1_ = {p[0], p[1]};
    } else {
        p1_ = {};
        p2_ = {kDefaultP2X, kDefaultP2Y};
    }
    updateScaling();
}

void HpglInterpreter::scale(const HpglInstruction& instruction) {
    const std::vector<double>& p = instruction.parameters;
    if (p.empty()) {
        scaling_ = false;
        scaleParameters_.clear();
        return;
    }
    if (!hasParameters(instruction, 4)) return;
    const int type = p.size() >= 5 ? static_cast<int>(p[4]) : 0;
    // Type 2 gives an origin and a factor per axis; the others the user units at P1 and P2. A
    // scale that would put every point in one place is passed over.
    const bool degenerate = type == 2 ? p[1] == 0 || p[3] == 0 : p[0] == p[1] || p[2] == p[3];
    if (degenerate || type < 0 || type > 2) {
        census_.tooFewParameters(instruction.name());
        return;
    }
    scaleParameters_ = p;
    scaling_ = true;
    updateScaling();
}

void HpglInterpreter::updateScaling() {
    if (!scaling_) return;
    const std::vector<double>& p = scaleParameters_;
    const int type = p.size() >= 5 ? static_cast<int>(p[4]) : 0;
    if (type == 2) {
        scaleX_ = p[1];
        scaleY_ = p[3];
        originX_ = p1_.x - p[0] * scaleX_;
        originY_ = p1_.y - p[2] * scaleY_;
        return;
    }
    scaleX_ = (p2_.x - p1_.x) / (p[1] - p[0]);
    scaleY_ = (p2_.y - p1_.y) / (p[3] - p[2]);
    double offsetX = 0, offsetY = 0;
    if (type == 1) {
        // Isotropic: the smaller factor on both axes, the picture placed within P1 and P2 at the
        // given percentages (centred unless told).
        const double factor = std::fmin(std::fabs(scaleX_), std::fabs(scaleY_));
        const double left = p.size() >= 6 ? p[5] / 100.0 : 0.5;
        const double bottom = p.size() >= 7 ? p[6] / 100.0 : 0.5;
        const double spareX = (p2_.x - p1_.x) - factor * std::copysign(1.0, scaleX_) * (p[1] - p[0]);
        const double spareY = (p2_.y - p1_.y) - factor * std::copysign(1.0, scaleY_) * (p[3] - p[2]);
        scaleX_ = std::copysign(factor, scaleX_);
        scaleY_ = std::copysign(factor, scaleY_);
        offsetX = spareX * left;
        offsetY = spareY * bottom;
    }
    originX_ = p1_.x + offsetX - p[0] * scaleX_;
    originY_ = p1_.y + offsetY - p[2] * scaleY_;
}

void HpglInterpreter::rotate(const HpglInstruction& instruction) {
    const double angle = instruction.parameters.empty() ? 0.0 : instruction.parameters[0];
    const double turns = angle / 90.0;
    if (turns != std::trunc(turns)) {
        census_.tooFewParameters(instruction.name());
        return;
    }
    rotation_ = static_cast<int>(std::fmod(std::fmod(turns, 4.0) + 4.0, 4.0)) * 90;
}

void HpglInterpreter::circle(const HpglInstruction& instruction) {
    if (!hasParameters(instruction, 1)) return;
    // Drawn whatever the pen, from the circle's point at 0 degrees (180 for a negative radius).
    const double radius = plotterLength(instruction.parameters[0]);
    const Point start{at_.x + radius, at_.y};
    if (radius == 0) return;
    emitArc(at_, start, 360.0);
}

void HpglInterpreter::arc(const HpglInstruction& instruction, bool relative) {
    if (!hasParameters(instruction, 3)) return;
    const std::vector<double>& p = instruction.parameters;
    const Point centre = givenPoint(p[0], p[1], relative);
    const double sweep = plotterSweep(p[2]);
    // With the pen up the arc only moves the pen to its end.
    at_ = penDown_ ? emitArc(centre, at_, sweep) : turned(at_, centre, sweep);
}

void HpglInterpreter::rectangle(const HpglInstruction& instruction, bool relative) {
    if (!hasParameters(instruction, 2)) return;
    const Point corner = givenPoint(instruction.parameters[0], instruction.parameters[1], relative);
    // A filled rectangle is milled as its outline, as an edged one is; the pen stays where it was.
    const Point a = at_, b{corner.x, at_.y}, d{at_.x, corner.y};
    emitLine(a, b);
    emitLine(b, corner);
    emitLine(corner, d);
    emitLine(d, a);
}

void HpglInterpreter::wedge(const HpglInstruction& instruction) {
    if (!hasParameters(instruction, 3)) return;
    const std::vector<double>& p = instruction.parameters;
    const double radius = plotterLength(p[0]);
    const double start = radians(plotterSweep(p[1]));
    const Point edge{at_.x + radius * std::cos(start), at_.y + radius * std::sin(start)};
    emitLine(at_, edge);
    const Point end = emitArc(at_, edge, plotterSweep(p[2]));
    emitLine(end, at_);
}

void HpglInterpreter::polygonMode(const HpglInstruction& instruction) {
    const int mode = instruction.parameters.empty() ? 0 : static_cast<int>(instruction.parameters[0]);
    if (mode == 0) {
        polygon_.clear();
        polygonMode_ = true;
        polygonDrawn_ = false;
        subpolygonOpen_ = false;
    } else if (polygonMode_) {
        closeSubpolygon();
        if (mode == 2) polygonMode_ = false;
    }
}

void HpglInterpreter::closeSubpolygon() {
    if (!subpolygonOpen_) return;
    subpolygonOpen_ = false;
    const PlotPoint end = polygon_.back().to;
    if (end.x != subpolygonStart_.x || end.y != subpolygonStart_.y)
        polygon_.push_back({end, subpolygonStart_, {}, 0.0, false});
}

void HpglInterpreter::drawPolygon() {
    // A board program fills a pad and then edges it: the outline is milled once.
    if (polygonMode_ || polygonDrawn_) return;
    polygonDrawn_ = true;
    for (const PolygonPiece& piece : polygon_) handOn(piece);
}

bool HpglInterpreter::hasParameters(const HpglInstruction& instruction, std::size_t count) {
    if (instruction.parameters.size() >= count) return true;
    census_.tooFewParameters(instruction.name());
    return false;
}

HpglInterpreter::Point HpglInterpreter::givenPoint(double x, double y, bool relative) const {
    if (!relative) return plotterPoint(x, y);
    const Point offset = plotterOffset(x, y);
    return {at_.x + offset.x, at_.y + offset.y};
}

HpglInterpreter::Point HpglInterpreter::turned(const Point& p, const Point& centre, double degrees) {
    const double turn = radians(degrees);
    const double dx = p.x - centre.x, dy = p.y - centre.y;
    return {centre.x + dx * std::cos(turn) - dy * std::sin(turn), centre.y + dx * std::sin(turn) + dy * std::cos(turn)};
}

HpglInterpreter::Point HpglInterpreter::plotterPoint(double x, double y) const {
    if (!scaling_) return {x, y};
    return {originX_ + scaleX_ * x, originY_ + scaleY_ * y};
}

HpglInterpreter::Point HpglInterpreter::plotterOffset(double dx, double dy) const {
    if (!scaling_) return {dx, dy};
    return {scaleX_ * dx, scaleY_ * dy};
}

double HpglInterpreter::plotterLength(double length) const { return scaling_ ? length * std::fabs(scaleX_) : length; }

double HpglInterpreter::plotterSweep(double sweepDegrees) const {
    return scaling_ && (scaleX_ < 0) != (scaleY_ < 0) ? -sweepDegrees : sweepDegrees;
}

PlotPoint HpglInterpreter::millimetres(const Point& p) const {
    // A stroke starts where the one before ended: its point is converted already.
    if (p.x == converted_.x && p.y == converted_.y && rotation_ == convertedRotation_) return convertedMillimetres_;
    // RO turns the plotter's axes counter-clockwise about its origin.
    double x = p.x, y = p.y;
    switch (rotation_) {
    case 90:
        x = -p.y, y = p.x;
        break;
    case 180:
        x = -p.x, y = -p.y;
        break;
    case 270:
        x = p.y, y = -p.x;
        break;
    default:
        break;
    }
    converted_ = p;
    convertedRotation_ = rotation_;
    convertedMillimetres_ = {x / unitsPerMm_ + 0.0, y / unitsPerMm_ + 0.0};
    return convertedMillimetres_;
}

void HpglInterpreter::emitLine(const Point& from, const Point& to) {
    handOn({millimetres(from), millimetres(to), {}, 0.0, false});
}

HpglInterpreter::Point HpglInterpreter::emitArc(const Point& centre, const Point& from, double sweepDegrees) {
    const bool whole = std::fabs(sweepDegrees) >= 360.0;
    const Point to = whole ? from : turned(from, centre, sweepDegrees);
    if (sweepDegrees != 0)
        handOn({millimetres(from), millimetres(to), millimetres(centre),
                whole ? std::copysign(360.0, sweepDegrees) : sweepDegrees, true});
    return to;
}

void HpglInterpreter::handOn(const PolygonPiece& piece) {
    if (polygonMode_) {
        if (!subpolygonOpen_) {
            subpolygonOpen_ = true;
            subpolygonStart_ = piece.from;
        }
        polygon_.push_back(piece);
        return;
    }
    ++strokes_;
    if (piece.isArc)
        sink_.arc(piece.from, piece.to, piece.centre, piece.sweepDegrees);
    else
        sink_.line(piece.from, piece.to);
}

}  // namespace tornel::core

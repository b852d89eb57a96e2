// Curves as program lines: fitted arcs and lines, polyline bulges and arcs by their end and R.
#include "dxf/dxf_milling_writer.h"

#include <numbers>

namespace tornel::core::dxf_milling {

void MillingWriter::cutCurve(const PlaneCurve& curve, std::size_t line) {
    beginEntity(line);
    const std::vector<PathPiece> pieces = fitArcsAndLines(curve, options_.chordTolerance);
    const DxfPoint start = rounded(curve.pointAt(curve.start()));
    if (!tool_.standsAtDepth(start)) tool_.enterAt("G0 X", start);
    DxfPoint at = start;
    cutPieces(pieces, at);
    endEntity();
}

void MillingWriter::cutPieces(const std::vector<PathPiece>& pieces, DxfPoint& at) {
    for (const PathPiece& piece : pieces) {
        const DxfPoint to = rounded(piece.end);
        if (to == at) continue;
        if (piece.arc)
            cutFittedArc(at, to, piece);
        else
            cutStraight(to);
        at = to;
    }
}

void MillingWriter::cutFittedArc(const DxfPoint& from, const DxfPoint& to, const PathPiece& piece) {
    const double r = std::hypot(piece.end.x - piece.centre.x, piece.end.y - piece.centre.y);
    if (!(r < kFlattestArc)) return cutStraight(to);
    const std::string_view move = piece.counterClockwise ? "G3 X" : "G2 X";
    const double turn = piece.counterClockwise ? 1.0 : -1.0;
    const double fromAngle = std::atan2(from.y - piece.centre.y, from.x - piece.centre.x);
    const double toAngle = std::atan2(to.y - piece.centre.y, to.x - piece.centre.x);
    double sweep = std::fmod(turn * (toAngle - fromAngle), 2 * std::numbers::pi);
    if (sweep <= 0) sweep += 2 * std::numbers::pi;
    const double sweepDegrees = sweep * 180.0 / std::numbers::pi;
    if (isNearHalfTurn(sweepDegrees)) {
        const double middleAngle = fromAngle + turn * sweep / 2;
        const DxfPoint middle =
            rounded({piece.centre.x + r * std::cos(middleAngle), piece.centre.y + r * std::sin(middleAngle)});
        const NumberText radius(r);
        cutArc(move, middle, radius);
        cutArc(move, to, radius);
        return;
    }
    cutArc(move, to, NumberText(sweepDegrees > 180.0 ? -r : r));
}

void MillingWriter::cutArc(std::string_view move, const DxfPoint& to, const NumberText& radius) {
    tool_.cut(to, {move, NumberText(to.x), " Y", NumberText(to.y), " R", radius});
}

void MillingWriter::cutSegment(const DxfPoint& from, const DxfPoint& to, const std::optional<DxfValue>& bulgeText,
                               bool turnedOver) {
    const long double bulge = bulgeText ? number(*bulgeText) : 0.0L;
    if (bulge == 0 || to == from) {
        cutStraight(to);
        return;
    }
    cutBulge(from, to, turnedOver ? -bulge : bulge);
}

void MillingWriter::cutBulge(const DxfPoint& from, const DxfPoint& to, long double bulge) {
    const long double dx = static_cast<long double>(to.x) - from.x;
    const long double dy = static_cast<long double>(to.y) - from.y;
    const long double chord = std::hypot(dx, dy);
    const long double magnitude = std::fabs(bulge);
    // The radius of the arc through the written vertices, not rounded: near half a turn a
    // radius off by a thousandth moves the centre by a tenth of a millimetre, or leaves
    // a half circle's radius too short to reach across, which a controller refuses.
    const double r = static_cast<double>(chord * (1 + magnitude * magnitude) / (4 * magnitude));
    const std::string_view move = bulge > 0 ? "G3 X" : "G2 X";
    const long double sweepDegrees = 4 * std::atan(magnitude) * 180.0L / std::numbers::pi_v<long double>;
    if (isNearHalfTurn(sweepDegrees)) {
        // The arc's middle lies off the chord's middle by the sagitta, bulge times half the
        // chord, on the right of the way for a counter-clockwise arc.
        const DxfPoint middle{roundToThousandth(from.x + dx / 2 + bulge / 2 * dy),
                              roundToThousandth(from.y + dy / 2 - bulge / 2 * dx)};
        const NumberText radius(r);
        cutArc(move, middle, radius);
        cutArc(move, to, radius);
        return;
    }
    cutArc(move, to, NumberText(magnitude > 1 ? -r : r));
}

}  // namespace tornel::core::dxf_milling

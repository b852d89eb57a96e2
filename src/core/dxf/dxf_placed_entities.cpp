// The entities of blocks, cut where the inserts that place them put them: points and vertices
// mapped, circles and arcs kept round where the insert keeps them round, elliptical otherwise.
#include "dxf/dxf_milling_writer.h"

#include <numbers>

#include "dxf/ellipse_curve.h"

namespace tornel::core::dxf_milling {

// The centre and radius are converted to millimetres before mapping, so every later step works in
// millimetres.
void MillingWriter::placedCircle(const DxfCircleEntity& circle) {
    const PlaneTransform map = entityMap(circle.extrusionZ);
    const PlanePoint centre = millimetres(circle.centreX, circle.centreY);
    const double r = static_cast<double>(number(circle.radius) * units_.millimetres);
    // A map that does not keep circles round cuts the whole circle as an elliptical curve from 0
    // to 360 degrees. One that keeps them writes a circle at the mapped, rounded centre, with its
    // radius scaled by circleScale and rounded to a thousandth.
    if (!map.keepsCircles())
        return cutCurve(EllipseCurve::ofMappedArc(map, centre, r, 0.0, 360.0), circle.centreX.line);
    const DxfPoint at = rounded(map.apply(centre));
    writeCircle(at.x, at.y, roundToThousandth(r * map.circleScale()), circle.centreX.line);
}

void MillingWriter::placedArc(const DxfArcEntity& arc) {
    const PlaneTransform map = entityMap(arc.extrusionZ);
    const PlanePoint centre = millimetres(arc.centreX, arc.centreY);
    const double r = static_cast<double>(number(arc.radius) * units_.millimetres);
    const double startAngle = static_cast<double>(number(arc.startAngle));
    const double endAngle = static_cast<double>(number(arc.endAngle));
    if (!map.keepsCircles()) {
        // The sweep runs counter-clockwise and lies in (0, 360]. For example, start 350 and end 10
        // give fmod(-340, 360) = -340, plus 360, so a sweep of 20 degrees. Equal angles give 360,
        // a whole circle.
        double sweep = std::fmod(endAngle - startAngle, 360.0);
        if (sweep <= 0) sweep += 360.0;
        return cutCurve(EllipseCurve::ofMappedArc(map, centre, r, startAngle, startAngle + sweep), arc.centreX.line);
    }
    // A negative determinant means the map reverses the direction of turning. The centre and angle
    // are then taken through kTurnedOver composed with the map, and writeArc is told the arc is
    // turned over.
    const bool turnedOver = map.determinant() < 0;
    const PlaneTransform turning = turnedOver ? kTurnedOver.after(map) : map;
    const DxfPoint at = rounded(turning.apply(centre));
    // The turn is the angle the map gives its X axis. Where xx is 0 and yx is 1, the turn is 90
    // degrees, and an arc from 0 to 45 degrees is written from 90 to 135.
    const double turn = std::atan2(turning.yx, turning.xx) * 180.0 / std::numbers::pi;
    writeArc(at.x, at.y, roundToThousandth(r * map.circleScale()), startAngle + turn, endAngle + turn, turnedOver,
             arc.centreX.line);
}

void MillingWriter::placedPolyline(const DxfPolylineEntity& polyline) {
    const PlaneTransform map = entityMap(polyline.extrusionZ);
    std::vector<PlanePoint> own;
    for (const DxfPolylineVertex& vertex : polyline.vertices) own.push_back(millimetres(vertex.x, vertex.y));
    // front() needs at least one vertex.
    beginEntity(polyline.vertices.front().x.line);
    const DxfPoint first = rounded(map.apply(own.front()));
    // When the tool already stands at depth on the first point, the cut goes on without a lift.
    // Otherwise an entry is planned, and it is written only when a segment cuts from it.
    if (tool_.standsAtDepth(first))
        cutStraight(first);
    else
        tool_.enterAt("G0 X", first);
    DxfPoint at = first;
    for (std::size_t i = 1; i < own.size(); ++i)
        cutPlacedSegment(map, own[i - 1], own[i], polyline.vertices[i - 1].bulge, at);
    // The closing segment takes its bulge from the last vertex.
    if (!polyline.cutShort && polyline.flags && isClosed(*polyline.flags))
        cutPlacedSegment(map, own.back(), own.front(), polyline.vertices.back().bulge, at);
    endEntity();
}

void MillingWriter::insertBegun(const DxfInsertPlacement& insert) {
    const long double mm = units_.millimetres;
    const double rotation = static_cast<double>(numberOr(insert.rotation, 0.0L));
    const double xScale = static_cast<double>(numberOr(insert.xScale, 1.0L));
    const double yScale = static_cast<double>(numberOr(insert.yScale, 1.0L));
    const PlanePoint base{static_cast<double>(numberOr(insert.baseX, 0.0L) * mm),
                          static_cast<double>(numberOr(insert.baseY, 0.0L) * mm)};
    const long double columnSpacing = numberOr(insert.columnSpacing, 0.0L);
    const long double rowSpacing = numberOr(insert.rowSpacing, 0.0L);
    const PlanePoint offset = PlaneTransform::rotation(rotation).applyToVector(
        {static_cast<double>(insert.column * columnSpacing * mm), static_cast<double>(insert.row * rowSpacing * mm)});
    const PlanePoint at{static_cast<double>(numberOr(insert.insertX, 0.0L) * mm) + offset.x,
                        static_cast<double>(numberOr(insert.insertY, 0.0L) * mm) + offset.y};
    // The steps apply from right to left: base point to origin, scale, rotate, then move to the
    // insertion point. For example, base (10,0), scale 2, rotation 0 and insertion (100,0) take
    // block point (11,0) to (102,0).
    PlaneTransform local = PlaneTransform::translation(at.x, at.y)
                               .after(PlaneTransform::rotation(rotation))
                               .after(PlaneTransform::scaling(xScale, yScale))
                               .after(PlaneTransform::translation(-base.x, -base.y));
    if (mirrored(insert.extrusionZ)) local = kTurnedOver.after(local);
    // A nested insert's map is composed inside the map of the insert around it.
    Placement placement{placements_.empty() ? local : placements_.back().map.after(local), false};
    // A block scaled to nothing in one direction has no path to cut; one scaled beyond what
    // numbers hold has none a program can write.
    const double determinant = placement.map.determinant();
    const bool collapsed = !std::isfinite(determinant) || determinant == 0;
    if (collapsed && !insidePassedOverInsert())
        refuse("INSERT", insert.line,
               std::isfinite(determinant) ? "it scales its block to nothing" : "it scales its block beyond any size");
    // An element of an array whose spacing is 0 lies on one before it: it is not cut twice.
    const bool repeats = (insert.column > 0 && columnSpacing == 0) || (insert.row > 0 && rowSpacing == 0);
    placement.passedOver = collapsed || repeats;
    // The counter falls again in insertEnded, which pops this placement.
    if (placement.passedOver) ++passedOverPlacements_;
    placements_.push_back(placement);
}

void MillingWriter::insertEnded() {
    // Each call must pair with an earlier insertBegun, since back() needs a placement.
    if (placements_.back().passedOver) --passedOverPlacements_;
    placements_.pop_back();
}

PlaneTransform MillingWriter::entityMap(const std::optional<DxfValue>& extrusionZ) {
    const PlaneTransform& placement = placements_.back().map;
    // A mirrored extrusion turns the entity over in its own frame before the placement maps it.
    return mirrored(extrusionZ) ? placement.after(kTurnedOver) : placement;
}

void MillingWriter::cutPlacedSegment(const PlaneTransform& map, PlanePoint from, PlanePoint to,
                                     const std::optional<DxfValue>& bulgeText, DxfPoint& at) {
    long double bulge = bulgeText ? number(*bulgeText) : 0.0L;
    const DxfPoint end = rounded(map.apply(to));
    // A segment with no bulge, or one whose mapped end falls on the current point, is cut
    // straight.
    if (bulge == 0 || end == at) {
        cutStraight(end);
    } else if (map.keepsCircles()) {
        // Mirroring reverses the direction of the bulge's arc, so its sign is flipped.
        cutBulge(at, end, map.determinant() < 0 ? -bulge : bulge);
    } else {
        // Worked out counter-clockwise: a clockwise arc is one in the frame turned over.
        PlaneTransform turning = map;
        // X is negated in step with composing kTurnedOver, so the mapped points stay where they
        // were while the arc becomes counter-clockwise.
        if (bulge < 0) {
            turning = map.after(kTurnedOver);
            from.x = -from.x;
            to.x = -to.x;
            bulge = -bulge;
        }
        const double dx = to.x - from.x, dy = to.y - from.y;
        const double chord = std::hypot(dx, dy);
        const double b = static_cast<double>(bulge);
        // For chord 2 and bulge 1 (a half circle), r = 2·2/4 = 1 and the offset is 0, so the
        // centre is the chord's midpoint. The sweep is 4·atan(1), which is 180 degrees.
        const double r = chord * (1 + b * b) / (4 * b);
        // The centre lies left of the chord, by half the chord times the cotangent of half
        // the arc's angle.
        const double offset = (1 - b * b) / (4 * b);
        const PlanePoint centre{from.x + dx / 2 - offset * dy, from.y + dy / 2 + offset * dx};
        const double startDegrees = std::atan2(from.y - centre.y, from.x - centre.x) * 180.0 / std::numbers::pi;
        const double sweepDegrees = 4 * std::atan(b) * 180.0 / std::numbers::pi;
        const EllipseCurve arc =
            EllipseCurve::ofMappedArc(turning, centre, r, startDegrees, startDegrees + sweepDegrees);
        // The fitted pieces stay within the chord tolerance. Their last point may miss the rounded
        // end, so a straight cut closes the gap.
        cutPieces(fitArcsAndLines(arc, options_.chordTolerance), at);
        if (!(at == end)) cutStraight(end);
    }
    at = end;
}

}  // namespace tornel::core::dxf_milling

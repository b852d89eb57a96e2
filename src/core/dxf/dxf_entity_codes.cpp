// Which group code of each entity goes where: the fields of lines, circles, arcs, polylines and
// their vertices, points, ellipses, splines and inserts, and the header variables of the units.
#include "dxf/dxf_record_reader.h"

namespace tornel::core::dxf_reading {

// Flattened: every pair of the drawing comes through here, and the code tables of lines, circles
// and arcs called out of line cost as much as their work.
[[gnu::flatten]] bool EntityReader::readPair(int code, const DxfValue& value) {
    // Every pair is counted, code 0 included.
    ++pairsRead_;
    if (code == 0) return readEntityStart(value);
    // Only the code 2 right after a section's start names it; any other code clears the wait.
    if (code == 2 && sectionNamePending_ && value.text == "HEADER") inHeader_ = true;
    if (code == 2 && sectionNamePending_ && value.text == "BLOCKS") inBlocks_ = true;
    sectionNamePending_ = false;
    if (inHeader_) readHeaderCode(code, value);
    if (inBlocks_) readBlockCode(code, value);
    // Until a code 2 reading ENTITIES has come, pairs reach only the header and block tables.
    if (code == 2 && value.text == "ENTITIES") inEntities_ = true;
    if (!inEntities_) return true;

    // Codes 230 and 8 are kept whatever the record, for the entity that completes next.
    if (code == 230) recordExtrusion_ = value;
    if (code == 8) recordLayer_ = value.text;
    // An entity whose completing code never came stays open and takes the codes of the
    // entities after it, the first open one of line, circle and arc each code.
    bool taken = lineOpen_ && readLineCode(code, value);
    // A code that an open line took is not offered to circle or arc. With a line and a circle both
    // open, a 10 goes to the line. readArcCode reports nothing, so arc is always tried last.
    if (!taken && circleOpen_) taken = readCircleCode(code, value);
    if (!taken && arcOpen_) readArcCode(code, value);
    // The record's own table runs whether or not an open line, circle or arc took the code.
    switch (record_) {
    case Record::Polyline:
        readPolylineCode(code, value);
        break;
    case Record::SequencePolyline:
        // Only the flags are kept here; the vertices come as records of their own.
        if (code == 70) polylineFlags_ = value;
        break;
    case Record::SequenceVertex:
        readSequenceVertexCode(code, value);
        break;
    case Record::Point:
        keepUnderCode(code, value, {{10, &point_.x}, {20, &point_.y}});
        break;
    case Record::Ellipse:
        readEllipseCode(code, value);
        break;
    case Record::Spline:
        readSplineCode(code, value);
        break;
    case Record::Insert:
        readInsertCode(code, value);
        break;
    default:
        break;
    }
    // Every pair other than a code 0 answers true.
    return true;
}

void EntityReader::readHeaderCode(int code, const DxfValue& value) {
    // headerVariable_ is the last code 9 name. Only a code 70 after $INSUNITS or $MEASUREMENT is
    // kept, and a later 70 under the same name replaces it.
    if (code == 9) headerVariable_ = value.text;
    if (code != 70) return;
    if (headerVariable_ == "$INSUNITS") headerUnits_.insUnits = value;
    if (headerVariable_ == "$MEASUREMENT") headerUnits_.measurement = value;
}

// Every field listed under the code takes the value, and a later value replaces an earlier one.
void EntityReader::keepOptionalUnderCode(int code, const DxfValue& value, std::initializer_list<OptionalField> fields) {
    for (const OptionalField& each : fields)
        if (each.code == code) *each.field = value;
}

void EntityReader::readEllipseCode(int code, const DxfValue& value) {
    keepOptionalUnderCode(code, value,
                          {{10, &ellipse_.centreX},
                           {20, &ellipse_.centreY},
                           {11, &ellipse_.majorX},
                           {21, &ellipse_.majorY},
                           {40, &ellipse_.ratio},
                           {41, &ellipse_.startParameter},
                           {42, &ellipse_.endParameter}});
}

void EntityReader::readSplineCode(int code, const DxfValue& value) {
    // An x from code 10 to 13 waits in splineX_. The y's code picks where the point goes: 20
    // control point, 21 fit point, 22 start tangent, 23 end tangent. A y with no x waiting is
    // dropped, and a second x replaces the first.
    auto pointOf = [&](const DxfValue& y) {
        const DxfValuePoint point{*splineX_, y};
        splineX_.reset();
        return point;
    };
    keepOptionalUnderCode(code, value, {{70, &spline_.flags}, {71, &spline_.degree}});
    switch (code) {
    case 40:
        // Knots and weights are appended in the order they are read.
        spline_.knots.push_back(value);
        break;
    case 41:
        spline_.weights.push_back(value);
        break;
    case 10:
    case 11:
    case 12:
    case 13:
        splineX_ = value;
        break;
    case 20:
        if (splineX_) spline_.controlPoints.push_back(pointOf(value));
        break;
    case 21:
        if (splineX_) spline_.fitPoints.push_back(pointOf(value));
        break;
    case 22:
        if (splineX_) spline_.startTangent = pointOf(value);
        break;
    case 23:
        if (splineX_) spline_.endTangent = pointOf(value);
        break;
    default:
        break;
    }
}

void EntityReader::readInsertCode(int code, const DxfValue& value) {
    keepOptionalUnderCode(code, value,
                          {{2, &insertBlock_},
                           {10, &insert_.insertX},
                           {20, &insert_.insertY},
                           {41, &insert_.xScale},
                           {42, &insert_.yScale},
                           {50, &insert_.rotation},
                           {44, &insert_.columnSpacing},
                           {45, &insert_.rowSpacing},
                           {70, &insertColumns_},
                           {71, &insertRows_}});
}

void EntityReader::readSequenceVertexCode(int code, const DxfValue& value) {
    switch (code) {
    case 10:
        vertex_.x = value;
        break;
    case 20:
        vertex_.y = value;
        // vertexHasY_ records that code 20 came, since x and bulge alone do not make a vertex
        // point.
        vertexHasY_ = true;
        break;
    case 42:
        vertex_.bulge = value;
        break;
    case 70:
        vertexFlags_ = value;
        break;
    default:
        break;
    }
}

// Only the first field listed under the code takes the value; false means no field has the code,
// so the caller may offer it elsewhere.
bool EntityReader::keepUnderCode(int code, const DxfValue& value, std::initializer_list<CodeField> fields) {
    for (const CodeField& each : fields) {
        if (each.code != code) continue;
        *each.field = value;
        return true;
    }
    return false;
}

// Codes 10, 20 and 11 are stored; 21 completes the line. It closes the line and builds
// completedLine_ from the earlier fields, each passed through placed with the completing pair's
// line. Other codes are not taken.
bool EntityReader::readLineCode(int code, const DxfValue& value) {
    switch (code) {
    case 10:
        line_.startX = value;
        return true;
    case 20:
        line_.startY = value;
        return true;
    case 11:
        line_.endX = value;
        return true;
    case 21:
        break;
    default:
        return false;
    }
    line_.endY = value;
    lineOpen_ = false;
    completedLine_ = {placed(line_.startX, value.line), placed(line_.startY, value.line),
                      placed(line_.endX, value.line), value};
    complete(Record::Line);
    return true;
}

// Code 40 completes the circle, the way 21 completes a line.
bool EntityReader::readCircleCode(int code, const DxfValue& value) {
    switch (code) {
    case 10:
        circle_.centreX = value;
        return true;
    case 20:
        circle_.centreY = value;
        return true;
    case 40:
        break;
    default:
        return false;
    }
    circle_.radius = value;
    circleOpen_ = false;
    completedCircle_ = {placed(circle_.centreX, value.line), placed(circle_.centreY, value.line), value, {}};
    complete(Record::Circle);
    return true;
}

// Code 51 completes the arc, after 10, 20, 40 and 50 in any order.
void EntityReader::readArcCode(int code, const DxfValue& value) {
    switch (code) {
    case 10:
        arc_.centreX = value;
        return;
    case 20:
        arc_.centreY = value;
        return;
    case 40:
        arc_.radius = value;
        return;
    case 50:
        arc_.startAngle = value;
        return;
    case 51:
        break;
    default:
        return;
    }
    arc_.endAngle = value;
    arcOpen_ = false;
    completedArc_ = {placed(arc_.centreX, value.line),
                     placed(arc_.centreY, value.line),
                     placed(arc_.radius, value.line),
                     placed(arc_.startAngle, value.line),
                     value,
                     {}};
    complete(Record::Arc);
}

// x is the last code 10 read, and each 20 appends a vertex with it. A 42 gives its bulge to the
// last vertex and is dropped before the first.
void EntityReader::readPolylineCode(int code, const DxfValue& value) {
    switch (code) {
    case 10:
        vertexX_ = value;
        break;
    case 20:
        polyline_.vertices.push_back({placed(vertexX_, value.line), value, {}});
        break;
    case 42:
        if (!polyline_.vertices.empty()) polyline_.vertices.back().bulge = value;
        break;
    case 70:
        polylineFlags_ = value;
        break;
    default:
        break;
    }
}

}  // namespace tornel::core::dxf_reading

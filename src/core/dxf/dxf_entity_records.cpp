// Entities begun by group 0 and ended by the next: what goes to the sink, on which layer, and what
// the report counts as passed over.
#include "dxf/dxf_record_reader.h"

namespace tornel::core::dxf_reading {

// The post-increment test is true only on the first call, so firstStrayLine keeps the index of the
// first stray line.
void EntityReader::strayLine(std::size_t line) {
    if (report_.strayLines++ == 0) report_.firstStrayLine = line;
}

// The record is marked once, so a record that loses two pairs still counts as one lost entity.
// Lines outside any record count nothing. Only the first lost entity's name and line are kept.
void EntityReader::pairLost() {
    if (record_ == Record::None || recordLostPair_) return;
    recordLostPair_ = true;
    if (report_.lostEntities++ != 0) return;
    report_.firstLostEntity = recordName_;
    report_.firstLostEntityLine = recordLine_;
}

// The header is ended first, so the sink gets headerRead even when no section follows it. The
// cut-short flags must be set before endRecord and endSequence, since those hand the polylines to
// the sink. The record ends before the sequence so that its last vertex is appended first.
void EntityReader::finish(bool atEof) {
    endHeader();
    if (!atEof && pairsRead_ > 0) {
        report_.endsWithoutEof = true;
        if (record_ == Record::Polyline) polyline_.cutShort = true;
        sequence_.cutShort = true;
    }
    endRecord();
    endSequence();
    endBlock();
}

// A group 0 is what ends the previous record, so that record is closed before anything of the new
// one is set. Only EOF returns false.
bool EntityReader::readEntityStart(const DxfValue& value) {
    endRecord();
    const std::string_view name = value.text;
    recordName_ = name;
    recordLine_ = value.line;
    // VERTEX continues a sequence only while a POLYLINE is open inside the entity section.
    const bool continuesSequence = name == "VERTEX" && sequenceOpen_ && inEntities_;
    // SEQEND ends the sequence; any other entity, or the section's end, ends one that lacks it.
    if (!continuesSequence) endSequence();
    sectionNamePending_ = name == "SECTION";
    if (name == "EOF" || name == "ENDSEC" || name == "SECTION") endHeader();
    if (name == "EOF") return false;
    if (name == "ENDSEC") inEntities_ = false;
    if (inBlocks_) readBlockEntityStart(value);
    // Outside the entity section, only section and block bookkeeping happens.
    if (!inEntities_) return true;
    if (continuesSequence) {
        record_ = Record::SequenceVertex;
        // Line numbers set to kNoLine mark the coordinates as unread. A vertex whose Y never comes
        // is dropped in endSequenceVertex.
        vertex_ = {{{}, kNoLine}, {{}, kNoLine}, {}};
        vertexHasY_ = false;
        vertexFlags_.reset();
        return true;
    }
    if (name == "LINE") {
        lineOpen_ = true;
        record_ = Record::Line;
    } else if (name == "CIRCLE") {
        circleOpen_ = true;
        record_ = Record::Circle;
    } else if (name == "ARC") {
        arcOpen_ = true;
        record_ = Record::Arc;
    } else if (name == "LWPOLYLINE") {
        record_ = Record::Polyline;
        polyline_.vertices.clear();
        polyline_.cutShort = false;
    } else if (name == "POINT") {
        record_ = Record::Point;
        // Resetting to kNoLine lets endNewerRecord drop a POINT that gave no Y.
        point_ = {{{}, kNoLine}, {{}, kNoLine}};
    } else if (name == "ELLIPSE") {
        record_ = Record::Ellipse;
        ellipse_ = {};
        ellipse_.line = value.line;
    } else if (name == "SPLINE") {
        record_ = Record::Spline;
        spline_ = {};
        spline_.line = value.line;
        splineX_.reset();
    } else if (name == "INSERT") {
        record_ = Record::Insert;
        insert_ = {};
        insert_.line = value.line;
        insertBlock_.reset();
        insertColumns_.reset();
        insertRows_.reset();
    } else if (name == "POLYLINE") {
        // Counted as passed over, when it is no 2D polyline, once its flags are known.
        record_ = Record::SequencePolyline;
        // The VERTEX records that follow belong to this sequence until SEQEND, another entity or
        // ENDSEC ends it.
        sequenceOpen_ = true;
        sequence_.vertices.clear();
        sequence_.cutShort = false;
    } else {
        record_ = Record::Other;
        countPassedOver(name);
    }
    return true;
}

void EntityReader::endHeader() {
    if (!inHeader_) return;
    inHeader_ = false;
    sink_.headerRead(headerUnits_);
}

// A damaged record goes whole. For a POLYLINE, its own flags, extrusion and layer are copied into
// sequence_ here, because forgetRecord clears them before its vertices are read.
void EntityReader::endRecord() {
    if (recordLostPair_) {
        passOverDamagedRecord();
        return;
    }
    if (record_ == Record::SequenceVertex) endSequenceVertex();
    if (record_ == Record::SequencePolyline) {
        sequence_.flags = polylineFlags_;
        sequence_.extrusionZ = recordExtrusion_;
        sequenceOnChosenLayer_ = onChosenLayer();
        sequenceIsSpatial_ = hasFlag(polylineFlags_, kSpatialPolyline);
        if (sequenceIsSpatial_) countPassedOver("POLYLINE");
    }
    // A vertex is always chosen here; its polyline's layer decides later, in endSequence.
    const bool chosen = record_ == Record::SequenceVertex || onChosenLayer();
    // LINE, CIRCLE and ARC count as milled only once a group completed them (completedCount_ > 0).
    // The other kinds count as soon as they open.
    const bool milled = completedCount_ > 0 || record_ == Record::Polyline || record_ == Record::Point ||
                        record_ == Record::Ellipse || record_ == Record::Spline;
    if (!chosen && milled) ++report_.entitiesOnOtherLayers;
    if (record_ == Record::Polyline && chosen) {
        polyline_.flags = polylineFlags_;
        polyline_.extrusionZ = recordExtrusion_;
        sink_.polylineCompleted(polyline_);
    }
    // The extrusion is taken at the record's end because group 230 may come after the groups that
    // completed the entity.
    for (std::size_t i = 0; i < completedCount_ && chosen; ++i) {
        switch (completed_[i]) {
        case Record::Line:
            sink_.lineCompleted(completedLine_);
            break;
        case Record::Circle:
            completedCircle_.extrusionZ = recordExtrusion_;
            sink_.circleCompleted(completedCircle_);
            break;
        default:
            completedArc_.extrusionZ = recordExtrusion_;
            sink_.arcCompleted(completedArc_);
            break;
        }
    }
    completedCount_ = 0;
    if (chosen) endNewerRecord();
    // An INSERT is placed whether or not its own layer was chosen.
    if (record_ == Record::Insert) placeInsert();
    forgetRecord();
}

// The flag is cleared here, so the next record starts undamaged.
void EntityReader::passOverDamagedRecord() {
    // A polyline that lost a vertex, or its own flags, has lost its shape: all of it goes.
    if (record_ == Record::SequenceVertex || record_ == Record::SequencePolyline) sequenceLostPair_ = true;
    recordLostPair_ = false;
    completedCount_ = 0;
    forgetRecord();
}

// The layer returns to the default, so an entity without group 8 lies on "0".
void EntityReader::forgetRecord() {
    record_ = Record::None;
    recordExtrusion_.reset();
    recordLayer_ = kDefaultLayer;
    polylineFlags_.reset();
}

// An empty list chooses every layer.
bool EntityReader::onChosenLayer() const {
    if (onlyLayers_.empty()) return true;
    const std::string_view layer = recordsLayer();
    for (const std::string& each : onlyLayers_)
        if (each == layer) return true;
    return false;
}

// Blanks are stripped before comparing. For example, a block entity on "0" placed by an INSERT
// whose insertLayer_ is "CUT" counts as on "CUT". When insertLayer_ is empty, it stays on "0".
std::string_view EntityReader::recordsLayer() const {
    const std::string_view layer = withoutBlanks(recordLayer_);
    return layer == kDefaultLayer && !insertLayer_.empty() ? insertLayer_ : layer;
}

void EntityReader::endNewerRecord() {
    switch (record_) {
    case Record::Point:
        if (point_.y.line != kNoLine) sink_.pointCompleted({placed(point_.x, point_.y.line), point_.y});
        break;
    case Record::Ellipse:
        ellipse_.extrusionZ = recordExtrusion_;
        sink_.ellipseCompleted(ellipse_);
        break;
    case Record::Spline:
        sink_.splineCompleted(spline_);
        break;
    default:
        break;
    }
}

// Control points of a spline frame (vertex flag 16) are left out.
void EntityReader::endSequenceVertex() {
    if (!vertexHasY_ || hasFlag(vertexFlags_, kFrameControlPoint)) return;
    sequence_.vertices.push_back({placed(vertex_.x, vertex_.y.line), vertex_.y, vertex_.bulge});
}

// A spatial or damaged sequence is neither sent nor counted as on another layer. A spatial one was
// already counted as passed over in endRecord.
void EntityReader::endSequence() {
    if (!sequenceOpen_) return;
    sequenceOpen_ = false;
    const bool lost = sequenceLostPair_;
    sequenceLostPair_ = false;
    if (sequenceIsSpatial_ || lost) return;
    if (sequenceOnChosenLayer_)
        sink_.polylineCompleted(sequence_);
    else
        ++report_.entitiesOnOtherLayers;
}

// Parts of other records and section markers are never counted, and neither is an ATTDEF inside a
// block definition. Once kListedKinds names are listed, any new kind only raises
// otherPassedOverEntities.
void EntityReader::countPassedOver(std::string_view name) {
    if (name == "VERTEX" || name == "SEQEND" || name == "ATTRIB" || name == "SECTION") return;
    if (name == "ATTDEF" && readingBlock_) return;
    for (DxfReadingReport::Kind& kind : report_.passedOverEntities) {
        if (kind.name == name) {
            ++kind.count;
            return;
        }
    }
    if (report_.passedOverEntities.size() < kListedKinds)
        report_.passedOverEntities.push_back({std::string(name), 1});
    else
        ++report_.otherPassedOverEntities;
}

}  // namespace tornel::core::dxf_reading

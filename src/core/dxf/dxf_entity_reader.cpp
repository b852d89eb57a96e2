#include "dxf/dxf_entity_reader.h"

#include <array>
#include <charconv>
#include <initializer_list>
#include <string>
#include <unordered_map>

#include "base/line_loop.h"

namespace tornel::core {
namespace {

constexpr std::size_t kNoLine = static_cast<std::size_t>(-1);

constexpr std::string_view kDefaultLayer = "0";

// Kinds of passed-over entities listed by name; a foreign file could otherwise name a new kind
// in every entity.
constexpr std::size_t kListedKinds = 16;

// A group code is a whole number of at most four digits. Writers differ in the blanks around it
// (AutoCAD right-aligns it in three places, others write none), and a text editor may have put
// a byte order mark before the first.
bool readGroupCode(std::string_view line, bool firstLine, int& code) {
    if (firstLine && line.substr(0, 3) == "\xEF\xBB\xBF") line.remove_prefix(3);
    while (!line.empty() && line.front() == ' ') line.remove_prefix(1);
    while (!line.empty() && line.back() == ' ') line.remove_suffix(1);
    if (line.empty() || line.size() > 4) return false;
    code = 0;
    for (char c : line) {
        if (c < '0' || c > '9') return false;
        code = code * 10 + (c - '0');
    }
    return true;
}

// A value that never came borrows the line of the code that completed its entity, so that an
// error about it still names a line of the entity.
DxfValue placed(DxfValue value, std::size_t completingLine) {
    if (value.line == kNoLine) value.line = completingLine;
    return value;
}

// The entity that group 0 began last: codes that belong to the entity as a whole (its polyline
// vertices, its extrusion) are taken for it. An old-style polyline is a sequence: its own record
// (flags, extrusion), one record for each vertex, and SEQEND.
enum class Record {
    None,
    Line,
    Circle,
    Arc,
    Polyline,
    SequencePolyline,
    SequenceVertex,
    Point,
    Ellipse,
    Spline,
    Insert,
    Other
};

std::string_view withoutBlanks(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    return text;
}

// Whether an integer flags value holds any of the bits of mask. Flags that are no integer hold
// none here; the milling program names them when it reads the closed flag.
bool hasFlag(const std::optional<DxfValue>& flags, int mask) {
    if (!flags) return false;
    const std::string_view text = withoutBlanks(flags->text);
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && (value & mask) != 0;
}

// Vertex flag 16: a control point of a spline frame, which the curve only approaches.
constexpr int kFrameControlPoint = 16;
// Polyline flags 8, 16 and 64: a 3D polyline, a polygon mesh, a polyface mesh.
constexpr int kSpatialPolyline = 8 | 16 | 64;

// Whether text holds a whole number, and which.
bool readWholeNumber(std::string_view text, long long& value) {
    text = withoutBlanks(text);
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size();
}

// A block of the blocks section: its base point and the group code and value pairs of its
// entities, group 0 included, to be read again wherever an INSERT places it.
struct Block {
    std::optional<DxfValue> baseX, baseY;
    struct Pair {
        int code;
        DxfValue value;
    };
    std::vector<Pair> pairs;
    std::size_t entityCount = 0;
};

// What the reading of the entity section and of every block it places share.
struct Reading {
    DxfEntitySink& sink;
    const std::vector<std::string>& onlyLayers;
    DxfReadingReport report;
    std::unordered_map<std::string_view, Block> blocks;
    std::vector<std::string_view> placing;  // the blocks being placed, outermost first
    std::size_t placed = 0;                 // entities and placements made by inserts so far
};

class EntityReader {
public:
    explicit EntityReader(Reading& reading) : reading_(reading), sink_(reading.sink), onlyLayers_(reading.onlyLayers) {}
    // Reads a block's entities for an insert whose entities lie on insertLayer.
    EntityReader(Reading& reading, std::string_view insertLayer) : EntityReader(reading) {
        inEntities_ = true;
        readingBlock_ = true;
        insertLayer_ = insertLayer;
    }

    // Returns false at the end of the file.
    bool readPair(int code, const DxfValue& value) {
        ++pairsRead_;
        if (code == 0) return readEntityStart(value);
        if (code == 2 && sectionNamePending_ && value.text == "HEADER") inHeader_ = true;
        if (code == 2 && sectionNamePending_ && value.text == "BLOCKS") inBlocks_ = true;
        sectionNamePending_ = false;
        if (inHeader_) readHeaderCode(code, value);
        if (inBlocks_) readBlockCode(code, value);
        if (code == 2 && value.text == "ENTITIES") inEntities_ = true;
        if (!inEntities_) return true;

        if (code == 230) recordExtrusion_ = value;
        if (code == 8) recordLayer_ = value.text;
        // An entity whose completing code never came stays open and takes the codes of the
        // entities after it, the first open one of line, circle and arc each code.
        bool taken = lineOpen_ && readLineCode(code, value);
        if (!taken && circleOpen_) taken = readCircleCode(code, value);
        if (!taken && arcOpen_) readArcCode(code, value);
        if (record_ == Record::Polyline) readPolylineCode(code, value);
        if (record_ == Record::SequencePolyline && code == 70) polylineFlags_ = value;
        if (record_ == Record::SequenceVertex) readSequenceVertexCode(code, value);
        if (record_ == Record::Point) keepUnderCode(code, value, {{10, &point_.x}, {20, &point_.y}});
        if (record_ == Record::Ellipse) readEllipseCode(code, value);
        if (record_ == Record::Spline) readSplineCode(code, value);
        if (record_ == Record::Insert) readInsertCode(code, value);
        return true;
    }

    void strayLine(std::size_t line) {
        if (report_.strayLines++ == 0) report_.firstStrayLine = line;
    }

    // The list has ended, at the drawing's EOF or before it.
    void finish(bool atEof) {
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

private:
    bool readEntityStart(const DxfValue& value) {
        endRecord();
        const std::string_view name = value.text;
        const bool continuesSequence = name == "VERTEX" && sequenceOpen_ && inEntities_;
        // SEQEND ends the sequence; any other entity, or the section's end, ends one that lacks it.
        if (!continuesSequence) endSequence();
        sectionNamePending_ = name == "SECTION";
        if (name == "EOF" || name == "ENDSEC" || name == "SECTION") endHeader();
        if (name == "EOF") return false;
        if (name == "ENDSEC") inEntities_ = false;
        if (inBlocks_) readBlockEntityStart(value);
        if (!inEntities_) return true;
        if (continuesSequence) {
            record_ = Record::SequenceVertex;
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
            sequenceOpen_ = true;
            sequence_.vertices.clear();
            sequence_.cutShort = false;
        } else {
            record_ = Record::Other;
            countPassedOver(name);
        }
        return true;
    }

    // Header variables are named by group 9, their values follow in groups of their own.
    void readHeaderCode(int code, const DxfValue& value) {
        if (code == 9) headerVariable_ = value.text;
        if (code != 70) return;
        if (headerVariable_ == "$INSUNITS") headerUnits_.insUnits = value;
        if (headerVariable_ == "$MEASUREMENT") headerUnits_.measurement = value;
    }

    void endHeader() {
        if (!inHeader_) return;
        inHeader_ = false;
        sink_.headerRead(headerUnits_);
    }

    // The entity goes out once its extrusion, which follows a circle's radius and a polyline's
    // vertices, is known; lines, circles and arcs completed by its codes go out after it, in the
    // order they completed.
    void endRecord() {
        if (record_ == Record::SequenceVertex) endSequenceVertex();
        if (record_ == Record::SequencePolyline) {
            sequence_.flags = polylineFlags_;
            sequence_.extrusionZ = recordExtrusion_;
            sequenceOnChosenLayer_ = onChosenLayer();
            sequenceIsSpatial_ = hasFlag(polylineFlags_, kSpatialPolyline);
            if (sequenceIsSpatial_) countPassedOver("POLYLINE");
        }
        const bool chosen = record_ == Record::SequenceVertex || onChosenLayer();
        const bool milled = completedCount_ > 0 || record_ == Record::Polyline || record_ == Record::Point ||
                            record_ == Record::Ellipse || record_ == Record::Spline;
        if (!chosen && milled) ++report_.entitiesOnOtherLayers;
        if (record_ == Record::Polyline && chosen) {
            polyline_.flags = polylineFlags_;
            polyline_.extrusionZ = recordExtrusion_;
            sink_.polylineCompleted(polyline_);
        }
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
        if (record_ == Record::Insert) placeInsert();
        record_ = Record::None;
        recordExtrusion_.reset();
        recordLayer_ = kDefaultLayer;
        polylineFlags_.reset();
    }

    // Entities with no layer of their own lie on layer 0. Layer names are compared whole, as the
    // drawing writes them but for blanks at their ends.
    bool onChosenLayer() const {
        if (onlyLayers_.empty()) return true;
        const std::string_view layer = recordsLayer();
        for (const std::string& each : onlyLayers_)
            if (each == layer) return true;
        return false;
    }

    // An entity of a block on layer 0 takes the layer of the insert that places it.
    std::string_view recordsLayer() const {
        const std::string_view layer = withoutBlanks(recordLayer_);
        return layer == kDefaultLayer && !insertLayer_.empty() ? insertLayer_ : layer;
    }

    // The entities read since LINE, CIRCLE and ARC, which go out once their record has ended
    // since their codes follow in no fixed order.
    void endNewerRecord() {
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

    // Codes that may be missing keep their values in the optional fields they name.
    struct OptionalField {
        int code;
        std::optional<DxfValue>* field;
    };
    static void keepOptionalUnderCode(int code, const DxfValue& value, std::initializer_list<OptionalField> fields) {
        for (const OptionalField& each : fields)
            if (each.code == code) *each.field = value;
    }

    void readEllipseCode(int code, const DxfValue& value) {
        keepOptionalUnderCode(code, value,
                              {{10, &ellipse_.centreX},
                               {20, &ellipse_.centreY},
                               {11, &ellipse_.majorX},
                               {21, &ellipse_.majorY},
                               {40, &ellipse_.ratio},
                               {41, &ellipse_.startParameter},
                               {42, &ellipse_.endParameter}});
    }

    // Each Y makes a point with the X before it; a Y without one is passed over.
    void readSplineCode(int code, const DxfValue& value) {
        auto pointOf = [&](const DxfValue& y) {
            const DxfValuePoint point{*splineX_, y};
            splineX_.reset();
            return point;
        };
        keepOptionalUnderCode(code, value, {{70, &spline_.flags}, {71, &spline_.degree}});
        switch (code) {
        case 40:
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

    void readInsertCode(int code, const DxfValue& value) {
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

    // The number of columns or rows of an insert's array: one where the drawing gives none, or
    // gives no count of at least one.
    static long long arrayCount(const std::optional<DxfValue>& count) {
        long long value = 1;
        if (!count || !readWholeNumber(count->text, value) || value < 1) return 1;
        return value;
    }

    static void refuse(DxfReadingReport::RefusedInserts& refused, std::size_t line, std::string_view block) {
        if (refused.count++ > 0) return;
        refused.firstLine = line;
        refused.firstBlock = std::string(block);
    }

    // Reads the block's entities again for each element of the insert's array, until the
    // inserts of the drawing have placed as many entities as any drawing may.
    void placeInsert() {
        DxfReadingReport& report = reading_.report;
        if (report.placingStoppedAt) return;
        const std::string_view name = insertBlock_ ? withoutBlanks(insertBlock_->text) : std::string_view();
        const auto found = reading_.blocks.find(name);
        if (found == reading_.blocks.end()) return refuse(report.ofUnknownBlocks, insert_.line, name);
        for (std::string_view each : reading_.placing)
            if (each == name) return refuse(report.ofBlocksInsideThemselves, insert_.line, name);
        if (reading_.placing.size() >= kDeepestInsert) return refuse(report.nestedTooDeep, insert_.line, name);

        const Block& block = found->second;
        DxfInsertPlacement placement = insert_;
        placement.baseX = block.baseX;
        placement.baseY = block.baseY;
        placement.extrusionZ = recordExtrusion_;
        const std::string_view layer = recordsLayer();
        const long long columns = arrayCount(insertColumns_), rows = arrayCount(insertRows_);
        // An array too large is refused whole, before it places anything.
        const long double wanted = static_cast<long double>(columns) * rows * (1 + block.entityCount);
        if (wanted > kMostPlacedEntities - reading_.placed) {
            report.placingStoppedAt = insert_.line;
            return;
        }
        reading_.placing.push_back(name);
        for (long long row = 0; row < rows && !report.placingStoppedAt; ++row) {
            for (long long column = 0; column < columns && !report.placingStoppedAt; ++column) {
                // The inserts of the block may have used up what was left.
                if (kMostPlacedEntities - reading_.placed < 1 + block.entityCount) {
                    report.placingStoppedAt = insert_.line;
                    break;
                }
                reading_.placed += 1 + block.entityCount;
                placement.column = static_cast<std::size_t>(column);
                placement.row = static_cast<std::size_t>(row);
                sink_.insertBegun(placement);
                EntityReader blockReader(reading_, layer);
                for (const Block::Pair& pair : block.pairs) blockReader.readPair(pair.code, pair.value);
                blockReader.finish(true);
                sink_.insertEnded();
            }
        }
        reading_.placing.pop_back();
    }

    // In the blocks section: BLOCK begins a block, named by its group 2, at the base point of its
    // groups 10 and 20; its entities' pairs are kept until ENDBLK.
    void readBlockEntityStart(const DxfValue& value) {
        const std::string_view name = value.text;
        if (name == "BLOCK" || name == "ENDBLK" || name == "ENDSEC") endBlock();
        if (name == "ENDSEC") inBlocks_ = false;
        if (name == "BLOCK") {
            blockOpen_ = true;
            blockHeader_ = true;
            block_ = {};
            blockName_ = std::string_view();
            return;
        }
        blockHeader_ = false;
        if (!blockOpen_) return;
        block_.pairs.push_back({0, value});
        ++block_.entityCount;
    }

    void readBlockCode(int code, const DxfValue& value) {
        if (!blockOpen_) return;
        if (!blockHeader_) {
            block_.pairs.push_back({code, value});
            return;
        }
        if (code == 2) blockName_ = withoutBlanks(value.text);
        if (code == 10) block_.baseX = value;
        if (code == 20) block_.baseY = value;
    }

    // A block defined twice keeps its first definition, as CAD programs read it.
    void endBlock() {
        if (!blockOpen_) return;
        blockOpen_ = false;
        reading_.blocks.emplace(blockName_, std::move(block_));
    }

    // A vertex needs its Y; a control point of a spline frame is not on the path.
    void endSequenceVertex() {
        if (!vertexHasY_ || hasFlag(vertexFlags_, kFrameControlPoint)) return;
        sequence_.vertices.push_back({placed(vertex_.x, vertex_.y.line), vertex_.y, vertex_.bulge});
    }

    // The old-style polyline goes out whole once its vertices have ended, on its own layer.
    void endSequence() {
        if (!sequenceOpen_) return;
        sequenceOpen_ = false;
        if (sequenceIsSpatial_) return;
        if (sequenceOnChosenLayer_)
            sink_.polylineCompleted(sequence_);
        else
            ++report_.entitiesOnOtherLayers;
    }

    void readSequenceVertexCode(int code, const DxfValue& value) {
        switch (code) {
        case 10:
            vertex_.x = value;
            break;
        case 20:
            vertex_.y = value;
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

    void complete(Record kind) { completed_[completedCount_++] = kind; }

    // The codes before an entity's last one only keep their values in the fields they name.
    struct CodeField {
        int code;
        DxfValue* field;
    };
    static bool keepUnderCode(int code, const DxfValue& value, std::initializer_list<CodeField> fields) {
        for (const CodeField& each : fields) {
            if (each.code != code) continue;
            *each.field = value;
            return true;
        }
        return false;
    }

    // Switches rather than tables of fields: these see every code of the drawing's lines,
    // circles and arcs.
    bool readLineCode(int code, const DxfValue& value) {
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

    bool readCircleCode(int code, const DxfValue& value) {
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

    void readArcCode(int code, const DxfValue& value) {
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

    // Each Y makes a vertex with the last X read, in this polyline or an earlier one; a bulge
    // belongs to the vertex read last.
    void readPolylineCode(int code, const DxfValue& value) {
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

    // Vertices and attributes belong to the polyline or insert before them, counted already; a
    // block's attribute definitions are stood for by its inserts' attributes.
    void countPassedOver(std::string_view name) {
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

    Reading& reading_;
    DxfEntitySink& sink_;
    const std::vector<std::string>& onlyLayers_;
    DxfReadingReport& report_ = reading_.report;
    bool readingBlock_ = false;
    std::string_view insertLayer_;  // where a block's entities are read: the layer of its insert
    bool inBlocks_ = false;
    bool blockOpen_ = false;
    bool blockHeader_ = false;  // the codes of the BLOCK record itself are being read
    std::string_view blockName_;
    Block block_;
    DxfPointEntity point_{{{}, kNoLine}, {{}, kNoLine}};
    DxfEllipseEntity ellipse_;
    DxfSplineEntity spline_;
    std::optional<DxfValue> splineX_;
    DxfInsertPlacement insert_;
    std::optional<DxfValue> insertBlock_;
    std::optional<DxfValue> insertColumns_, insertRows_;
    std::size_t pairsRead_ = 0;
    bool sectionNamePending_ = false;  // group 0 began a section, whose name comes next
    bool inHeader_ = false;
    std::string_view headerVariable_;
    DxfHeaderUnits headerUnits_;
    bool inEntities_ = false;
    bool lineOpen_ = false, circleOpen_ = false, arcOpen_ = false;
    // Texts stay from one entity to the next: an entity that lacks a code uses the last one.
    DxfLineEntity line_{{{}, kNoLine}, {{}, kNoLine}, {{}, kNoLine}, {{}, kNoLine}};
    DxfCircleEntity circle_{{{}, kNoLine}, {{}, kNoLine}, {{}, kNoLine}, {}};
    DxfArcEntity arc_{{{}, kNoLine}, {{}, kNoLine}, {{}, kNoLine}, {{}, kNoLine}, {{}, kNoLine}, {}};
    DxfValue vertexX_{{}, kNoLine};

    Record record_ = Record::None;
    std::string_view recordLayer_ = kDefaultLayer;
    DxfPolylineEntity polyline_;
    // The old-style polyline whose vertices are being read.
    bool sequenceOpen_ = false;
    bool sequenceOnChosenLayer_ = true;
    bool sequenceIsSpatial_ = false;  // a 3D polyline or a mesh, passed over
    DxfPolylineEntity sequence_;
    DxfPolylineVertex vertex_{{{}, kNoLine}, {{}, kNoLine}, {}};
    bool vertexHasY_ = false;
    std::optional<DxfValue> vertexFlags_;
    std::optional<DxfValue> polylineFlags_;
    std::optional<DxfValue> recordExtrusion_;
    // At most one of each kind completes within one entity: only group 0 opens a kind again.
    std::array<Record, 3> completed_{};
    std::size_t completedCount_ = 0;
    DxfLineEntity completedLine_;
    DxfCircleEntity completedCircle_;
    DxfArcEntity completedArc_;
};

}  // namespace

DxfReadingReport readDxfEntities(const SourceList& source, DxfEntitySink& sink, Job& job,
                                 const std::vector<std::string>& onlyLayers) {
    Reading reading{sink, onlyLayers, {}, {}, {}, 0};
    EntityReader reader(reading);
    bool atEof = false;
    LineLoop lines(job, source.size(), LineLoop::Messages::held);
    lines.run([&](std::size_t k) {
        int code = 0;
        if (!readGroupCode(source.at(k), k == 0, code)) {
            // Lost its pair: the next line is tried as a group code, so the reading finds its
            // step again after a line too many or too few.
            reader.strayLine(k);
            return true;
        }
        // A code without its value ends a file cut short: there is no value to read.
        std::size_t valueLine = 0;
        if (!lines.takeNextLine(valueLine)) return false;
        atEof = !reader.readPair(code, DxfValue{source.at(valueLine), valueLine});
        return !atEof;
    });
    lines.finishAtTheLastLine([&] { reader.finish(atEof); });
    return std::move(reading.report);
}

}  // namespace tornel::core

// The reading of a DXF drawing's group code and value pairs, spread over files by what they hold:
// dxf_entity_codes.cpp (which code of each entity goes where), dxf_entity_records.cpp (entities
// begun and ended, and what goes to the sink), dxf_block_store.cpp (the blocks kept and the entities
// an INSERT places by reading them again). readDxfEntities (dxf_entity_reader.cpp) feeds it.
#pragma once

#include <array>
#include <charconv>
#include <cstddef>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "dxf/dxf_entity_reader.h"

namespace tornel::core::dxf_reading {

inline constexpr std::size_t kNoLine = static_cast<std::size_t>(-1);

inline constexpr std::string_view kDefaultLayer = "0";

// Kinds of passed-over entities listed by name; a foreign file could otherwise name a new kind
// in every entity.
inline constexpr std::size_t kListedKinds = 16;

// A value that never came borrows the line of the code that completed its entity, so that an
// error about it still names a line of the entity.
inline DxfValue placed(DxfValue value, std::size_t completingLine) {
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

inline std::string_view withoutBlanks(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    return text;
}

// Whether an integer flags value holds any of the bits of mask. Flags that are no integer hold
// none here; the milling program names them when it reads the closed flag.
inline bool hasFlag(const std::optional<DxfValue>& flags, int mask) {
    if (!flags) return false;
    const std::string_view text = withoutBlanks(flags->text);
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && (value & mask) != 0;
}

// Vertex flag 16: a control point of a spline frame, which the curve only approaches.
inline constexpr int kFrameControlPoint = 16;
// Polyline flags 8, 16 and 64: a 3D polyline, a polygon mesh, a polyface mesh.
inline constexpr int kSpatialPolyline = 8 | 16 | 64;

// Whether text holds a whole number, and which.
inline bool readWholeNumber(std::string_view text, long long& value) {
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
    bool readPair(int code, const DxfValue& value);

    void strayLine(std::size_t line);
    // Lines holding no group code stood in pairs in the entity being read: it has lost a value it
    // needs, and is passed over and reported instead of milled.
    void pairLost();

    // The list has ended, at the drawing's EOF or before it.
    void finish(bool atEof);

private:
    // Entities begun and ended (dxf_entity_records.cpp).
    bool readEntityStart(const DxfValue& value);

    void endHeader();

    // The entity goes out once its extrusion, which follows a circle's radius and a polyline's
    // vertices, is known; lines, circles and arcs completed by its codes go out after it, in the
    // order they completed.
    void endRecord();
    void passOverDamagedRecord();
    void forgetRecord();

    // Entities with no layer of their own lie on layer 0. Layer names are compared whole, as the
    // drawing writes them but for blanks at their ends.
    bool onChosenLayer() const;

    // An entity of a block on layer 0 takes the layer of the insert that places it.
    std::string_view recordsLayer() const;

    // The entities read since LINE, CIRCLE and ARC, which go out once their record has ended
    // since their codes follow in no fixed order.
    void endNewerRecord();

    // A vertex needs its Y; a control point of a spline frame is not on the path.
    void endSequenceVertex();

    // The old-style polyline goes out whole once its vertices have ended, on its own layer.
    void endSequence();

    // Vertices and attributes belong to the polyline or insert before them, counted already; a
    // block's attribute definitions are stood for by its inserts' attributes.
    void countPassedOver(std::string_view name);

    // Which code of each entity goes where (dxf_entity_codes.cpp).

    // Header variables are named by group 9, their values follow in groups of their own.
    void readHeaderCode(int code, const DxfValue& value);

    // Codes that may be missing keep their values in the optional fields they name.
    struct OptionalField {
        int code;
        std::optional<DxfValue>* field;
    };
    static void keepOptionalUnderCode(int code, const DxfValue& value, std::initializer_list<OptionalField> fields);

    void readEllipseCode(int code, const DxfValue& value);

    // Each Y makes a point with the X before it; a Y without one is passed over.
    void readSplineCode(int code, const DxfValue& value);

    void readInsertCode(int code, const DxfValue& value);

    void readSequenceVertexCode(int code, const DxfValue& value);

    void complete(Record kind) { completed_[completedCount_++] = kind; }

    // The codes before an entity's last one only keep their values in the fields they name.
    struct CodeField {
        int code;
        DxfValue* field;
    };
    static bool keepUnderCode(int code, const DxfValue& value, std::initializer_list<CodeField> fields);

    // Switches rather than tables of fields: these see every code of the drawing's lines,
    // circles and arcs.
    bool readLineCode(int code, const DxfValue& value);

    bool readCircleCode(int code, const DxfValue& value);

    void readArcCode(int code, const DxfValue& value);

    // Each Y makes a vertex with the last X read, in this polyline or an earlier one; a bulge
    // belongs to the vertex read last.
    void readPolylineCode(int code, const DxfValue& value);

    // The blocks kept and the inserts that place them (dxf_block_store.cpp).

    // The number of columns or rows of an insert's array: one where the drawing gives none, or
    // gives no count of at least one.
    static long long arrayCount(const std::optional<DxfValue>& count);

    static void refuse(DxfReadingReport::RefusedInserts& refused, std::size_t line, std::string_view block);

    // Reads the block's entities again for each element of the insert's array, until the
    // inserts of the drawing have placed as many entities as any drawing may.
    void placeInsert();

    // In the blocks section: BLOCK begins a block, named by its group 2, at the base point of its
    // groups 10 and 20; its entities' pairs are kept until ENDBLK.
    void readBlockEntityStart(const DxfValue& value);

    void readBlockCode(int code, const DxfValue& value);

    // A block defined twice keeps its first definition, as CAD programs read it.
    void endBlock();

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
    std::string_view recordName_;  // as group 0 named it, for the report of a damaged entity
    std::size_t recordLine_ = 0;   // the index of that group 0's value line
    bool recordLostPair_ = false;
    bool sequenceLostPair_ = false;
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

}  // namespace tornel::core::dxf_reading

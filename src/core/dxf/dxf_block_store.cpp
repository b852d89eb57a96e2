// The blocks of the blocks section, kept as their pairs, and the INSERT that places one: its
// entities read again for each element of its array.
#include "dxf/dxf_record_reader.h"

namespace tornel::core::dxf_reading {

// A count that is missing, is not a whole number, or is below 1 gives 1, so an INSERT without
// codes 70 and 71 places its block once: "3" gives 3, while "0" and "-2" both give 1.
long long EntityReader::arrayCount(const std::optional<DxfValue>& count) {
    long long value = 1;
    if (!count || !readWholeNumber(count->text, value) || value < 1) return 1;
    return value;
}

// Each refused insert adds to its kind's count. The first one's line and block name are kept;
// because count is tested before it is raised, later calls only count.
void EntityReader::refuse(DxfReadingReport::RefusedInserts& refused, std::size_t line, std::string_view block) {
    if (refused.count++ > 0) return;
    refused.firstLine = line;
    refused.firstBlock = std::string(block);
}

void EntityReader::placeInsert() {
    DxfReadingReport& report = reading_.report;
    // Once placing has stopped at some line, no later INSERT places anything.
    if (report.placingStoppedAt) return;
    const std::string_view name = insertBlock_ ? withoutBlanks(insertBlock_->text) : std::string_view();
    const auto found = reading_.blocks.find(name);
    if (found == reading_.blocks.end()) return refuse(report.ofUnknownBlocks, insert_.line, name);
    // placing holds the names of the blocks being placed, outermost first. Finding this name among
    // them means the block inserts itself, directly or through another block.
    for (std::string_view each : reading_.placing)
        if (each == name) return refuse(report.ofBlocksInsideThemselves, insert_.line, name);
    if (reading_.placing.size() >= kDeepestInsert) return refuse(report.nestedTooDeep, insert_.line, name);

    const Block& block = found->second;
    DxfInsertPlacement placement = insert_;
    placement.baseX = block.baseX;
    placement.baseY = block.baseY;
    placement.extrusionZ = recordExtrusion_;
    const std::string_view layer = recordsLayer();
    // Counted in long double so that a huge column and row count cannot overflow. For 2 columns, 3
    // rows and a block of 4 entities, 6 × (1 + 4) = 30 entities.
    const long long columns = arrayCount(insertColumns_), rows = arrayCount(insertRows_);
    // An array too large is refused whole, before it places anything.
    const long double wanted = static_cast<long double>(columns) * rows * (1 + block.entityCount);
    if (wanted > kMostPlacedEntities - reading_.placed) {
        report.placingStoppedAt = insert_.line;
        return;
    }
    // Pushed before the block's pairs are read again, so that inserts inside it see this name; it
    // is popped once every element is placed.
    reading_.placing.push_back(name);
    for (long long row = 0; row < rows && !report.placingStoppedAt; ++row) {
        for (long long column = 0; column < columns && !report.placingStoppedAt; ++column) {
            // The inserts of the block may have used up what was left.
            if (kMostPlacedEntities - reading_.placed < 1 + block.entityCount) {
                report.placingStoppedAt = insert_.line;
                break;
            }
            // Each element counts the insert itself and every entity of its block.
            reading_.placed += 1 + block.entityCount;
            placement.column = static_cast<std::size_t>(column);
            placement.row = static_cast<std::size_t>(row);
            sink_.insertBegun(placement);
            // A fresh reader for each element shares reading_ (blocks, placing, placed count,
            // report) and takes the insert's layer. It replays the stored pairs in their order.
            EntityReader blockReader(reading_, layer);
            for (const Block::Pair& pair : block.pairs) blockReader.readPair(pair.code, pair.value);
            blockReader.finish(true);
            sink_.insertEnded();
        }
    }
    reading_.placing.pop_back();
}

// BLOCK, ENDBLK and ENDSEC each close any open block, filing it. BLOCK then opens a new one in
// header mode, which lasts until the next code 0. Any other start inside an open block is stored
// and counted.
void EntityReader::readBlockEntityStart(const DxfValue& value) {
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

void EntityReader::readBlockCode(int code, const DxfValue& value) {
    if (!blockOpen_) return;
    if (!blockHeader_) {
        block_.pairs.push_back({code, value});
        return;
    }
    // Only codes 2, 10 and 20 of a block header are kept; the rest are dropped.
    if (code == 2) blockName_ = withoutBlanks(value.text);
    if (code == 10) block_.baseX = value;
    if (code == 20) block_.baseY = value;
}

void EntityReader::endBlock() {
    if (!blockOpen_) return;
    blockOpen_ = false;
    // emplace keeps the first block of a name, so a later block with the same name is dropped.
    reading_.blocks.emplace(blockName_, std::move(block_));
}

}  // namespace tornel::core::dxf_reading

#include "dxf/dxf_layer_list.h"

#include <string_view>
#include <unordered_set>

#include "dxf/dxf_group_pairs.h"

namespace tornel::core {
namespace {

constexpr std::string_view kDefaultLayer = "0";

// Collects names once each, in the order of their first appearance; a drawing may hold a few
// layers in a hundred thousand entities, so a name seen is found by hash, not by a search.
class LayerNames {
public:
    void add(std::string_view name) {
        name = withoutSurroundingBlanks(name);
        if (seen_.insert(std::string(name)).second) names_.emplace_back(name);
    }
    std::vector<std::string> take() { return std::move(names_); }

private:
    std::unordered_set<std::string> seen_;
    std::vector<std::string> names_;
};

// Where the walk stands: which section, and within it which table or entity.
class LayerWalk {
public:
    bool pair(int code, std::string_view value) {
        if (code == 0) {
            const std::string_view name = withoutSurroundingBlanks(value);
            startRecord(name);
            return name != "EOF";
        }
        if (code == 2 && awaitingSectionName_) {
            awaitingSectionName_ = false;
            section_ = withoutSurroundingBlanks(value);
        } else if (code == 2 && awaitingTableName_) {
            awaitingTableName_ = false;
            inLayerTable_ = withoutSurroundingBlanks(value) == "LAYER";
        } else if (code == 2 && layerEntry_) {
            names_.add(value);
        } else if (code == 8 && entity_ && !entityLayerSeen_) {
            entityLayerSeen_ = true;
            // A block's entity on layer 0 lies on the layer of the insert that places it.
            if (!inBlock_ || withoutSurroundingBlanks(value) != kDefaultLayer) names_.add(value);
        }
        return true;
    }

    std::vector<std::string> finish() {
        endEntity();
        return names_.take();
    }

private:
    void startRecord(std::string_view name) {
        endEntity();
        layerEntry_ = false;
        awaitingSectionName_ = name == "SECTION";
        if (name == "ENDSEC") {
            section_ = {};
            inLayerTable_ = false;
        }
        if (section_ == "TABLES") {
            awaitingTableName_ = name == "TABLE";
            if (name == "ENDTAB") inLayerTable_ = false;
            layerEntry_ = inLayerTable_ && name == "LAYER";
        }
        // An old-style polyline's vertices and its end follow it on its layer; a block's own
        // records are not among its entities.
        inBlock_ = section_ == "BLOCKS";
        entity_ = (section_ == "ENTITIES" || inBlock_) && name != "VERTEX" && name != "SEQEND" && name != "ENDSEC" &&
                  name != "BLOCK" && name != "ENDBLK";
    }

    void endEntity() {
        if (entity_ && !entityLayerSeen_ && !inBlock_) names_.add(kDefaultLayer);
        entity_ = false;
        entityLayerSeen_ = false;
    }

    LayerNames names_;
    std::string_view section_;
    bool awaitingSectionName_ = false;
    bool awaitingTableName_ = false;
    bool inLayerTable_ = false;
    bool layerEntry_ = false;
    bool entity_ = false;
    bool inBlock_ = false;  // the entity belongs to a block definition
    bool entityLayerSeen_ = false;
};

}  // namespace

std::vector<std::string> dxfLayerList(const SourceList& source) {
    LayerWalk walk;
    visitDxfGroupPairs(source, [&](int code, std::string_view value) { return walk.pair(code, value); });
    return walk.finish();
}

}  // namespace tornel::core

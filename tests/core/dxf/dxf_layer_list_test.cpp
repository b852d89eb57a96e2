// The layers the window offers for a drawing: the LAYER table's entries and the entities'
// layers, each once, in the order of their first appearance.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "dxf/dxf_layer_list.h"
#include "dxf_drawing_builder.h"
#include "support/case_names.h"

namespace tornel::core {
namespace {

using namespace tornel::testing;

using Names = std::vector<std::string>;

// An entity on the given layer, the layer written where AutoCAD writes it.
Lines onLayer(const char* name, const char* layer) { return {"  0", name, "  8", layer, " 10", "1.0", " 20", "2.0"}; }
// An entity that names no layer: it lies on layer 0.
Lines withoutLayer(const char* name) { return {"  0", name, " 10", "1.0", " 20", "2.0"}; }

// A tables section whose LAYER table lists the given names, after a line type table whose
// entries also carry group 2.
Lines tables(std::initializer_list<const char*> layers) {
    Lines lines = {"  0", "SECTION",    "  2", "TABLES", "  0", "TABLE", "  2", "LTYPE", " 70", "1", "  0", "LTYPE",
                   "  2", "CONTINUOUS", "  0", "ENDTAB", "  0", "TABLE", "  2", "LAYER", " 70", "2"};
    for (const char* layer : layers) lines.insert(lines.end(), {"  0", "LAYER", "  2", layer, " 70", "0", " 62", "7"});
    lines.insert(lines.end(), {"  0", "ENDTAB", "  0", "ENDSEC"});
    return lines;
}

// A blocks section with one block whose line lies on its own layer and whose circle lies on
// layer 0, the layer of whatever insert places it.
const Lines kBlocks = {"  0", "SECTION", "  2", "BLOCKS", "  0", "BLOCK",   "  8", "0",
                       "  2", "PART",    "  0", "LINE",   "  8", "INBLOCK", "  0", "CIRCLE",
                       "  8", "0",       "  0", "ENDBLK", "  8", "0",       "  0", "ENDSEC"};

Lines withSections(const Lines& before, const Lines& drawingLines) {
    Lines lines = before;
    lines.insert(lines.end(), drawingLines.begin(), drawingLines.end());
    return lines;
}

struct LayerListCase {
    std::string name;
    Lines lines;
    Names layers;
};

class DxfLayerList : public ::testing::TestWithParam<LayerListCase> {};

TEST_P(DxfLayerList, ListsEachLayerOnceInOrderOfAppearance) {
    EXPECT_EQ(GetParam().layers, dxfLayerList(SourceList(GetParam().lines)));
}

INSTANTIATE_TEST_SUITE_P(
    Drawings, DxfLayerList,
    ::testing::Values(
        LayerListCase{"EntitiesOnly",
                      drawing({onLayer("LINE", "CUT"), onLayer("CIRCLE", "HOLES"), onLayer("ARC", "CUT")}),
                      {"CUT", "HOLES"}},
        LayerListCase{"EntityWithoutLayerIsOnLayerZero",
                      drawing({onLayer("LINE", "CUT"), withoutLayer("CIRCLE"), onLayer("LINE", "0")}),
                      {"CUT", "0"}},
        LayerListCase{
            "TableFirstThenEntities",
            withSections(tables({"0", "OUTLINE"}), drawing({onLayer("LINE", "DRILL"), onLayer("LINE", "OUTLINE")})),
            {"0", "OUTLINE", "DRILL"}},
        LayerListCase{"BlanksAroundNamesAsTheProgramComparesThem",
                      drawing({onLayer("LINE", "CUT  "), onLayer("LINE", "  CUT")}),
                      {"CUT"}},
        LayerListCase{"PolylineVerticesFollowThePolyline",
                      drawing({{"  0", "POLYLINE", "  8", "OUTLINE", " 70", "1", "  0", "VERTEX", "  8", "OTHER", " 10",
                                "0", "  0", "VERTEX", " 10", "1", "  0", "SEQEND"}}),
                      {"OUTLINE"}},
        LayerListCase{"BlockEntitiesOnTheirOwnLayersAreMilledThere",
                      withSections(kBlocks, drawing({onLayer("INSERT", "PARTS")})),
                      {"INBLOCK", "PARTS"}},
        LayerListCase{
            "CodesAlignedOtherwiseAndAStrayLine",
            Lines{"0", "SECTION", "2", "ENTITIES", "0", "LINE", "stray", "8", "CUT", "0", "ENDSEC", "0", "EOF"},
            {"CUT"}},
        LayerListCase{"NoDrawingAtAll", Lines{"IN;PU0,0;PD100,0;"}, {}}),
    [](const ::testing::TestParamInfo<LayerListCase>& info) { return caseName(info.index, info.param.name); });

// A drawing as ezdxf writes it (tests/data/dxf/make_entity_fixtures.py): the table's layers,
// "Defpoints" among them, then none new from the entities.
TEST(DxfLayerListFixture, BoardDrawingListsItsTableInOrder) {
    std::ifstream in(std::string(TORNEL_TEST_DATA) + "/dxf/layers_r2000.dxf", std::ios::binary);
    ASSERT_TRUE(in.good());
    const SourceList source =
        SourceList::fromBytes(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()));
    EXPECT_EQ((Names{"0", "Defpoints", "OUTLINE", "HOLES", "ENGRAVE"}), dxfLayerList(source));
}

}  // namespace
}  // namespace tornel::core

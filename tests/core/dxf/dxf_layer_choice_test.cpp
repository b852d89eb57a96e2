// Milling only the entities on the layers the user chose: a board drawing with its outline, holes
// and engraving on layers of their own (tests/data/dxf/make_entity_fixtures.py), and entities
// that name no layer, which lie on layer 0.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "dxf/dxf_milling_program.h"
#include "dxf_drawing_builder.h"
#include "dxf_program_frame.h"
#include "support/program_lines.h"

namespace tornel::core {
namespace {

using namespace tornel::testing;

// Reads the fixture as raw bytes, so its line endings reach SourceList unchanged. EXPECT is used
// instead of ASSERT because gtest's ASSERT macros can only return from functions returning void. A
// missing file therefore goes on as an empty drawing and fails at the comparison.
SourceList layersDrawing() {
    std::ifstream in(std::string(TORNEL_TEST_DATA) + "/dxf/layers_r2000.dxf", std::ios::binary);
    EXPECT_TRUE(in.good()) << "layers_r2000.dxf is missing; run tests/data/dxf/make_entity_fixtures.py";
    return SourceList::fromBytes(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()));
}

// Runs the program with only the given layers chosen, returns its lines and fills the warnings
// passed in.
Lines programOnLayers(const SourceList& source, const std::vector<std::string>& layers,
                      std::vector<std::string>& warnings) {
    DxfMillingOptions options;
    options.onlyLayers = layers;
    return runProgram([&](ProgramText& program, Job& job) { makeDxfProgram(source, {}, options, program, job); },
                      warnings);
}

// The board's outline: a 40 by 30 rectangle cut from (0, 0).
const Lines kOutline = {"G0 Z2", "G0 X0 Y0", "G1 Z-2", "G1 X40 Y0", "G1 X40 Y30", "G1 X0 Y30", "G1 X0 Y0"};
// The two holes, of radius 1.5, about (5, 5) and (35, 25). Each is reached at its top and cut as
// four clockwise quarters, with the feed on the first.
const Lines kHoles = {"G0 Z2",
                      "G0 X5 Y6.5",
                      "G1 Z-2",
                      "G2 X6.5 Y5 R1.5 F1000",
                      "G2 X5 Y3.5 R1.5",
                      "G2 X3.5 Y5 R1.5",
                      "G2 X5 Y6.5 R1.5",
                      "G0 Z2",
                      "G0 X35 Y26.5",
                      "G1 Z-2",
                      "G2 X36.5 Y25 R1.5 F1000",
                      "G2 X35 Y23.5 R1.5",
                      "G2 X33.5 Y25 R1.5",
                      "G2 X35 Y26.5 R1.5"};

struct LayerCase {
    std::string name;
    std::vector<std::string> layers;
    Lines cuts;
    std::vector<std::string> warnings;
};

class DxfLayerChoice : public ::testing::TestWithParam<LayerCase> {};

// In every case listed, the TEXT is counted as a kind not milled, before the count of entities on
// layers that were not chosen.
TEST_P(DxfLayerChoice, MillsOnlyTheChosenLayersAndCountsTheRest) {
    const LayerCase& c = GetParam();
    std::vector<std::string> warnings;
    EXPECT_EQ(joined({kOpening, c.cuts, kClosing}), programOnLayers(layersDrawing(), c.layers, warnings));
    EXPECT_EQ(c.warnings, warnings);
}

// Five entities lie on layers: the outline, the two holes, the engraving and the line on layer 0.
// Each case counts those off its layers: 2, 4, 4 and 5. "outline" in lower case chooses nothing,
// so names are compared with their case. The engraving's arc keeps an unrounded R.
INSTANTIATE_TEST_SUITE_P(
    LayersDrawing, DxfLayerChoice,
    ::testing::Values(LayerCase{"OutlineAndHoles",
                                {"OUTLINE", "HOLES"},
                                joined({kOutline, kHoles}),
                                {"Not milled: 1 TEXT", "Not milled: 2 entities on layers not chosen"}},
                      LayerCase{"LayerZeroHoldsTheLine",
                                {"0"},
                                {"G0 Z2", "G0 X50 Y0", "G1 Z-2", "G1 X60 Y0"},
                                {"Not milled: 1 TEXT", "Not milled: 4 entities on layers not chosen"}},
                      LayerCase{"EngravingAlone",
                                {"ENGRAVE"},
                                {"G0 Z2", "G0 X10 Y10", "G1 Z-2", "G1 X20 Y15", "G3 X30 Y10 R6.98771242968684"},
                                {"Not milled: 1 TEXT", "Not milled: 4 entities on layers not chosen"}},
                      LayerCase{
                          "NoSuchLayer",
                          {"outline"},
                          {},
                          {"Not milled: 1 TEXT", "Not milled: 5 entities on layers not chosen", "no moves found"}}),
    [](const ::testing::TestParamInfo<LayerCase>& info) { return info.param.name; });

// The first LINE has no group 8. The second lies on "EDGE  ", with two trailing blanks. The third
// lies on layer 0. Choosing "0" cuts the first and the third; choosing "EDGE" cuts the second, so
// trailing blanks are dropped before names are compared.
TEST(DxfLayerChoice, EntitiesWithoutALayerLieOnLayerZero) {
    // Hand-written drawings often leave group 8 out; a layer name may carry blanks at its end.
    const Lines file = drawing({{"  0", "LINE", " 10", "0", " 20", "0", " 11", "1", " 21", "0"},
                                {"  0", "LINE", "  8", "EDGE  ", " 10", "1", " 20", "0", " 11", "1", " 21", "1"},
                                lineEntity("1", "1", "0", "1")});
    std::vector<std::string> warnings;
    EXPECT_EQ(joined({kOpening,
                      {"G0 Z2", "G0 X0 Y0", "G1 Z-2", "G1 X1 Y0"},
                      {"G0 Z2", "G0 X1 Y1", "G1 Z-2", "G1 X0 Y1"},
                      kClosing}),
              programOnLayers(SourceList(file), {"0"}, warnings));
    EXPECT_EQ(std::vector<std::string>{"Not milled: 1 entity on layers not chosen"}, warnings);
    EXPECT_EQ(joined({kOpening, {"G0 Z2", "G0 X1 Y0", "G1 Z-2", "G1 X1 Y1"}, kClosing}),
              programOnLayers(SourceList(file), {"EDGE"}, warnings));
}

}  // namespace
}  // namespace tornel::core

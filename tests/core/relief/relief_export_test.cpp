// The relief as an ASCII STL text and as a point list: the worked examples, the cell count,
// shared edges and the failures.
#include "relief/relief_export.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "base/command_error.h"
#include "core/relief/test_pictures.h"
#include "relief/picture_program.h"
#include "support/program_lines.h"

namespace tornel::core {
namespace {

using Lines = std::vector<std::string>;
using testing::onePicture;
using testing::RulePicture;

using testing::reliefFields;

Lines stl(const PixelSource& picture, const PictureFields& fields) {
    ProgramText text;
    testing::ScriptedJob job;
    makeReliefStl(picture, fields, text, job);
    return testing::programLines(text);
}

Lines points(const PixelSource& picture, const PictureFields& fields) {
    ProgramText text;
    testing::ScriptedJob job;
    makeReliefPoints(picture, fields, text, job);
    return testing::programLines(text);
}

// One black pixel over one cell row gives a single cell of two facets, corners in the order P00,
// P11, P01 and then P00, P10, P11; the corners at X 0 sit on the black pixel at Z 0.
TEST(ReliefStl, BlackOneByTwoIsTheWorkedExample) {
    EXPECT_EQ((Lines{"solid ascii", "facet normal 0 0 0", "outer loop", "vertex 0 0 0", "vertex 1 1 -3.5",
                     "vertex 0 1 0", "endloop", "endfacet", "facet normal 0 0 0", "outer loop", "vertex 0 0 0",
                     "vertex 1 0 -3.5", "vertex 1 1 -3.5", "endloop", "endfacet", "endsolid"}),
              stl(onePicture(1, 2, 0), reliefFields("-3.5", "1")))
        << "the corners at X = 1 lie outside the picture and take the full depth";
}

// Here 1 x 2 / 3 = 0 gives the first line "0", and each following line is a vertex's three numbers
// without the word "vertex".
TEST(ReliefPoints, BlackOneByTwoIsTheWorkedExample) {
    EXPECT_EQ((Lines{"0", "0 0 0", "1 1 -3.5", "0 1 0", "0 0 0", "1 0 -3.5", "1 1 -3.5"}),
              points(onePicture(1, 2, 0), reliefFields("-3.5", "1")))
        << "the first line is width x height / 3 cut toward zero; no closing line";
}

// A picture one row high has height - 1 = 0 cell rows, so only the opening and closing lines
// remain; the point list still writes 7 x 1 / 3 = 2.
TEST(ReliefStl, OneRowOrNoPictureHasNoCells) {
    const Lines empty{"solid ascii", "endsolid"};
    EXPECT_EQ(empty, stl(onePicture(7, 1, 0), reliefFields("-3.5", "0.1"))) << "H = 1";
    EXPECT_EQ(empty, stl(RedPlane(), reliefFields("-3.5", "0.1"))) << "W = H = 0";
    EXPECT_EQ((Lines{"2"}), points(onePicture(7, 1, 0), reliefFields("-3.5", "0.1")));
}

// A 7 x 5 picture has 7 x (5 - 1) = 28 cells, each two facets of seven lines, so 2 + 14 x 28 = 394
// lines.
TEST(ReliefStl, HasTwoFacetsPerCellAndFourteenLinesEach) {
    const RulePicture picture(7, 5, [](int c, int r) { return (c * 37 + r * 11) % 256; });
    const Lines lines = stl(picture, reliefFields("-3.5", "0.1"));
    EXPECT_EQ(2u + 14u * 7 * 4, lines.size());
    EXPECT_EQ(7 * 4 * 2, std::count(lines.begin(), lines.end(), "facet normal 0 0 0"));
    EXPECT_EQ("endsolid", lines.back());
}

// The four corners of each facet pair, by cell, as written: x0 x1 y0 y1.
struct CellCorners {
    std::string x0, x1, y0, y1;
};

std::vector<CellCorners> cellCorners(const Lines& lines) {
    std::vector<CellCorners> cells;
    // Returns word k after "vertex ": for "vertex 1 1 -3.5" and k = 1, the first find moves start
    // from 7 to 9 and the substring runs to the next space, giving "1".
    auto word = [](const std::string& vertex, int k) {
        std::size_t start = 7;  // after "vertex "
        for (int i = 0; i < k; ++i) start = vertex.find(' ', start) + 1;
        return vertex.substr(start, vertex.find(' ', start) - start);
    };
    // The bound stops before "endsolid" and drops any block shorter than 14 lines.
    for (std::size_t at = 1; at + 14 <= lines.size(); at += 14) {
        // First facet: P00, P11, P01.
        cells.push_back(
            {word(lines[at + 2], 0), word(lines[at + 3], 0), word(lines[at + 2], 1), word(lines[at + 3], 1)});
    }
    return cells;
}

// A 12 x 9 picture gives 12 cells in each of 8 rows; the corner numbers are compared as text, so
// neighbours must print exactly the same digits.
TEST(ReliefStl, NeighbouringCellsShareTheirEdgesWithStepsOfATenth) {
    const RulePicture picture(12, 9, [](int c, int r) { return (c * 13 + r * 7) % 256; });
    const std::vector<CellCorners> cells = cellCorners(stl(picture, reliefFields("-3.5", "0.1")));
    ASSERT_EQ(12u * 8, cells.size());
    for (std::size_t i = 0; i < 8; ++i) {
        for (std::size_t j = 0; j + 1 < 12; ++j)
            EXPECT_EQ(cells[i * 12 + j].x1, cells[i * 12 + j + 1].x0) << "row " << i << ", cell " << j;
        if (i + 1 < 8) {
            EXPECT_EQ(cells[i * 12].y1, cells[(i + 1) * 12].y0) << "cell row " << i;
        }
    }
    // The last cell of the first row ends at 12 x 0.1, written "1.2"; the last row ends at 8 x
    // 0.1, written "0.8".
    EXPECT_EQ("1.2", cells[11].x1);
    EXPECT_EQ("0.8", cells.back().y1);
}

// The same text first gets a picture program, then the STL export, and must end up equal to a
// fresh export.
TEST(ReliefStl, RunningAfterAProgramGivesTheSameText) {
    const RulePicture picture(3, 3, [](int c, int r) { return c * 100 + r; });
    PictureFields f = reliefFields("-3.5", "0.1");
    const Lines first = stl(picture, f);
    ProgramText text;
    testing::ScriptedJob job;
    f.mode = PictureMode::Lines;
    makePictureProgram(picture, f, text, job);
    makeReliefStl(picture, f, text, job);
    EXPECT_EQ(first, testing::programLines(text)) << "the export starts again at X 0 and Y 0";
}

// The depth field is read again for each corner; reads 1 to 6 give -3.5, so the first cell is
// written, and read 7, the second cell's first corner, fails.
TEST(ReliefStl, ADepthTextThatStopsBeingANumberEndsTheRunWithoutEndsolid) {
    PictureFields f = reliefFields("-3.5", "1");
    int reads = 0;
    f.currentDepth = [&reads] { return ++reads <= 6 ? std::string("-3.5") : std::string("deep"); };
    ProgramText text;
    testing::ScriptedJob job;
    try {
        makeReliefStl(onePicture(3, 2, 0), f, text, job);
        FAIL() << "no error";
    } catch (const CommandError& error) {
        EXPECT_EQ("Max depth: 'deep' is not a valid floating point value", error.message());
    }
    // The text keeps "solid ascii" and the first cell's 14 lines, without "endsolid".
    EXPECT_EQ(1u + 14u, testing::programLines(text).size()) << "the first cell's six reads stood";
}

// The step is checked before the text is cleared, so the earlier line "kept" survives the error.
TEST(ReliefStl, ABadStepStopsBeforeTheTextIsEmptied) {
    ProgramText text;
    text.addLine("kept");
    testing::ScriptedJob job;
    try {
        makeReliefStl(onePicture(3, 2, 0), reliefFields("-3.5", "0.1 mm"), text, job);
        FAIL() << "no error";
    } catch (const CommandError& error) {
        EXPECT_EQ("Step on X Axis: '0.1 mm' is not a valid floating point value", error.message());
    }
    EXPECT_EQ("kept\r\n", text.text());
}

// A comma as the decimal mark gives the same text as a point.
TEST(ReliefStl, StepsAndDepthTakeADecimalComma) {
    EXPECT_EQ(stl(onePicture(3, 2, 128), reliefFields("-3.5", "0.1")),
              stl(onePicture(3, 2, 128), reliefFields("-3,5", "0,1")));
}

TEST(ReliefStl, ASurfaceThatCannotFitIsRefusedBeforeTheTextIsEmptied) {
    // 7000 x 7000 cells need more than 8 GB of text.
    ProgramText text;
    text.addLine("kept");
    testing::ScriptedJob job;
    // The size is refused before the text is touched, so "kept" remains.
    EXPECT_THROW(makeReliefStl(onePicture(7000, 7000, 0), reliefFields("-3.5", "0.1"), text, job), CommandError);
    EXPECT_EQ("kept\r\n", text.text());
}

// A 2 x 3 picture has 2 x 2 = 4 cells; the maximum of 6 and the seven progress values 0 to 6 count
// those cells and the row changes, with one yield per cell.
TEST(ReliefStl, ProgressCountsCellsAndRowChanges) {
    ProgramText text;
    testing::ScriptedJob job;
    makeReliefStl(onePicture(2, 3, 0), reliefFields("-3.5", "1"), text, job);
    EXPECT_EQ(6, job.progressMax);
    EXPECT_EQ((std::vector<int>{0, 1, 2, 3, 4, 5, 6}), job.progress);
    EXPECT_EQ(4, job.yields) << "messages run after every cell";
}

}  // namespace
}  // namespace tornel::core

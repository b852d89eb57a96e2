// The relief written as an STL file: the default form as the program text has it, the binary
// and the closed-solid forms with the same surface triangles, solids that are closed and turned
// outward, and the pictures and settings a solid refuses.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "base/command_error.h"
#include "core/relief/stl_mesh.h"
#include "core/relief/test_pictures.h"
#include "relief/relief_export.h"
#include "support/case_names.h"
#include "support/program_lines.h"

namespace tornel::core {
namespace {

using testing::onePicture;
using testing::RulePicture;

using testing::reliefFields;

// Collects what the sink receives: the joined bytes, the number of pieces and the longest piece.
struct Written {
    std::string bytes;
    std::size_t pieces = 0;
    std::size_t largestPiece = 0;
};

// Runs writeReliefStl with a sink that appends each piece to the collected bytes and updates the
// piece count and the longest length.
Written writeStl(const PixelSource& picture, const PictureFields& fields, const StlForm& form) {
    Written written;
    testing::ScriptedJob job;
    writeReliefStl(
        picture, fields, form,
        [&](std::string_view piece) {
            written.bytes.append(piece);
            ++written.pieces;
            written.largestPiece = std::max(written.largestPiece, piece.size());
        },
        job);
    return written;
}

// The base defaults to 2 mm.
StlForm formOf(bool solid, bool binary, double base = 2.0) {
    StlForm form;
    form.solid = solid;
    form.binary = binary;
    form.baseMillimetres = base;
    return form;
}

// A picture with areas of black and white, a ramp and a noise, as photos and logos have them.
RulePicture mixedPicture(int width, int height) {
    // A black 10 x 10 corner, white columns 20 to 29 and elsewhere a pattern of values taken mod
    // 256.
    return RulePicture(width, height, [](int c, int r) {
        if (c < 10 && r < 10) return 0;
        if (c >= 20 && c < 30) return 255;
        return (c * 37 + r * 11 + c * r) % 256;
    });
}

// The default StlForm must give byte for byte the program text of makeReliefStl, including the
// empty 7 x 1 case.
TEST(ReliefStlFile, DefaultFormIsTheProgramTextsBytes) {
    for (const RulePicture& picture : {onePicture(1, 2, 0), mixedPicture(31, 17), onePicture(7, 1, 0)}) {
        ProgramText text;
        testing::ScriptedJob job;
        makeReliefStl(picture, reliefFields("-3.5", "0.1"), text, job);
        EXPECT_EQ(text.text(), writeStl(picture, reliefFields("-3.5", "0.1"), StlForm{}).bytes)
            << picture.width() << " x " << picture.height();
    }
}

// In every form a 200 x 150 relief arrives in more than 10 pieces, each under 80 << 10 = 81920
// bytes.
TEST(ReliefStlFile, LargeFilesAreHandedOnInPieces) {
    const RulePicture picture = mixedPicture(200, 150);
    for (const StlForm& form : {StlForm{}, formOf(true, true), formOf(true, false)}) {
        const Written written = writeStl(picture, reliefFields("-3.5", "0.1"), form);
        EXPECT_GT(written.pieces, 10u) << "solid " << form.solid << ", binary " << form.binary;
        EXPECT_LT(written.largestPiece, std::size_t{80} << 10);
    }
}

// readBinaryStl returns nothing when the size disagrees with the count field, so the size check
// and the triangle count together confirm the header count.
TEST(ReliefStlFile, BinaryHeaderCountAndSize) {
    const RulePicture picture = mixedPicture(12, 5);
    for (const StlForm& form : {formOf(false, true), formOf(true, true)}) {
        const std::string bytes = writeStl(picture, reliefFields("-3.5", "0.1"), form).bytes;
        const long long count = reliefStlFacetCount(12, 5, form);
        ASSERT_EQ(84 + 50 * count, static_cast<long long>(bytes.size()));
        // The 80-byte header must not begin with "solid".
        EXPECT_FALSE(bytes.starts_with("solid")) << "readers take such a file for ASCII";
        EXPECT_EQ(count, static_cast<long long>(testing::readBinaryStl(bytes).size()));
    }
    // A 12 x 5 surface is 2 x 12 x 4 = 96 facets; the closed solid adds 6 x (12 + 5) - 8 = 94,
    // giving 190; one row gives none.
    EXPECT_EQ(2 * 12 * 4, reliefStlFacetCount(12, 5, formOf(false, true)));
    EXPECT_EQ(2 * 12 * 4 + 6 * (12 + 5) - 8, reliefStlFacetCount(12, 5, formOf(true, false)));
    EXPECT_EQ(0, reliefStlFacetCount(7, 1, formOf(false, true)));
}

// The solids a picture of this size makes, in both forms.
struct SolidCase {
    std::string name;
    int width;
    int height;
    std::string step;
    std::string depth;
    double base;
};

// gtest prints the parameter by its name.
void PrintTo(const SolidCase& c, std::ostream* out) { *out << c.name; }

class ReliefSolid : public ::testing::TestWithParam<SolidCase> {
protected:
    RulePicture picture() const { return mixedPicture(GetParam().width, GetParam().height); }
    PictureFields fields() const { return reliefFields(GetParam().depth, GetParam().step); }
};

// The first 2 x W x (H - 1) facets are the surface, so the deepest of their corners is measured
// against the lowest corner of all facets.
TEST_P(ReliefSolid, IsClosedTurnedOutwardAndStandsOnItsBase) {
    const SolidCase& c = GetParam();
    const auto triangles = testing::readBinaryStl(writeStl(picture(), fields(), formOf(true, true, c.base)).bytes);
    ASSERT_EQ(reliefStlFacetCount(c.width, c.height, formOf(true, true)), static_cast<long long>(triangles.size()));
    const testing::SolidCheck check = testing::checkSolid(triangles);
    EXPECT_EQ(0, check.openEdges);
    EXPECT_EQ(0, check.flippedEdges);
    EXPECT_EQ(0, check.degenerateFacets);
    EXPECT_GT(check.volume, 0);

    // Both start at 0, so a surface lying wholly above 0 is measured from 0.
    float lowest = 0;
    float deepestTop = 0;
    const std::size_t surface = static_cast<std::size_t>(2 * c.width * (c.height - 1));
    for (std::size_t f = 0; f < triangles.size(); ++f) {
        for (const auto& corner : triangles[f].corners) {
            lowest = std::min(lowest, corner[2]);
            if (f < surface) deepestTop = std::min(deepestTop, corner[2]);
        }
    }
    // With depth -3.5 and base 2 the lowest corner should be -5.5; the corners are floats, hence
    // the 1e-4 tolerance.
    EXPECT_NEAR(deepestTop - c.base, lowest, 1e-4) << "the bottom lies the base below the deepest point";
}

// The cross product (b - a) x (c - a), dotted with the stored normal, must be positive, so the
// normal lies on the side from which the corners turn counterclockwise; its length must be 1
// within 1e-6.
TEST_P(ReliefSolid, NormalsPointAsTheCornersTurn) {
    const auto triangles =
        testing::readBinaryStl(writeStl(picture(), fields(), formOf(true, true, GetParam().base)).bytes);
    ASSERT_FALSE(triangles.empty());
    for (const testing::StlTriangle& t : triangles) {
        const auto& [a, b, c] = t.corners;
        const double ux = b[0] - a[0], uy = b[1] - a[1], uz = b[2] - a[2];
        const double vx = c[0] - a[0], vy = c[1] - a[1], vz = c[2] - a[2];
        const double dot =
            (uy * vz - uz * vy) * t.normal[0] + (uz * vx - ux * vz) * t.normal[1] + (ux * vy - uy * vx) * t.normal[2];
        ASSERT_GT(dot, 0);
        ASSERT_NEAR(1.0, std::hypot(t.normal[0], t.normal[1], t.normal[2]), 1e-6);
    }
}

// The ASCII numbers are read as doubles and narrowed to floats, so both forms are compared as
// floats, for the surface and for the closed solid alike.
TEST_P(ReliefSolid, BinaryAndAsciiHoldTheSameTriangles) {
    const SolidCase& c = GetParam();
    for (bool solid : {false, true}) {
        const auto binary = testing::readBinaryStl(writeStl(picture(), fields(), formOf(solid, true, c.base)).bytes);
        const auto ascii = testing::readAsciiStl(writeStl(picture(), fields(), formOf(solid, false, c.base)).bytes);
        ASSERT_EQ(ascii.size(), binary.size()) << "solid " << solid;
        for (std::size_t f = 0; f < ascii.size(); ++f) {
            ASSERT_EQ(ascii[f].corners, binary[f].corners) << "facet " << f << ", solid " << solid;
            // The default ASCII surface writes every normal as 0 0 0.
            if (!solid) continue;
            ASSERT_NEAR(ascii[f].normal[0], binary[f].normal[0], 1e-6);
            ASSERT_NEAR(ascii[f].normal[1], binary[f].normal[1], 1e-6);
            ASSERT_NEAR(ascii[f].normal[2], binary[f].normal[2], 1e-6);
        }
    }
}

// The closed solid starts with the default surface's facets in the same order, corner for corner.
TEST_P(ReliefSolid, KeepsTheSurfaceOfTheDefaultForm) {
    const SolidCase& c = GetParam();
    const auto surface = testing::readAsciiStl(writeStl(picture(), fields(), StlForm{}).bytes);
    const auto solid = testing::readBinaryStl(writeStl(picture(), fields(), formOf(true, true, c.base)).bytes);
    ASSERT_EQ(static_cast<std::size_t>(2 * c.width * (c.height - 1)), surface.size());
    ASSERT_GE(solid.size(), surface.size());
    for (std::size_t f = 0; f < surface.size(); ++f) ASSERT_EQ(surface[f].corners, solid[f].corners) << f;
}

// The cases cover the smallest pictures, a single column, two rows, a raised depth with the
// smallest allowed base of 0.001 and a coarse step with a thick base.
INSTANTIATE_TEST_SUITE_P(Pictures, ReliefSolid,
                         ::testing::Values(SolidCase{"TwoByTwo", 2, 2, "0.1", "-3.5", 2},
                                           SolidCase{"OneByTwo", 1, 2, "1", "-3.5", 2},
                                           SolidCase{"OneColumn", 1, 9, "0.1", "-3.5", 2},
                                           SolidCase{"TwoRows", 9, 2, "0.1", "-3.5", 2},
                                           SolidCase{"BlackAndWhiteAreas", 100, 37, "0.1", "-3.5", 2},
                                           SolidCase{"RaisedDepthThinBase", 40, 12, "0.25", "3.5", 0.001},
                                           SolidCase{"CoarseStepThickBase", 33, 45, "2", "-10", 25}),
                         [](const auto& info) { return info.param.name; });

// The refusals: no byte is written before them.
struct RefusalCase {
    std::string name;
    int width;
    int height;
    std::string step;
    double base;
    std::string message;
};

void PrintTo(const RefusalCase& c, std::ostream* out) { *out << c.name; }

class ReliefSolidRefusal : public ::testing::TestWithParam<RefusalCase> {};

// For the ASCII and the binary closed solid alike, the refusal message must match and the sink
// must receive nothing.
TEST_P(ReliefSolidRefusal, ComesBeforeAnyByte) {
    const RefusalCase& c = GetParam();
    for (bool binary : {false, true}) {
        std::string bytes;
        testing::ScriptedJob job;
        try {
            writeReliefStl(
                onePicture(c.width, c.height, 100), reliefFields("-3.5", c.step), formOf(true, binary, c.base),
                [&](std::string_view piece) { bytes.append(piece); }, job);
            FAIL() << "no error";
        } catch (const CommandError& error) {
            EXPECT_EQ(c.message, error.message());
        }
        EXPECT_EQ("", bytes);
    }
}

// Heights under 2 are refused; the steps 0.0005, -0.1 and 0 are not positive whole thousandths;
// the bases 0 and 1e6 lie outside 0.001 to 10000 mm.
INSTANTIATE_TEST_SUITE_P(
    Settings, ReliefSolidRefusal,
    ::testing::Values(
        RefusalCase{"OneByOne", 1, 1, "0.1", 2, "A closed solid needs a picture at least 2 pixels high"},
        RefusalCase{"OneRow", 7, 1, "0.1", 2, "A closed solid needs a picture at least 2 pixels high"},
        RefusalCase{"StepBetweenThousandths", 4, 3, "0.0005", 2,
                    "Step on X Axis: a closed solid needs a step of more than 0 in whole thousandths of a millimetre"},
        RefusalCase{"NegativeStep", 4, 3, "-0.1", 2,
                    "Step on X Axis: a closed solid needs a step of more than 0 in whole thousandths of a millimetre"},
        RefusalCase{"ZeroStep", 4, 3, "0", 2,
                    "Step on X Axis: a closed solid needs a step of more than 0 in whole thousandths of a millimetre"},
        RefusalCase{"NoBase", 4, 3, "0.1", 0, "The base of a closed solid must be at least 0.001 and at most 10000 mm"},
        RefusalCase{"HugeBase", 4, 3, "0.1", 1e6,
                    "The base of a closed solid must be at least 0.001 and at most 10000 mm"}),
    [](const auto& info) { return info.param.name; });

// An unreadable depth is reported in the program text's wording, ahead of any solid checks, and
// still before any byte.
TEST(ReliefSolidRefusal, BadFieldComesFirstAsInTheProgramText) {
    testing::ScriptedJob job;
    std::string bytes;
    try {
        writeReliefStl(
            onePicture(3, 3, 0), reliefFields("deep", "0.1"), formOf(true, true),
            [&](std::string_view piece) { bytes.append(piece); }, job);
        FAIL() << "no error";
    } catch (const CommandError& error) {
        EXPECT_EQ("Max depth: 'deep' is not a valid floating point value", error.message());
    }
    EXPECT_EQ("", bytes);
}

// The first read gives -2 and any later read -7; the lowest corner at -4, that is -2 less the 2 mm
// base, together with a count of one read, shows a single read.
TEST(ReliefSolidDepth, ASolidReadsTheDepthFieldOnce) {
    PictureFields f = reliefFields("-3.5", "0.1");
    int reads = 0;
    f.currentDepth = [&reads] { return ++reads <= 1 ? std::string("-2") : std::string("-7"); };
    const auto triangles = testing::readBinaryStl(writeStl(onePicture(5, 4, 0), f, formOf(true, true)).bytes);
    EXPECT_EQ(1, reads);
    EXPECT_EQ(0, testing::checkSolid(triangles).openEdges);
    float lowest = 0;
    for (const auto& t : triangles)
        for (const auto& corner : t.corners) lowest = std::min(lowest, corner[2]);
    EXPECT_FLOAT_EQ(-4, lowest) << "white beyond the right edge at -2, the base 2 below";
}

}  // namespace
}  // namespace tornel::core

// The ASCII STL of the program text saved as binary STL: the same file the relief makes in its
// binary form, and a clear refusal for a text edited into no STL.
#include "relief/stl_text.h"

#include <gtest/gtest.h>

#include <cstring>
#include <ostream>

#include "base/command_error.h"
#include "core/relief/test_pictures.h"
#include "relief/relief_export.h"
#include "support/program_lines.h"

namespace tornel::core {
namespace {

// Writes the relief with StlForm at its defaults apart from the binary flag and returns the joined
// pieces.
std::string writeStl(const PixelSource& picture, const PictureFields& fields, bool binary) {
    std::string bytes;
    testing::ScriptedJob job;
    StlForm form;
    form.binary = binary;
    writeReliefStl(
        picture, fields, form, [&](std::string_view piece) { bytes.append(piece); }, job);
    return bytes;
}

// The relief's ASCII text, converted, must equal the relief's own binary form byte for byte; 7 x 4
// cells of two facets give 84 + 56 x 50 = 2884 bytes.
TEST(BinaryStlOfText, IsTheReliefsOwnBinaryForm) {
    const testing::RulePicture picture(7, 5, [](int c, int r) { return (c * 53 + r * 97) % 256; });
    const PictureFields fields = testing::reliefFields("-3.5", "0.25");
    const std::string binary = binaryStlOfText(writeStl(picture, fields, false));
    ASSERT_EQ(84u + 2u * 7u * 4u * 50u, binary.size());
    EXPECT_EQ(writeStl(picture, fields, true), binary);
}

// Lines ended by LF, CR or CRLF and indented with spaces or a tab still give one facet, 84 + 50 =
// 134 bytes.
TEST(BinaryStlOfText, ReadsLinesEndedAnyWayAndIndented) {
    const std::string text =
        "solid ascii\nfacet normal 0 0 0\n  outer loop\r    vertex 0 0 0\r\n    vertex 1 0 0\n"
        "\tvertex 0 1 -0.5\n  endloop\nendfacet\nendsolid";
    const std::string binary = binaryStlOfText(text);
    ASSERT_EQ(134u, binary.size());
    // Byte 80 is the low byte of the facet count, which is 1.
    EXPECT_EQ(1, static_cast<unsigned char>(binary[80]));
    float z = 0;
    // Byte 84 + 12 skips the normal, + 2 x 12 skips two corners and + 8 skips X and Y, landing on
    // the third corner's Z.
    std::memcpy(&z, binary.data() + 84 + 12 + 2 * 12 + 8, 4);
    EXPECT_EQ(-0.5f, z) << "the third corner's Z";
}

struct RefusedCase {
    const char* name;
    std::string text;
    const char* message;
};

// The case's name where a listing of the tests shows the parameter.
void PrintTo(const RefusedCase& c, std::ostream* out) { *out << c.name; }

class RefusedStlText : public ::testing::TestWithParam<RefusedCase> {};

// The error must give the exact message, with the line number counted from 1.
TEST_P(RefusedStlText, NamesTheLine) {
    try {
        binaryStlOfText(GetParam().text);
        FAIL() << "an edited text was saved as binary STL";
    } catch (const CommandError& error) {
        EXPECT_EQ(GetParam().message, error.message());
    }
}

// A word that is not a number, too few numbers, too many, a value beyond a double's range, and
// "endloop" after two vertices are each refused with the line that caused it.
INSTANTIATE_TEST_SUITE_P(
    EditedTexts, RefusedStlText,
    ::testing::Values(RefusedCase{"NoNumber", "solid ascii\r\nvertex 0 abc 0\r\n",
                                  "Line 2 of the STL text has a vertex without three numbers"},
                      RefusedCase{"TwoNumbers", "solid ascii\r\nvertex 0 1\r\n",
                                  "Line 2 of the STL text has a vertex without three numbers"},
                      RefusedCase{"FourNumbers", "vertex 0 1 2 3\r\n",
                                  "Line 1 of the STL text has a vertex of more than three numbers"},
                      RefusedCase{"BeyondADouble", "vertex 0 1 1e400\r\n",
                                  "Line 1 of the STL text has a vertex without three numbers"},
                      RefusedCase{"FacetCut", "vertex 0 0 0\r\nvertex 1 0 0\r\nendloop\r\n",
                                  "Line 2 of the STL text ends a facet of fewer than three corners"}),
    [](const ::testing::TestParamInfo<RefusedCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tornel::core

// Reading BMP pictures of every kind into red values, and the files that are refused.
#include "relief/bmp_picture.h"

#include <gtest/gtest.h>

#include "base/command_error.h"
#include "relief/picture_file.h"
#include "support/case_names.h"

namespace tornel::core {
namespace {

// TORNEL_TEST_DATA is a build-time macro naming the directory of the test fixtures.
std::string picturePath(const std::string& name) { return std::string(TORNEL_TEST_DATA) + "/picture/" + name; }

// The fixtures' pattern (make_pictures.py): pixel (c, r) is entry (c + 2 r) % 4 of a palette
// whose red components are these.
std::vector<std::uint8_t> patternReds(const std::array<int, 4>& reds) {
    std::vector<std::uint8_t> plane;
    // Rows are filled top first in row-major order, five pixels per row. For example, pixel (3, 1)
    // is entry (3 + 2) % 4 = 1, which is red 128 with kPalette.
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 5; ++c) plane.push_back(static_cast<std::uint8_t>(reds[(c + 2 * r) % 4]));
    return plane;
}

// The fixture file name and its expected red plane, row-major from the top-left pixel.
struct KindCase {
    const char* file;
    std::vector<std::uint8_t> reds;
};

void PrintTo(const KindCase& c, std::ostream* out) { *out << c.file; }

class BmpKinds : public ::testing::TestWithParam<KindCase> {};

TEST_P(BmpKinds, ReadsTheRedOfEveryPixelTopRowFirst) {
    // Every kind must decode to the same 5 x 3 picture. This checks palettes, RLE, bit fields,
    // 16-bit colour and both row orders against one expected plane.
    const RedPlane plane = readBmpPicture(readPictureFile(picturePath(GetParam().file)));
    ASSERT_EQ(5, plane.width());
    ASSERT_EQ(3, plane.height());
    EXPECT_EQ(GetParam().reds, plane.reds()) << "rows counted from the top, columns from the left";
    EXPECT_EQ(255, plane.pixelValue(5, 0)) << "the column beyond the right edge reads white";
    EXPECT_EQ(255, plane.pixelValue(0, 3)) << "the row beyond the bottom edge reads white";
}

// The one-bit fixture has only two colours, so it holds a checkerboard instead: black where c + r
// is even. For example, (0, 0) reads 0 and (1, 0) reads 255.
std::vector<std::uint8_t> checkerReds() {
    std::vector<std::uint8_t> plane;
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 5; ++c) plane.push_back((c + r) % 2 ? 255 : 0);
    return plane;
}

const std::array<int, 4> kPalette{0, 128, 255, 37};
// 5-bit red 16 of 31 scaled to a byte, rounded.
const std::array<int, 4> kFiveBit{0, 132, 255, 0};

// The case name is built from the index and the file name, giving each instance a distinct name.
INSTANTIATE_TEST_SUITE_P(
    Files, BmpKinds,
    ::testing::Values(KindCase{"pal1.bmp", checkerReds()}, KindCase{"pal4.bmp", patternReds(kPalette)},
                      KindCase{"pal8.bmp", patternReds(kPalette)}, KindCase{"core12.bmp", patternReds(kPalette)},
                      KindCase{"rle8.bmp", patternReds(kPalette)}, KindCase{"rle4.bmp", patternReds(kPalette)},
                      KindCase{"rgb16.bmp", patternReds(kFiveBit)}, KindCase{"fields16.bmp", patternReds(kFiveBit)},
                      KindCase{"rgb24.bmp", patternReds(kPalette)},
                      KindCase{"rgb24_topdown.bmp", patternReds(kPalette)},
                      KindCase{"fields32.bmp", patternReds(kPalette)}),
    [](const auto& info) { return testing::caseName(info.index, info.param.file); });

struct RefusedCase {
    const char* name;
    std::string bytes;
    std::string message;
};

void PrintTo(const RefusedCase& c, std::ostream* out) { *out << c.name; }

class BmpRefused : public ::testing::TestWithParam<RefusedCase> {};

// A refusal must come as a CommandError whose message matches exactly, not as a crash or an empty
// plane.
TEST_P(BmpRefused, WithAClearMessage) {
    try {
        readBmpPicture(GetParam().bytes);
        FAIL() << "read without an error";
    } catch (const CommandError& error) {
        EXPECT_EQ(GetParam().message, error.message());
    }
}

// Copies a valid fixture and overwrites one byte. The offsets used below fall in the standard BMP
// headers: pixel data offset, header size, width, bits per pixel and compression, as the case
// names say.
std::string fileWithByte(const char* name, std::size_t at, char value) {
    std::string bytes = readPictureFile(picturePath(name));
    bytes[at] = value;
    return bytes;
}

const std::string kNotValid = "Bitmap image is not valid";

// The huge header is refused from its stated size, 100000 x 100000 pixels, against the 50000000
// limit. RleWithoutItsEnd keeps only the first 100 bytes of a valid RLE file.
INSTANTIATE_TEST_SUITE_P(
    Files, BmpRefused,
    ::testing::Values(RefusedCase{"HugeHeaderBeforeAnyMemory", readPictureFile(picturePath("huge_header.bmp")),
                                  "Bitmap image is too large: 100000 x 100000 pixels (at most 50000000)"},
                      RefusedCase{"CutShort", readPictureFile(picturePath("cut_short.bmp")), kNotValid},
                      RefusedCase{"Png", readPictureFile(picturePath("grey.png")), kNotValid},
                      RefusedCase{"Empty", "", kNotValid}, RefusedCase{"OnlyTheMagic", "BM", kNotValid},
                      RefusedCase{"UnknownHeaderSize", fileWithByte("rgb24.bmp", 14, 41), kNotValid},
                      RefusedCase{"SevenBitsAPixel", fileWithByte("rgb24.bmp", 28, 7), kNotValid},
                      RefusedCase{"JpegInside", fileWithByte("rgb24.bmp", 30, 4), kNotValid},
                      RefusedCase{"ZeroWidth", fileWithByte("rgb24.bmp", 18, 0), kNotValid},
                      RefusedCase{"RleWithoutItsEnd", readPictureFile(picturePath("rle8.bmp")).substr(0, 100),
                                  kNotValid},
                      RefusedCase{"PixelsBeyondTheFile", fileWithByte("rgb24.bmp", 10, 120), kNotValid}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(BmpPicture, ANegativeSizeInEitherDirectionIsTooLargeNotAWrap) {
    // -2147483648 rows: the top-down sign of the smallest height must not wrap to a small size.
    std::string bytes = readPictureFile(picturePath("rgb24.bmp"));
    // BMP stores the height little-endian, so byte 25 is the most significant. Zeroing bytes 22 to
    // 24 and writing 0x80 there gives the smallest 32-bit value, which has no positive
    // counterpart.
    bytes[22] = 0;
    bytes[23] = 0;
    bytes[24] = 0;
    bytes[25] = static_cast<char>(0x80);
    EXPECT_THROW(readBmpPicture(bytes), CommandError);
}

}  // namespace
}  // namespace tornel::core

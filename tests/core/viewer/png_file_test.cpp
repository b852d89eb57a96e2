// The PNG file of the viewer's picture, read back by a small reader of its own: chunks and their
// CRCs, the zlib stream's stored blocks and Adler-32, and the pixels row by row.
#include "viewer/png_file.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace tornel::core {
namespace {

// Reads four bytes starting at `at` as one big-endian 32-bit value, the order PNG uses for chunk
// lengths, CRCs and the IHDR width and height. Each char goes through unsigned char first, so a
// byte such as 0x89 is not sign-extended into the high bits. bytes.at throws std::out_of_range
// rather than reading past the end of a short file.
std::uint32_t bigEndian(const std::string& bytes, std::size_t at) {
    return static_cast<std::uint32_t>(static_cast<unsigned char>(bytes.at(at))) << 24 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(bytes.at(at + 1))) << 16 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(bytes.at(at + 2))) << 8 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(bytes.at(at + 3)));
}

// CRC-32 of the whole string through the crc32 under test. decode passes it the chunk type and
// data together, which is the span a PNG chunk CRC covers; the length field is left out.
std::uint32_t crcOf(const std::string& bytes) {
    return crc32(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
}

// What decode recovered from a file, for the tests to compare with what they wrote. Width and
// height stay 0 and pixels stays empty when IHDR is missing or malformed, or when the pixel bytes
// do not fill the rows.
struct DecodedPng {
    std::vector<std::string> chunkTypes;
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    std::vector<std::uint32_t> pixels;
    // Number of zlib stored blocks read, so a test can check where the writer splits its data into
    // blocks.
    std::size_t storedBlocks = 0;
};

// Takes apart the file, failing the test at the first thing a PNG reader would refuse.
DecodedPng decode(const std::string& file) {
    DecodedPng png;
    // Every PNG opens with this fixed eight-byte signature, so the first chunk is read from offset
    // 8.
    EXPECT_EQ(file.substr(0, 8), std::string("\x89PNG\r\n\x1A\n", 8));
    std::string idat;
    std::string header;
    // A chunk is a 4-byte length, a 4-byte type, `length` data bytes and a 4-byte CRC, so the next
    // chunk starts 12 + length bytes further on.
    for (std::size_t at = 8; at < file.size();) {
        const std::uint32_t length = bigEndian(file, at);
        // substr stops at the end of the file, so a truncated chunk gives a shorter string; the
        // next check reports it.
        const std::string typeAndData = file.substr(at + 4, 4 + static_cast<std::size_t>(length));
        EXPECT_EQ(typeAndData.size(), 4 + static_cast<std::size_t>(length)) << "chunk cut short";
        // The stored CRC follows the data at at + 8 + length; on failure the message names the
        // chunk type.
        EXPECT_EQ(bigEndian(file, at + 8 + length), crcOf(typeAndData)) << typeAndData.substr(0, 4);
        const std::string type = typeAndData.substr(0, 4);
        png.chunkTypes.push_back(type);
        if (type == "IHDR") header = typeAndData.substr(4);
        // The data of every IDAT chunk is joined in order, because the zlib stream may be split
        // across several chunks.
        if (type == "IDAT") idat += typeAndData.substr(4);
        at += 12 + static_cast<std::size_t>(length);
    }
    // IHDR data is 13 bytes: width, height, then one byte each for bit depth, colour type,
    // compression, filter and interlace. The early return keeps a short header from being read.
    EXPECT_EQ(header.size(), 13U);
    if (header.size() != 13) return png;
    png.width = bigEndian(header, 0);
    png.height = bigEndian(header, 4);

    // zlib: a header whose check bits hold, stored blocks only, the Adler-32 of what they hold.
    EXPECT_GE(idat.size(), 6U);
    // The low four bits of CMF must be 8 (deflate), and CMF * 256 + FLG must be a multiple of 31.
    // For example, 0x78 0x01 gives 30721 = 31 * 991.
    const auto cmf = static_cast<unsigned char>(idat[0]);
    const auto flg = static_cast<unsigned char>(idat[1]);
    EXPECT_EQ(cmf & 0x0F, 8) << "deflate";
    EXPECT_EQ((cmf * 256 + flg) % 31, 0) << "zlib header check";
    std::string raw;
    std::size_t at = 2;
    // Each stored block is one header byte, then LEN and NLEN as little-endian 16-bit values, then
    // LEN raw bytes. Bit 0 of the header byte marks the last block. Requiring the rest of the byte
    // to be zero demands block type 00 (stored) and zero padding bits.
    for (bool last = false; !last;) {
        const auto blockHeader = static_cast<unsigned char>(idat.at(at));
        last = (blockHeader & 1) != 0;
        EXPECT_EQ(blockHeader >> 1, 0) << "a stored block";
        const unsigned length =
            static_cast<unsigned char>(idat.at(at + 1)) | static_cast<unsigned char>(idat.at(at + 2)) << 8;
        const unsigned complement =
            static_cast<unsigned char>(idat.at(at + 3)) | static_cast<unsigned char>(idat.at(at + 4)) << 8;
        // NLEN must be LEN with all 16 bits flipped; for example, LEN 0x0005 needs NLEN 0xFFFA.
        EXPECT_EQ(length ^ 0xFFFFU, complement);
        raw += idat.substr(at + 5, length);
        at += 5 + length;
        ++png.storedBlocks;
    }
    // After the last block exactly four bytes must remain: the big-endian Adler-32 of the
    // uncompressed bytes.
    EXPECT_EQ(idat.size(), at + 4) << "the Adler-32 ends the stream";
    EXPECT_EQ(bigEndian(idat, at), adler32(reinterpret_cast<const unsigned char*>(raw.data()), raw.size()));

    // Each row is one filter byte followed by 3 bytes per pixel (8-bit RGB). For example, width 3
    // gives 10 bytes a row, 20 for the 3 by 2 picture.
    const std::size_t rowBytes = 1 + 3 * static_cast<std::size_t>(png.width);
    EXPECT_EQ(raw.size(), rowBytes * png.height);
    if (raw.size() != rowBytes * png.height) return png;
    for (std::uint32_t y = 0; y < png.height; ++y) {
        // Filter type 0 means the row bytes are the pixel values as they stand, with no prediction
        // to undo.
        EXPECT_EQ(raw[y * rowBytes], '\0') << "row " << y << " filter";
        for (std::uint32_t x = 0; x < png.width; ++x) {
            const std::size_t p = y * rowBytes + 1 + 3 * static_cast<std::size_t>(x);
            // Each pixel is rebuilt as 0xRRGGBB, red in bits 16 to 23, the packing the tests hand
            // to pngFileBytes.
            png.pixels.push_back(static_cast<std::uint32_t>(static_cast<unsigned char>(raw[p])) << 16 |
                                 static_cast<std::uint32_t>(static_cast<unsigned char>(raw[p + 1])) << 8 |
                                 static_cast<unsigned char>(raw[p + 2]));
        }
    }
    return png;
}

// Standard check values: the CRC-32 of "123456789" is 0xCBF43926, and the Adler-32 of "Wikipedia"
// is 0x11E60398.
TEST(PngChecksums, KnownValues) {
    const std::string digits = "123456789";
    EXPECT_EQ(crcOf(digits), 0xCBF43926U);
    EXPECT_EQ(crcOf(""), 0U);
    const std::string word = "Wikipedia";
    EXPECT_EQ(adler32(reinterpret_cast<const unsigned char*>(word.data()), word.size()), 0x11E60398U);
    // Sums long enough to need their modulo on the way.
    const std::string ones(100000, '\xFF');
    // Reference Adler-32: a starts at 1 and b at 0, and both are reduced modulo 65521 after every
    // byte; the checksum is b << 16 | a. With 100000 bytes of 0xFF, a and b wrap many times, so a
    // writer that defers its modulo must still agree.
    std::uint32_t a = 1;
    std::uint64_t b = 0;
    for (unsigned char c : ones) {
        a = (a + c) % 65521;
        b = (b + a) % 65521;
    }
    EXPECT_EQ(adler32(reinterpret_cast<const unsigned char*>(ones.data()), ones.size()),
              static_cast<std::uint32_t>(b << 16 | a));
}

TEST(PngFile, SignatureAndHeaderBytes) {
    // A 3 by 2 picture of one colour whose first 33 bytes are fixed: the 8-byte signature plus the
    // 25-byte IHDR chunk (4 + 4 + 13 + 4). The IHDR holds width 3, height 2, bit depth 8, colour
    // type 2 (RGB) and zeros for the last three fields.
    const std::string file = pngFileBytes(std::vector<std::uint32_t>(6, 0x123456), 3, 2);
    const std::string expected(
        "\x89PNG\r\n\x1A\n"
        "\x00\x00\x00\x0DIHDR"
        "\x00\x00\x00\x03\x00\x00\x00\x02\x08\x02\x00\x00\x00"
        "\x12\x16\xF1\x4D",
        33);
    EXPECT_EQ(file.substr(0, 33), expected);
    // The file must end with the 12-byte IEND chunk: length 0, the type, and the CRC of those four
    // type bytes.
    EXPECT_EQ(file.substr(file.size() - 12), std::string("\x00\x00\x00\x00IEND\xAE\x42\x60\x82", 12));
}

// storedBlocks is the number of zlib blocks expected for that size.
struct SizeCase {
    const char* name;
    int width;
    int height;
    std::size_t storedBlocks;
};

class PngFileSizes : public testing::TestWithParam<SizeCase> {};

TEST_P(PngFileSizes, PixelsReadBackAsWritten) {
    const SizeCase& c = GetParam();
    std::vector<std::uint32_t> pixels;
    // Every channel varies, so a swapped channel, row or column shows.
    for (int y = 0; y < c.height; ++y)
        for (int x = 0; x < c.width; ++x)
            pixels.push_back(static_cast<std::uint32_t>((x * 7 + y) & 0xFF) << 16 |
                             static_cast<std::uint32_t>((y * 13 + 1) & 0xFF) << 8 |
                             static_cast<std::uint32_t>((x + y * 3) & 0xFF));
    const DecodedPng png = decode(pngFileBytes(pixels, c.width, c.height));
    EXPECT_EQ(png.chunkTypes, (std::vector<std::string>{"IHDR", "IDAT", "IEND"}));
    EXPECT_EQ(png.width, static_cast<std::uint32_t>(c.width));
    EXPECT_EQ(png.height, static_cast<std::uint32_t>(c.height));
    // For the 601 by 601 picture, rows are 1 + 1803 = 1804 bytes and 601 rows make 1084204 bytes.
    // Sixteen full blocks hold 1048560, so a 17th holds the remaining 35644.
    EXPECT_EQ(png.storedBlocks, c.storedBlocks);
    EXPECT_EQ(png.pixels, pixels);
}

// 85 bytes a row of 28 pixels: 771 rows hold exactly 65 535 bytes, one block to the byte, and
// one more row needs a second block.
INSTANTIATE_TEST_SUITE_P(Sizes, PngFileSizes,
                         testing::Values(SizeCase{"OnePixel", 1, 1, 1}, SizeCase{"ThreeByTwo", 3, 2, 1},
                                         SizeCase{"OneBlockToTheByte", 28, 771, 1},
                                         SizeCase{"OneRowOverABlock", 28, 772, 2},
                                         SizeCase{"ViewerPicture", 601, 601, 17}),
                         [](const testing::TestParamInfo<SizeCase>& info) { return std::string(info.param.name); });

// A pixel count that does not match width * height throws, and so does a 0 by 0 picture with no
// pixels, though 0 * 0 matches.
TEST(PngFile, PixelsNotMatchingTheSizeAreRefused) {
    EXPECT_THROW(pngFileBytes(std::vector<std::uint32_t>(5, 0), 3, 2), std::invalid_argument);
    EXPECT_THROW(pngFileBytes({}, 0, 0), std::invalid_argument);
}

}  // namespace
}  // namespace tornel::core

#include "relief/bmp_picture.h"

#include <array>
#include <bit>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "base/command_error.h"

namespace tornel::core {

void requirePictureSize(long long width, long long height) {
    if (width > 0 && height > 0 && width <= kMaxPicturePixels / height) return;
    throw CommandError("Bitmap image is too large: " + std::to_string(width) + " x " + std::to_string(height) +
                       " pixels (at most " + std::to_string(kMaxPicturePixels) + ")");
}

namespace {

[[noreturn]] void notValid() { throw CommandError("Bitmap image is not valid"); }

class Bytes {
public:
    explicit Bytes(std::string_view bytes) : bytes_(bytes) {}
    std::size_t size() const { return bytes_.size(); }
    std::uint8_t u8(std::size_t at) const {
        if (at >= bytes_.size()) notValid();
        return static_cast<std::uint8_t>(bytes_[at]);
    }
    std::uint16_t u16(std::size_t at) const { return static_cast<std::uint16_t>(u8(at) | u8(at + 1) << 8); }
    std::uint32_t u32(std::size_t at) const { return u16(at) | static_cast<std::uint32_t>(u16(at + 2)) << 16; }
    std::int32_t i32(std::size_t at) const { return static_cast<std::int32_t>(u32(at)); }
    const unsigned char* data() const { return reinterpret_cast<const unsigned char*>(bytes_.data()); }

private:
    std::string_view bytes_;
};

// The red bits of a pixel, scaled to 0..255 so that the largest value reads 255.
struct RedMask {
    std::uint32_t mask = 0;
    int shift = 0;
    std::uint32_t maximum = 0;

    explicit RedMask(std::uint32_t m) : mask(m) {
        if (mask == 0) return;
        shift = std::countr_zero(mask);
        maximum = mask >> shift;
        // Only a contiguous run of bits is a colour channel.
        if ((maximum & (maximum + 1)) != 0) notValid();
    }
    std::uint8_t red(std::uint32_t pixel) const {
        if (maximum == 0) return 0;
        const std::uint64_t v = (pixel & mask) >> shift;
        return static_cast<std::uint8_t>((v * 255 + maximum / 2) / maximum);
    }
};

enum Compression : std::uint32_t { kRgb = 0, kRle8 = 1, kRle4 = 2, kBitFields = 3, kAlphaBitFields = 6 };

// What the file header and the picture header say of the picture, checked for a kind in use.
struct BmpHeader {
    std::uint32_t pixelOffset = 0;
    std::uint32_t headerSize = 0;
    long long width = 0;
    long long height = 0;  // always positive: topDown says which way the rows run
    bool topDown = false;
    int bits = 0;
    std::uint32_t compression = kRgb;
    std::uint32_t colourCount = 0;
    std::size_t paletteEntrySize = 4;

    bool runLengthEncoded() const { return compression == kRle8 || compression == kRle4; }
    bool hasBitFields() const { return compression == kBitFields || compression == kAlphaBitFields; }
};

BmpHeader readHeader(const Bytes& b) {
    BmpHeader header;
    header.pixelOffset = b.u32(10);
    header.headerSize = b.u32(14);
    const std::uint32_t size = header.headerSize;
    if (size == 12) {  // the OS/2 core header: 16-bit sizes, 3-byte palette entries
        header.width = b.u16(18);
        header.height = b.u16(20);
        header.bits = b.u16(24);
        header.paletteEntrySize = 3;
    } else if (size == 40 || size == 52 || size == 56 || size == 64 || size == 108 || size == 124) {
        header.width = b.i32(18);
        header.height = b.i32(22);
        header.bits = b.u16(28);
        header.compression = b.u32(30);
        header.colourCount = b.u32(46);
    } else {
        notValid();
    }
    header.topDown = header.height < 0;
    if (header.topDown) header.height = -header.height;
    if (header.width <= 0 || header.height <= 0) notValid();
    return header;
}

// Where the red channel comes from: a palette (the mask stays empty), bit fields or the fixed
// layouts of 16 and 32 bits. Refuses a bit count or compression no picture of that kind has.
RedMask readRedMask(const Bytes& b, const BmpHeader& header) {
    const std::uint32_t compression = header.compression;
    switch (header.bits) {
    case 1:
    case 4:
    case 8:
        if (!(compression == kRgb || (compression == kRle8 && header.bits == 8) ||
              (compression == kRle4 && header.bits == 4)))
            notValid();
        break;
    case 16:
    case 32:
        // The masks follow a 40-byte header; longer headers hold them in place.
        if (header.hasBitFields()) return RedMask(b.u32(14 + 40));
        if (compression == kRgb) return RedMask(header.bits == 16 ? 0x7C00u : 0x00FF0000u);
        notValid();
    case 24:
        if (compression != kRgb) notValid();
        break;
    default:
        notValid();
    }
    if (header.runLengthEncoded() && header.topDown) notValid();
    return RedMask(0);
}

using PaletteReds = std::array<std::uint8_t, 256>;

// The red of each palette entry; a palette cut short by the pixels or the file reads black from
// there on.
PaletteReds readPaletteReds(const Bytes& b, const BmpHeader& header) {
    PaletteReds reds{};
    if (header.bits > 8) return reds;
    const std::uint32_t fullCount = 1u << header.bits;
    const std::uint32_t entries =
        header.colourCount == 0 || header.colourCount > fullCount ? fullCount : header.colourCount;
    std::size_t paletteStart = 14 + header.headerSize;
    if (header.headerSize == 40 && header.hasBitFields()) paletteStart += 12;
    for (std::uint32_t i = 0; i < entries; ++i) {
        const std::size_t at = paletteStart + i * header.paletteEntrySize + 2;  // B, G, R
        if (at >= header.pixelOffset || at >= b.size()) break;
        reds[i] = b.u8(at);
    }
    return reds;
}

// The pixel bytes after the headers and the plane they fill, file row k into plane row
// planeRow(k): the last plane row first unless the picture runs top down.
struct PixelData {
    const unsigned char* data;
    std::size_t available;
    std::size_t w;
    std::size_t h;
    bool topDown;
    std::size_t planeRow(std::size_t k) const { return topDown ? k : h - 1 - k; }
};

// RLE8 and RLE4: encoded runs, absolute runs, line ends and deltas up to the end of the picture.
// Pixels the runs skip keep palette entry 0.
std::vector<std::uint8_t> decodeRunLengths(const PixelData& pixels, int bits, const PaletteReds& paletteRed) {
    const std::size_t w = pixels.w;
    const std::size_t h = pixels.h;
    const unsigned char* data = pixels.data;
    const std::size_t available = pixels.available;
    std::vector<std::uint8_t> reds(w * h, paletteRed[0]);
    std::size_t x = 0;
    std::size_t k = 0;
    std::size_t at = 0;
    auto put = [&](std::uint8_t index) {
        if (x < w && k < h) reds[pixels.planeRow(k) * w + x] = paletteRed[index];
        ++x;
    };
    while (true) {
        if (at + 2 > available) notValid();
        const std::uint8_t count = data[at];
        const std::uint8_t value = data[at + 1];
        at += 2;
        if (count > 0) {  // an encoded run
            for (int i = 0; i < count; ++i) put(bits == 8 ? value : (i % 2 == 0 ? value >> 4 : value & 0x0F));
        } else if (value == 0) {  // end of line
            x = 0;
            ++k;
        } else if (value == 1) {  // end of picture
            return reds;
        } else if (value == 2) {  // delta
            if (at + 2 > available) notValid();
            x += data[at];
            k += data[at + 1];
            at += 2;
        } else {  // an absolute run of value pixels, padded to a 16-bit boundary
            const std::size_t length = bits == 8 ? value : (value + 1u) / 2;
            if (at + length > available) notValid();
            for (int i = 0; i < value; ++i)
                put(bits == 8 ? data[at + i] : (i % 2 == 0 ? data[at + i / 2] >> 4 : data[at + i / 2] & 0x0F));
            at += length + (length % 2);
        }
    }
}

// One row of uncompressed pixels into its reds.
void readRowReds(const unsigned char* row, std::size_t w, int bits, const PaletteReds& paletteRed,
                 const RedMask& redMask, std::uint8_t* out) {
    switch (bits) {
    case 1:
        for (std::size_t x = 0; x < w; ++x) out[x] = paletteRed[(row[x / 8] >> (7 - x % 8)) & 1];
        break;
    case 4:
        for (std::size_t x = 0; x < w; ++x) out[x] = paletteRed[(row[x / 2] >> (x % 2 == 0 ? 4 : 0)) & 0x0F];
        break;
    case 8:
        for (std::size_t x = 0; x < w; ++x) out[x] = paletteRed[row[x]];
        break;
    case 16:
        for (std::size_t x = 0; x < w; ++x) out[x] = redMask.red(row[2 * x] | row[2 * x + 1] << 8);
        break;
    case 24:
        for (std::size_t x = 0; x < w; ++x) out[x] = row[3 * x + 2];
        break;
    case 32:
        for (std::size_t x = 0; x < w; ++x) {
            const std::uint32_t pixel = row[4 * x] | row[4 * x + 1] << 8 | row[4 * x + 2] << 16 |
                                        static_cast<std::uint32_t>(row[4 * x + 3]) << 24;
            out[x] = redMask.red(pixel);
        }
        break;
    }
}

// Uncompressed rows, each padded to four bytes; a file too short for every row is refused.
std::vector<std::uint8_t> readRows(const PixelData& pixels, int bits, const PaletteReds& paletteRed,
                                   const RedMask& redMask) {
    const std::size_t stride = (pixels.w * static_cast<std::size_t>(bits) + 31) / 32 * 4;
    if (pixels.available / stride < pixels.h) notValid();  // cut short
    std::vector<std::uint8_t> reds(pixels.w * pixels.h, 0);
    for (std::size_t k = 0; k < pixels.h; ++k)
        readRowReds(pixels.data + k * stride, pixels.w, bits, paletteRed, redMask,
                    reds.data() + pixels.planeRow(k) * pixels.w);
    return reds;
}

}  // namespace

RedPlane readBmpPicture(std::string_view text) {
    const Bytes b(text);
    if (!looksLikeBmp(text) || b.size() < 26) notValid();
    const BmpHeader header = readHeader(b);
    const RedMask redMask = readRedMask(b, header);
    requirePictureSize(header.width, header.height);
    const PaletteReds paletteRed = readPaletteReds(b, header);

    if (header.pixelOffset >= b.size()) notValid();
    const PixelData pixels{b.data() + header.pixelOffset, b.size() - header.pixelOffset,
                           static_cast<std::size_t>(header.width), static_cast<std::size_t>(header.height),
                           header.topDown};
    std::vector<std::uint8_t> reds = header.runLengthEncoded() ? decodeRunLengths(pixels, header.bits, paletteRed)
                                                               : readRows(pixels, header.bits, paletteRed, redMask);
    return RedPlane(static_cast<int>(header.width), static_cast<int>(header.height), std::move(reds));
}

}  // namespace tornel::core

#include "relief/bmp_picture.h"

#include <array>
#include <bit>
#include <cstdint>
#include <string>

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

}  // namespace

RedPlane readBmpPicture(std::string_view text) {
    const Bytes b(text);
    if (!looksLikeBmp(text) || b.size() < 26) notValid();
    const std::uint32_t pixelOffset = b.u32(10);
    const std::uint32_t headerSize = b.u32(14);
    long long width = 0;
    long long height = 0;
    int bits = 0;
    std::uint32_t compression = kRgb;
    std::uint32_t colourCount = 0;
    std::size_t paletteEntrySize = 4;
    if (headerSize == 12) {  // the OS/2 core header: 16-bit sizes, 3-byte palette entries
        width = b.u16(18);
        height = b.u16(20);
        bits = b.u16(24);
        paletteEntrySize = 3;
    } else if (headerSize == 40 || headerSize == 52 || headerSize == 56 || headerSize == 64 || headerSize == 108 ||
               headerSize == 124) {
        width = b.i32(18);
        height = b.i32(22);
        bits = b.u16(28);
        compression = b.u32(30);
        colourCount = b.u32(46);
    } else {
        notValid();
    }
    const bool topDown = height < 0;
    if (topDown) height = -height;
    if (width <= 0 || height <= 0) notValid();

    // The red channel: from the palette, from bit fields or from the fixed layouts.
    RedMask redMask(0);
    switch (bits) {
    case 1:
    case 4:
    case 8:
        if (!(compression == kRgb || (compression == kRle8 && bits == 8) || (compression == kRle4 && bits == 4)))
            notValid();
        break;
    case 16:
    case 32:
        if (compression == kBitFields || compression == kAlphaBitFields) {
            // The masks follow a 40-byte header; longer headers hold them in place.
            redMask = RedMask(b.u32(14 + 40));
        } else if (compression == kRgb) {
            redMask = RedMask(bits == 16 ? 0x7C00u : 0x00FF0000u);
        } else {
            notValid();
        }
        break;
    case 24:
        if (compression != kRgb) notValid();
        break;
    default:
        notValid();
    }
    if ((compression == kRle8 || compression == kRle4) && topDown) notValid();
    requirePictureSize(width, height);

    std::array<std::uint8_t, 256> paletteRed{};
    if (bits <= 8) {
        const std::uint32_t entries = colourCount == 0 || colourCount > (1u << bits) ? (1u << bits) : colourCount;
        std::size_t paletteStart = 14 + headerSize;
        if (headerSize == 40 && (compression == kBitFields || compression == kAlphaBitFields)) paletteStart += 12;
        for (std::uint32_t i = 0; i < entries; ++i) {
            const std::size_t at = paletteStart + i * paletteEntrySize + 2;  // B, G, R
            if (at >= pixelOffset || at >= b.size()) break;                  // a short palette: the rest read black
            paletteRed[i] = b.u8(at);
        }
    }

    const auto w = static_cast<std::size_t>(width);
    const auto h = static_cast<std::size_t>(height);
    if (pixelOffset >= b.size()) notValid();
    const unsigned char* data = b.data() + pixelOffset;
    const std::size_t available = b.size() - pixelOffset;
    std::vector<std::uint8_t> reds(w * h, 0);
    // The row of the plane that file row k fills.
    auto planeRow = [&](std::size_t k) { return topDown ? k : h - 1 - k; };

    if (compression == kRle8 || compression == kRle4) {
        // Pixels the runs skip keep palette entry 0.
        const std::uint8_t skipped = paletteRed[0];
        std::fill(reds.begin(), reds.end(), skipped);
        std::size_t x = 0;
        std::size_t k = 0;
        std::size_t at = 0;
        auto put = [&](std::uint8_t index) {
            if (x < w && k < h) reds[planeRow(k) * w + x] = paletteRed[index];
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
                break;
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
        return RedPlane(static_cast<int>(width), static_cast<int>(height), std::move(reds));
    }

    const std::size_t stride = (w * static_cast<std::size_t>(bits) + 31) / 32 * 4;
    if (available / stride < h) notValid();  // cut short
    for (std::size_t k = 0; k < h; ++k) {
        const unsigned char* row = data + k * stride;
        std::uint8_t* out = reds.data() + planeRow(k) * w;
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
    return RedPlane(static_cast<int>(width), static_cast<int>(height), std::move(reds));
}

}  // namespace tornel::core

/*
 * Encodes an RGB image as a PNG file in memory without compressing it. pngFileBytes lays the
 * pixels out as unfiltered rows, wraps them in a zlib stream of stored deflate blocks closed by an
 * Adler-32 sum, and frames the header, the data and the end in chunks, each closed by a CRC-32.
 * Each pixel gives its red, green and blue from bits 16 to 23, 8 to 15 and 0 to 7; the top byte is
 * dropped. Passing an earlier result of crc32 or adler32 as the seed continues that sum over more
 * bytes.
 */
#include "viewer/png_file.h"

#include <algorithm>
#include <array>
#include <stdexcept>

namespace tornel::core {

namespace {

// A stored block's length field is 16 bits, so no block can hold more bytes than this.
constexpr std::size_t kStoredBlockLimit = 65535;

// Built once, on crc32's first call, through the static local there.
std::array<std::uint32_t, 256> makeCrcTable() {
    std::array<std::uint32_t, 256> table{};
    for (std::uint32_t n = 0; n < 256; ++n) {
        std::uint32_t c = n;
        for (int k = 0; k < 8; ++k) c = (c & 1U) != 0 ? 0xEDB88320U ^ (c >> 1) : c >> 1;
        table[n] = c;
    }
    return table;
}

void appendBigEndian(std::string& out, std::uint32_t value) {
    out.push_back(static_cast<char>(value >> 24));
    out.push_back(static_cast<char>(value >> 16));
    out.push_back(static_cast<char>(value >> 8));
    out.push_back(static_cast<char>(value));
}

// The CRC covers the type and the data but not the length, so it starts at typeAt. It is read from
// out only after the data is appended, because the append may move the buffer. Only the four
// letters of type are written, not its terminator.
void appendChunk(std::string& out, const char (&type)[5], const std::string& data) {
    appendBigEndian(out, static_cast<std::uint32_t>(data.size()));
    const std::size_t typeAt = out.size();
    out.append(type, 4);
    out += data;
    const auto* checked = reinterpret_cast<const unsigned char*>(out.data() + typeAt);
    appendBigEndian(out, crc32(checked, 4 + data.size()));
}

}  // namespace

std::uint32_t crc32(const unsigned char* bytes, std::size_t size, std::uint32_t crc) {
    static const std::array<std::uint32_t, 256> table = makeCrcTable();
    std::uint32_t c = crc ^ 0xFFFFFFFFU;
    for (std::size_t i = 0; i < size; ++i) c = table[(c ^ bytes[i]) & 0xFFU] ^ (c >> 8);
    return c ^ 0xFFFFFFFFU;
}

// The seed's low half is the byte sum a and its high half the running sum b.
std::uint32_t adler32(const unsigned char* bytes, std::size_t size, std::uint32_t adler) {
    constexpr std::uint32_t kBase = 65521;
    std::uint32_t a = adler & 0xFFFFU;
    std::uint32_t b = adler >> 16;
    // 5552 bytes is the longest run whose sums cannot overflow 32 bits before the modulo.
    for (std::size_t start = 0; start < size; start += 5552) {
        const std::size_t end = std::min(size, start + 5552);
        for (std::size_t i = start; i < end; ++i) {
            a += bytes[i];
            b += a;
        }
        a %= kBase;
        b %= kBase;
    }
    return (b << 16) | a;
}

std::string pngFileBytes(const std::vector<std::uint32_t>& pixels, int width, int height) {
    if (width <= 0 || height <= 0 || pixels.size() != static_cast<std::size_t>(width) * height)
        throw std::invalid_argument("pngFileBytes: the pixels do not match the size");

    // Each row: filter type 0 (none), then R, G, B of every pixel.
    std::string raw;
    // One filter byte and three bytes a pixel per row: width 4 and height 2 give 2 × 13 = 26
    // bytes.
    raw.reserve(static_cast<std::size_t>(height) * (1 + 3 * static_cast<std::size_t>(width)));
    for (int y = 0; y < height; ++y) {
        raw.push_back('\0');
        for (int x = 0; x < width; ++x) {
            const std::uint32_t p = pixels[static_cast<std::size_t>(y) * width + x];
            raw.push_back(static_cast<char>(p >> 16));
            raw.push_back(static_cast<char>(p >> 8));
            raw.push_back(static_cast<char>(p));
        }
    }

    // zlib stream: header (deflate, 32K window, no dictionary, check bits), stored blocks, Adler-32.
    std::string zlib;
    // Each stored block adds 5 bytes; the zlib header and the Adler-32 add 6 more.
    zlib.reserve(raw.size() + raw.size() / kStoredBlockLimit * 5 + 16);
    zlib.push_back(static_cast<char>(0x78));
    zlib.push_back(static_cast<char>(0x01));
    std::size_t at = 0;
    // For example, 70000 row bytes make a block of 65535 and a final one of 4465. Each block's
    // length is written low byte first and then as its ones' complement.
    do {
        const std::size_t length = std::min(kStoredBlockLimit, raw.size() - at);
        const bool last = at + length == raw.size();
        zlib.push_back(static_cast<char>(last ? 1 : 0));
        zlib.push_back(static_cast<char>(length & 0xFFU));
        zlib.push_back(static_cast<char>(length >> 8));
        zlib.push_back(static_cast<char>(~length & 0xFFU));
        zlib.push_back(static_cast<char>((~length >> 8) & 0xFFU));
        zlib.append(raw, at, length);
        at += length;
    } while (at < raw.size());
    appendBigEndian(zlib, adler32(reinterpret_cast<const unsigned char*>(raw.data()), raw.size()));

    std::string header;
    appendBigEndian(header, static_cast<std::uint32_t>(width));
    appendBigEndian(header, static_cast<std::uint32_t>(height));
    header += std::string("\x08\x02\x00\x00\x00", 5);  // 8 bits, RGB, deflate, filter 0, no interlace

    std::string out("\x89PNG\r\n\x1A\n", 8);
    appendChunk(out, "IHDR", header);
    appendChunk(out, "IDAT", zlib);
    // The end chunk carries no data: a zero length, its type and the CRC of the type.
    appendChunk(out, "IEND", {});
    return out;
}

}  // namespace tornel::core

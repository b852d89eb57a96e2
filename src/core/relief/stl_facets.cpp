/*
 * Turns triangles into STL bytes. Each facet() call builds one record, the normal from facetNormal
 * followed by the three corners, and passes it to put, which collects the bytes and passes them on
 * to the caller's write once about 64 kB have gathered. The binary constructor writes the header
 * and the facet count before any facet, so the count must be known in advance. The ASCII form
 * formats each coordinate through a table of kept texts, so a repeated value is formatted only
 * once.
 */
#include "relief/stl_facets.h"

#include <bit>
#include <cmath>
#include <stdexcept>

#include "base/numbers.h"

namespace tornel::core {
namespace {

// Readers take a binary file that starts with "solid" for an ASCII one: the header must not.
constexpr std::string_view kBinaryHeader = "binary STL of a picture relief";
constexpr std::size_t kHeaderBytes = 80;
// Twelve 4-byte floats (the normal and three corners) plus the 2-byte attribute count: 12 x 4 + 2
// = 50.
constexpr std::size_t kFacetBytes = 50;

// Lowest byte first, whatever the machine's order: 0x01020304 goes out as 04 03 02 01; the pointer
// past the fourth byte is returned for chaining.
char* putLittleEndian(std::uint32_t value, char* out) {
    for (int k = 0; k < 4; ++k) *out++ = static_cast<char>((value >> (8 * k)) & 0xFF);
    return out;
}

// The double is narrowed to a 32-bit float before its bits are taken, so precision beyond about
// seven significant digits is lost.
char* putFloat(double value, char* out) {
    return putLittleEndian(std::bit_cast<std::uint32_t>(static_cast<float>(value)), out);
}

char* putPoint(const StlPoint& p, char* out) {
    out = putFloat(p.x, out);
    out = putFloat(p.y, out);
    return putFloat(p.z, out);
}

}  // namespace

StlPoint facetNormal(const StlPoint& a, const StlPoint& b, const StlPoint& c) {
    const double ux = b.x - a.x, uy = b.y - a.y, uz = b.z - a.z;
    const double vx = c.x - a.x, vy = c.y - a.y, vz = c.z - a.z;
    // The cross product u x v: for a = (0,0,0), b = (1,0,0), c = (0,1,0) it is (0,0,1), pointing
    // up from a triangle that runs counter-clockwise seen from above.
    StlPoint n{uy * vz - uz * vy, uz * vx - ux * vz, ux * vy - uy * vx};
    const double length = std::sqrt(n.x * n.x + n.y * n.y + n.z * n.z);
    // A triangle without area gives the default StlPoint, all zeros, instead of dividing by zero.
    if (length == 0) return {};
    // Adding zero turns a negative zero into zero, which the ASCII form would write as "-0".
    return {n.x / length + 0.0, n.y / length + 0.0, n.z / length + 0.0};
}

BinaryStlFacets::BinaryStlFacets(Write write, std::uint32_t facetCount)
    : StlFacets(std::move(write)), announced_(facetCount) {
    // Room for a full piece plus one facet, since put hands on only after the buffer reaches
    // kPiece.
    buffer_.reserve(kPiece + kFacetBytes);
    std::string header(kBinaryHeader);
    header.resize(kHeaderBytes, '\0');
    char count[4];
    putLittleEndian(facetCount, count);
    put(header);
    put({count, 4});
}

void BinaryStlFacets::facet(const StlPoint& a, const StlPoint& b, const StlPoint& c) {
    char bytes[kFacetBytes];
    char* out = putPoint(facetNormal(a, b, c), bytes);
    out = putPoint(a, out);
    out = putPoint(b, out);
    out = putPoint(c, out);
    out[0] = out[1] = 0;  // the attribute byte count, unused
    put({bytes, kFacetBytes});
    ++written_;
}

void BinaryStlFacets::finish() {
    if (written_ != announced_) throw std::logic_error("binary STL: the facet count written differs from the header");
    handOn();
}

AsciiStlFacets::AsciiStlFacets(Write write)
    : StlFacets(std::move(write)), kept_(kKeptTexts, KeptText{std::bit_cast<std::uint64_t>(0.0), NumberText(0.0)}) {
    buffer_.reserve(kPiece + 512);
    put("solid ascii\r\n");
}

void AsciiStlFacets::facet(const StlPoint& a, const StlPoint& b, const StlPoint& c) {
    char line[3 * NumberText::kMaxLength + 16];
    auto putTriple = [&](std::string_view start, const StlPoint& p) {
        char* out = line;
        for (char ch : start) *out++ = ch;
        out = text(p.x).copyTo(out);
        *out++ = ' ';
        out = text(p.y).copyTo(out);
        *out++ = ' ';
        out = text(p.z).copyTo(out);
        *out++ = '\r';
        *out++ = '\n';
        put({line, static_cast<std::size_t>(out - line)});
    };
    putTriple("facet normal ", facetNormal(a, b, c));
    put("outer loop\r\n");
    for (const StlPoint* p : {&a, &b, &c}) putTriple("vertex ", *p);
    put("endloop\r\nendfacet\r\n");
}

const NumberText& AsciiStlFacets::text(double value) {
    const std::uint64_t bits = std::bit_cast<std::uint64_t>(value);
    // Folds the upper bits into the lower before taking the slot, so values that differ only in
    // high bits still spread over the 4096 slots.
    KeptText& kept = kept_[(bits ^ (bits >> 23) ^ (bits >> 41)) % kKeptTexts];
    // Two values that share a slot displace each other and are formatted again, so a clash costs
    // time but never gives a wrong text.
    if (kept.bits != bits) kept = {bits, NumberText(value)};
    return kept.text;
}

void AsciiStlFacets::finish() {
    put("endsolid\r\n");
    handOn();
}

}  // namespace tornel::core

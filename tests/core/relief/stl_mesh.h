// STL files read back for the tests: both forms into the same triangles of float corners, and
// the checks a slicer makes of a solid (each edge in two facets, turned alike, enclosing volume).
#pragma once

#include <array>
#include <bit>
#include <charconv>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace tornel::testing {

using StlCorner = std::array<float, 3>;

struct StlTriangle {
    StlCorner normal;
    std::array<StlCorner, 3> corners;
};

// The binary form: 80 bytes, the count, 50 bytes a facet. Empty when the size disagrees.
inline std::vector<StlTriangle> readBinaryStl(std::string_view bytes) {
    auto word = [&](std::size_t at) {
        std::uint32_t value = 0;
        for (int k = 3; k >= 0; --k) value = value << 8 | static_cast<unsigned char>(bytes[at + k]);
        return value;
    };
    if (bytes.size() < 84) return {};
    const std::uint32_t count = word(80);
    if (bytes.size() != 84 + 50ull * count) return {};
    std::vector<StlTriangle> triangles(count);
    for (std::uint32_t f = 0; f < count; ++f) {
        const std::size_t at = 84 + 50ull * f;
        auto corner = [&](int k) {
            StlCorner c;
            for (int a = 0; a < 3; ++a) c[a] = std::bit_cast<float>(word(at + 12 * k + 4 * a));
            return c;
        };
        triangles[f] = {corner(0), {corner(1), corner(2), corner(3)}};
    }
    return triangles;
}

// The ASCII form, each number read as a double and stored as the float a reader keeps.
inline std::vector<StlTriangle> readAsciiStl(std::string_view text) {
    std::vector<StlTriangle> triangles;
    auto triple = [](std::string_view line, std::size_t skip) {
        StlCorner c{};
        const char* at = line.data() + skip;
        const char* end = line.data() + line.size();
        for (float& value : c) {
            double d = 0;
            at = std::from_chars(at, end, d).ptr;
            value = static_cast<float>(d);
            if (at < end && *at == ' ') ++at;
        }
        return c;
    };
    int corner = 0;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find("\r\n", start);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view line = text.substr(start, end - start);
        start = end + 2;
        if (line.starts_with("facet normal ")) {
            triangles.push_back({triple(line, 13), {}});
            corner = 0;
        } else if (line.starts_with("vertex ") && !triangles.empty() && corner < 3) {
            triangles.back().corners[corner++] = triple(line, 7);
        }
    }
    return triangles;
}

// What a solid is made of, counted: edges whose facets run them the same way or that are not in
// exactly two facets, facets without area, and the volume enclosed (positive when the facets
// turn outward).
struct SolidCheck {
    long long openEdges = 0;
    long long flippedEdges = 0;
    long long degenerateFacets = 0;
    double volume = 0;
};

inline SolidCheck checkSolid(const std::vector<StlTriangle>& triangles) {
    SolidCheck check;
    std::map<std::pair<StlCorner, StlCorner>, int> runs;  // each directed edge, counted
    for (const StlTriangle& t : triangles) {
        const auto& [a, b, c] = t.corners;
        if (a == b || b == c || a == c) ++check.degenerateFacets;
        for (int k = 0; k < 3; ++k) ++runs[{t.corners[k], t.corners[(k + 1) % 3]}];
        check.volume += (double(a[0]) * (double(b[1]) * c[2] - double(b[2]) * c[1]) -
                         double(a[1]) * (double(b[0]) * c[2] - double(b[2]) * c[0]) +
                         double(a[2]) * (double(b[0]) * c[1] - double(b[1]) * c[0])) /
                        6;
    }
    for (const auto& [edge, count] : runs) {
        const auto back = runs.find({edge.second, edge.first});
        const int reverse = back == runs.end() ? 0 : back->second;
        if (count > 1) ++check.flippedEdges;
        if (count != 1 || reverse != 1) ++check.openEdges;
    }
    return check;
}

}  // namespace tornel::testing

// Small DXF drawings for the tests, written the way AutoCAD 2000 lays out its group codes.
#pragma once

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

namespace tornel::testing {

using Lines = std::vector<std::string>;

inline Lines lineEntity(const char* x1, const char* y1, const char* x2, const char* y2) {
    return {"  0", "LINE", "  8", "0",   "100", "AcDbLine", " 10", x1,    " 20",
            y1,    " 30",  "0.0", " 11", x2,    " 21",      y2,    " 31", "0.0"};
}

// The extrusion direction (0, 0, -1), written after the radius as AutoCAD writes it: the entity
// is drawn seen from below, as mirrored parts come out of CAD programs.
inline const Lines kTurnedOver = {"210", "0.0", "220", "0.0", "230", "-1.0"};

inline Lines circleEntity(const char* cx, const char* cy, const char* r, bool turnedOver = false) {
    Lines lines = {"  0", "CIRCLE", "  8", "0", "100", "AcDbCircle", " 10", cx, " 20", cy, " 30", "0.0", " 40", r};
    if (turnedOver) lines.insert(lines.end(), kTurnedOver.begin(), kTurnedOver.end());
    return lines;
}

inline Lines arcEntity(const char* cx, const char* cy, const char* r, const char* a1, const char* a2,
                       bool turnedOver = false) {
    Lines lines = {"  0", "ARC", "  8", "0", " 10", cx, " 20", cy, " 30", "0.0", " 40", r};
    if (turnedOver) lines.insert(lines.end(), kTurnedOver.begin(), kTurnedOver.end());
    lines.insert(lines.end(), {"100", "AcDbArc", " 50", a1, " 51", a2});
    return lines;
}

// An entity the milling program does not follow, with a point of its own.
inline Lines otherEntity(const char* name) { return {"  0", name, "  8", "0", " 10", "1.0", " 20", "2.0"}; }

// Each vertex is {x, y}; a bulge is written after a vertex when it is not empty.
struct Vertex {
    const char* x;
    const char* y;
    const char* bulge = "";
};

// flags is the value of group 70, whose bit 1 closes the polyline. Turned over, the extrusion
// follows the vertices, where AutoCAD writes it.
inline Lines polylineEntity(std::initializer_list<Vertex> vertices, const char* flags, bool turnedOver = false) {
    Lines lines = {"  0", "LWPOLYLINE", "  8", "0",  "100", "AcDbPolyline", " 90", std::to_string(vertices.size()),
                   " 70", flags,        " 43", "0.0"};
    for (const Vertex& v : vertices) {
        lines.insert(lines.end(), {" 10", v.x, " 20", v.y});
        if (*v.bulge) lines.insert(lines.end(), {" 42", v.bulge});
    }
    if (turnedOver) lines.insert(lines.end(), kTurnedOver.begin(), kTurnedOver.end());
    return lines;
}

inline Lines polylineEntity(std::initializer_list<Vertex> vertices, bool closed, bool turnedOver = false) {
    return polylineEntity(vertices, closed ? "     1" : "     0", turnedOver);
}

// A header variable with an integer value (group 70), as AutoCAD right-aligns it: "$INSUNITS",
// "     1".
inline Lines headerVariable(const char* name, const char* value) { return {"  9", name, " 70", value}; }

// A drawing whose entity section holds the given entities, after a header section that holds
// the version and the given variables.
inline Lines drawing(std::initializer_list<Lines> entities, std::initializer_list<Lines> header = {}) {
    Lines lines = {"  0", "SECTION", "  2", "HEADER", "  9", "$ACADVER", "  1", "AC1015"};
    for (const Lines& variable : header) lines.insert(lines.end(), variable.begin(), variable.end());
    lines.insert(lines.end(), {"  0", "ENDSEC", "  0", "SECTION", "  2", "ENTITIES"});
    for (const Lines& entity : entities) lines.insert(lines.end(), entity.begin(), entity.end());
    lines.insert(lines.end(), {"  0", "ENDSEC", "  0", "EOF"});
    return lines;
}

// The same lines with every group code (every other line from the first) rewritten by recode,
// as other writers lay their codes out.
template <typename Recode>
Lines recoded(Lines lines, Recode recode) {
    for (std::size_t i = 0; i < lines.size(); i += 2) lines[i] = recode(lines[i]);
    return lines;
}

inline std::string withoutBlanks(const std::string& code) {
    const std::size_t first = code.find_first_not_of(' ');
    return first == std::string::npos ? code : code.substr(first);
}

inline Lines joined(std::initializer_list<Lines> parts) {
    Lines lines;
    for (const Lines& part : parts) lines.insert(lines.end(), part.begin(), part.end());
    return lines;
}

}  // namespace tornel::testing

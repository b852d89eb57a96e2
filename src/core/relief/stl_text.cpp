/*
 * Converts an ASCII STL text into binary STL. binaryStlOfText reads the text line by line, keeps
 * the corners of each "vertex" line and skips every other line, including the text's normals. It
 * then writes the corners three by three through BinaryStlFacets into one string. Faulty input
 * raises CommandError naming the offending line.
 */
#include "relief/stl_text.h"

#include <cstdint>
#include <limits>
#include <vector>

#include "base/command_error.h"
#include "base/numbers.h"
#include "relief/stl_facets.h"

namespace tornel::core {
namespace {

std::string_view withoutBlanks(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}

[[noreturn]] void refuse(std::size_t lineNumber, std::string_view why) {
    throw CommandError("Line " + std::to_string(lineNumber) + " of the STL text " + std::string(why));
}

// The three numbers after "vertex".
StlPoint vertexOf(std::string_view numbers, std::size_t lineNumber) {
    double values[3];
    for (double& value : values) {
        // Each number runs from the first non-blank to the next space or tab; "1 2 3" gives 1, 2
        // and 3 in turn.
        numbers = withoutBlanks(numbers);
        const std::size_t end = numbers.find_first_of(" \t");
        long double number = 0;
        if (numbers.empty() || !tryTextToNumber(numbers.substr(0, end), number))
            refuse(lineNumber, "has a vertex without three numbers");
        value = static_cast<double>(number);
        // With no blank after a number nothing is left, so a missing second or third number is
        // refused on the next pass.
        numbers = end == std::string_view::npos ? std::string_view() : numbers.substr(end);
    }
    if (!withoutBlanks(numbers).empty()) refuse(lineNumber, "has a vertex of more than three numbers");
    return {values[0], values[1], values[2]};
}

}  // namespace

std::string binaryStlOfText(std::string_view text) {
    std::vector<StlPoint> corners;
    std::size_t lineNumber = 0;
    std::size_t lastVertexLine = 0;
    while (!text.empty()) {
        const std::size_t end = text.find_first_of("\r\n");
        const std::string_view line = withoutBlanks(text.substr(0, end));
        ++lineNumber;
        // The word must be followed by a blank, so a line such as "vertexes" is not read as a
        // vertex; substr(6) keeps that blank for vertexOf to trim.
        if (line.starts_with("vertex ") || line.starts_with("vertex\t")) {
            corners.push_back(vertexOf(line.substr(6), lineNumber));
            lastVertexLine = lineNumber;
        }
        if (end == std::string_view::npos) break;
        // CR LF counts as one line end, a lone CR or LF as one each, so line numbers match the
        // text's lines.
        text.remove_prefix(text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n' ? end + 2 : end + 1);
    }
    // A text without any vertex line passes here and gives 84 bytes: the header and a count of
    // zero.
    if (corners.size() % 3 != 0) refuse(lastVertexLine, "ends a facet of fewer than three corners");
    // Checked before the count is narrowed to 32 bits in the constructor call below.
    if (corners.size() / 3 > std::numeric_limits<std::uint32_t>::max())
        throw CommandError("The STL text holds more facets than a binary STL file can count");
    std::string bytes;
    // 80 header bytes and a 4-byte count, then 50 bytes a facet: the exact size of the file.
    bytes.reserve(84 + corners.size() / 3 * 50);
    BinaryStlFacets facets([&bytes](std::string_view piece) { bytes.append(piece); },
                           static_cast<std::uint32_t>(corners.size() / 3));
    for (std::size_t i = 0; i < corners.size(); i += 3) facets.facet(corners[i], corners[i + 1], corners[i + 2]);
    facets.finish();
    return bytes;
}

}  // namespace tornel::core

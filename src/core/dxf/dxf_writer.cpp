#include "dxf/dxf_writer.h"

#include <array>
#include <cstring>
#include <initializer_list>
#include <string>

namespace tornel::core {
namespace {

constexpr std::string_view kHeader =
    "  0\r\nSECTION\r\n"
    "  2\r\nHEADER\r\n"
    "  9\r\n$ACADVER\r\n"
    "  1\r\nAC1009\r\n"
    "  9\r\n$EXTMIN\r\n"
    " 10\r\n 0.0\r\n"
    " 20\r\n 0.0\r\n"
    " 30\r\n 0.0\r\n"
    "  9\r\n$EXTMAX\r\n"
    " 10\r\n300.00000000\r\n"
    " 20\r\n300.00000000\r\n"
    " 30\r\n 0.0\r\n"
    "  0\r\nENDSEC\r\n"
    "  0\r\nSECTION\r\n"
    "  2\r\nENTITIES\r\n";
constexpr std::size_t kHeaderLines = 30;

constexpr std::string_view kClosing = "  0\r\nENDSEC\r\n  0\r\nEOF\r\n";
constexpr std::size_t kClosingLines = 4;

// The fixed pieces of the entities, between and around their numbers: each piece but the last
// ends where a number follows. The LINE's Z values carry a leading blank, the CIRCLE's does not:
// CAD programs read both.
constexpr std::array<std::string_view, 5> kLinePieces = {"  0\r\nLINE\r\n  8\r\n0\r\n 10\r\n",  // start X
                                                         "\r\n 20\r\n",                         // start Y
                                                         "\r\n 30\r\n 0.0\r\n 11\r\n",          // end X
                                                         "\r\n 21\r\n",                         // end Y
                                                         "\r\n 31\r\n 0.0\r\n"};
constexpr std::size_t kLineLines = 16;

constexpr std::array<std::string_view, 4> kCirclePieces = {"  0\r\nCIRCLE\r\n  8\r\n0\r\n 10\r\n",  // centre X
                                                           "\r\n 20\r\n",                           // centre Y
                                                           "\r\n 30\r\n0.0\r\n 40\r\n",             // radius
                                                           "\r\n"};
constexpr std::size_t kCircleLines = 12;

constexpr std::array<std::string_view, 6> kArcPieces = {"  0\r\nARC\r\n  8\r\n0\r\n 10\r\n",  // centre X
                                                        kCirclePieces[1],                     // centre Y
                                                        kCirclePieces[2],                     // radius
                                                        "\r\n 50\r\n",                        // start angle
                                                        "\r\n 51\r\n",                        // end angle
                                                        "\r\n"};
constexpr std::size_t kArcLines = 16;

// An entity is put together in place and handed over whole: a plot of a million strokes is
// mostly entities. One whose numbers are longer than any number text goes through the heap.
void addEntity(ProgramText& drawing, std::initializer_list<std::string_view> pieces, std::size_t lines) {
    char entity[256];
    std::size_t size = 0;
    for (std::string_view piece : pieces) {
        if (piece.size() > sizeof entity - size) {
            std::string text;
            for (std::string_view part : pieces) text.append(part);
            drawing.addLines(text, lines);
            return;
        }
        std::memcpy(entity + size, piece.data(), piece.size());
        size += piece.size();
    }
    drawing.addLines(std::string_view(entity, size), lines);
}

}  // namespace

void DxfWriter::begin() {
    drawing_.clear();
    drawing_.addLines(kHeader, kHeaderLines);
}

void DxfWriter::line(double startX, double startY, double endX, double endY) {
    line(NumberText(startX), NumberText(startY), NumberText(endX), NumberText(endY));
}

void DxfWriter::circle(double centreX, double centreY, double radius) {
    circle(NumberText(centreX), NumberText(centreY), NumberText(radius));
}

void DxfWriter::arc(double centreX, double centreY, double radius, double startDegrees, double endDegrees) {
    const auto& piece = kArcPieces;
    addEntity(drawing_,
              {piece[0], NumberText(centreX), piece[1], NumberText(centreY), piece[2], NumberText(radius), piece[3],
               NumberText(startDegrees), piece[4], NumberText(endDegrees), piece[5]},
              kArcLines);
}

void DxfWriter::line(std::string_view startX, std::string_view startY, std::string_view endX, std::string_view endY) {
    const auto& piece = kLinePieces;
    addEntity(drawing_, {piece[0], startX, piece[1], startY, piece[2], endX, piece[3], endY, piece[4]}, kLineLines);
}

void DxfWriter::circle(std::string_view centreX, std::string_view centreY, std::string_view radius) {
    const auto& piece = kCirclePieces;
    addEntity(drawing_, {piece[0], centreX, piece[1], centreY, piece[2], radius, piece[3]}, kCircleLines);
}

void DxfWriter::end() { drawing_.addLines(kClosing, kClosingLines); }

}  // namespace tornel::core

// Old-style POLYLINE entities (a POLYLINE record, its VERTEX records, SEQEND), as LibreCAD, QCAD
// and AutoCAD R12 write them: cut exactly as the same lightweight polyline, whatever the drawing
// does wrong around the sequence; 3D polylines and meshes are passed over. (A vertex that is no
// number is among the bad values of dxf_milling_program_test.cpp.)
#include <gtest/gtest.h>

#include <algorithm>

#include "dxf/dxf_milling_program.h"
#include "dxf_drawing_builder.h"
#include "dxf_program_frame.h"
#include "support/program_lines.h"

namespace tornel::core {
namespace {

using namespace tornel::testing;

// A vertex of an old-style polyline; flags is its group 70, left out when empty.
struct SequenceVertex {
    const char* x;
    const char* y;
    const char* bulge = "";
    const char* flags = "";
};

Lines vertexRecord(const SequenceVertex& v) {
    Lines lines = {"  0",          "VERTEX", "  8", "0",   "100", "AcDbVertex", "100",
                   "AcDb2dVertex", " 10",    v.x,   " 20", v.y,   " 30",        "0.0"};
    if (*v.bulge) lines.insert(lines.end(), {" 42", v.bulge});
    if (*v.flags) lines.insert(lines.end(), {" 70", v.flags});
    return lines;
}

// The POLYLINE record as AutoCAD writes it: its own point (a dummy, whose Z is the elevation)
// before its flags, the extrusion after them, then the vertices and, unless told not to, SEQEND.
Lines sequencePolyline(std::initializer_list<SequenceVertex> vertices, const char* flags, bool turnedOver = false,
                       bool withSeqend = true) {
    Lines lines = {"  0",  "POLYLINE", "  8", "0",   "100", "AcDb2dPolyline", " 66", "     1", " 10", "99.0", " 20",
                   "88.0", " 30",      "0.0", " 70", flags};
    if (turnedOver) lines.insert(lines.end(), kTurnedOver.begin(), kTurnedOver.end());
    for (const SequenceVertex& v : vertices) {
        const Lines vertex = vertexRecord(v);
        lines.insert(lines.end(), vertex.begin(), vertex.end());
    }
    if (withSeqend) lines.insert(lines.end(), {"  0", "SEQEND", "  8", "0"});
    return lines;
}

struct ShapeCase {
    std::string name;
    std::vector<Vertex> vertices;
    bool closed = false;
    bool turnedOver = false;
};

class OldStylePolylineShape : public ::testing::TestWithParam<ShapeCase> {};

// The same vertices, bulges, closing and extrusion as a LWPOLYLINE must give the same program:
// the lightweight polyline's cutting is checked on its own (and against a controller).
TEST_P(OldStylePolylineShape, IsCutAsTheSameLightweightPolyline) {
    const ShapeCase& shape = GetParam();
    Lines heavy = {"  0",  "POLYLINE", "  8",  "0",   " 66", "     1", " 10",
                   "99.0", " 20",      "88.0", " 30", "0.0", " 70",    shape.closed ? "     1" : "     0"};
    if (shape.turnedOver) heavy.insert(heavy.end(), kTurnedOver.begin(), kTurnedOver.end());
    Lines light = {"  0", "LWPOLYLINE",
                   "  8", "0",
                   " 90", std::to_string(shape.vertices.size()),
                   " 70", shape.closed ? "     1" : "     0"};
    for (const Vertex& v : shape.vertices) {
        const Lines vertex = vertexRecord({v.x, v.y, v.bulge});
        heavy.insert(heavy.end(), vertex.begin(), vertex.end());
        light.insert(light.end(), {" 10", v.x, " 20", v.y});
        if (*v.bulge) light.insert(light.end(), {" 42", v.bulge});
    }
    heavy.insert(heavy.end(), {"  0", "SEQEND"});
    if (shape.turnedOver) light.insert(light.end(), kTurnedOver.begin(), kTurnedOver.end());

    std::vector<std::string> heavyWarnings, lightWarnings;
    const Lines heavyProgram = dxfProgram(drawing({heavy}), heavyWarnings);
    const Lines lightProgram = dxfProgram(drawing({light}), lightWarnings);
    EXPECT_EQ(lightProgram, heavyProgram);
    EXPECT_EQ(lightWarnings, heavyWarnings);
    EXPECT_GT(heavyProgram.size(), kOpening.size() + kClosing.size() + 3) << "the polyline was cut";
    for (const std::string& line : heavyProgram)
        EXPECT_EQ(std::string::npos, line.find("X99")) << "the POLYLINE's own point is no vertex";
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, OldStylePolylineShape,
    ::testing::Values(
        ShapeCase{"OpenStraight", {{"0", "0"}, {"10", "0"}, {"10", "5.5"}}},
        ShapeCase{"ClosedRoundedCorners",
                  {{"4", "0"},
                   {"76", "0", "0.41421356"},
                   {"80", "4"},
                   {"80", "46", "0.41421356"},
                   {"76", "50"},
                   {"0", "50", "-1"}},
                  true},
        ShapeCase{"HalfTurnAndLongArc", {{"10", "60", "1"}, {"20", "60"}, {"25", "65", "2"}, {"30", "70"}}},
        ShapeCase{"TurnedOverClosedByAnArc", {{"40", "10", "0.5"}, {"60", "10"}, {"60", "30", "-0.3"}}, true, true}),
    [](const ::testing::TestParamInfo<ShapeCase>& info) { return info.param.name; });

TEST(DxfOldStylePolyline, FrameControlPointsAreLeftOutAndFitVerticesKept) {
    // A spline-fit polyline (flag 4): the frame's control points (vertex flag 16) lie off the
    // curve; the fitted vertices (flag 8) are the curve.
    const Lines file = drawing({sequencePolyline({{"0", "0", "", "    16"},
                                                  {"1", "0", "", "     8"},
                                                  {"2", "1", "", "     8"},
                                                  {"9", "9", "", "    16"},
                                                  {"3", "1", "", "     8"}},
                                                 "     4")});
    std::vector<std::string> warnings;
    EXPECT_EQ(framed({"G0 Z2", "G0 X1 Y0", "G1 Z-2", "G1 X2 Y1", "G1 X3 Y1"}), dxfProgram(file, warnings));
    EXPECT_EQ(std::vector<std::string>{}, warnings);
}

TEST(DxfOldStylePolyline, SequenceWithoutSeqendEndsAtTheNextEntity) {
    // The polyline is cut when the LINE begins, and the line keeps its own codes.
    const Lines file =
        drawing({sequencePolyline({{"0", "0"}, {"5", "0"}}, "     1", false, false), lineEntity("5", "0", "5", "5"),
                 sequencePolyline({{"7", "7"}, {"8", "7"}}, "0", false, false)});
    std::vector<std::string> warnings;
    EXPECT_EQ(framed({"G0 Z2", "G0 X0 Y0", "G1 Z-2", "G1 X5 Y0", "G1 X0 Y0", "G0 Z2", "G0 X5 Y0", "G1 Z-2", "G1 X5 Y5",
                      "G0 Z2", "G0 X7 Y7", "G1 Z-2", "G1 X8 Y7"}),
              dxfProgram(file, warnings))
        << "the last one ends with the section";
    EXPECT_EQ(std::vector<std::string>{}, warnings);
}

TEST(DxfOldStylePolyline, DrawingCutShortInsideTheVerticesIsNotClosed) {
    Lines file = drawing({sequencePolyline({{"0", "0"}, {"5", "0"}, {"5", "5"}}, "     1")});
    file.resize(std::find(file.begin(), file.end(), "SEQEND") - file.begin() - 1);
    std::vector<std::string> warnings;
    EXPECT_EQ(framed({"G0 Z2", "G0 X0 Y0", "G1 Z-2", "G1 X5 Y0", "G1 X5 Y5"}), dxfProgram(file, warnings))
        << "its closing segment would cut across where the missing vertices lie";
    ASSERT_EQ(1u, warnings.size());
    EXPECT_NE(std::string::npos, warnings[0].find("without its EOF"));
}

TEST(DxfOldStylePolyline, PolylinesIn3DAndMeshesArePassedOverWithTheirVertices) {
    const Lines file = drawing({sequencePolyline({{"0", "0"}, {"5", "5"}}, "     8"), lineEntity("1", "1", "2", "2"),
                                sequencePolyline({{"0", "0", "", "   192"}, {"6", "6", "", "   192"}}, "    64"),
                                sequencePolyline({{"0", "0"}, {"7", "7"}}, "    16")});
    std::vector<std::string> warnings;
    EXPECT_EQ(framed({"G0 Z2", "G0 X1 Y1", "G1 Z-2", "G1 X2 Y2"}), dxfProgram(file, warnings));
    EXPECT_EQ(std::vector<std::string>{"Not milled: 3 POLYLINE"}, warnings);
}

}  // namespace
}  // namespace tornel::core

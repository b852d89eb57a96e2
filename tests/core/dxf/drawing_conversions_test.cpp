// Drawings from plots and drill files: the whole text of each conversion's worked example, byte
// for byte, and the edges of the writer and the readers.
#include "dxf/drawing_conversions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gcode/command_error.h"
#include "support/program_lines.h"

namespace tornel::core {
namespace {

using testing::ScriptedJob;
using Lines = std::vector<std::string>;

// The header and the closing as a CAD program reads them, written out once by hand.
const std::string kHeader =
    "  0\r\nSECTION\r\n  2\r\nHEADER\r\n  9\r\n$ACADVER\r\n  1\r\nAC1009\r\n  9\r\n$EXTMIN\r\n"
    " 10\r\n 0.0\r\n 20\r\n 0.0\r\n 30\r\n 0.0\r\n  9\r\n$EXTMAX\r\n 10\r\n300.00000000\r\n"
    " 20\r\n300.00000000\r\n 30\r\n 0.0\r\n  0\r\nENDSEC\r\n  0\r\nSECTION\r\n  2\r\nENTITIES\r\n";
const std::string kClosing = "  0\r\nENDSEC\r\n  0\r\nEOF\r\n";

std::string sprintDrawing(const Lines& plot, ScriptedJob& job) {
    ProgramText drawing;
    convertSprintPlotToDxf(SourceList(plot), drawing, job);
    return drawing.text();
}

std::string sprintDrawing(const Lines& plot) {
    ScriptedJob job;
    return sprintDrawing(plot, job);
}

std::string corelDrawing(const Lines& plot, ScriptedJob& job) {
    ProgramText drawing;
    convertCorelPlotToDxf(SourceList(plot), drawing, job);
    return drawing.text();
}

std::string corelDrawing(const Lines& plot) {
    ScriptedJob job;
    return corelDrawing(plot, job);
}

std::string boardDrawing(const Lines& plot, const Lines& drill, ScriptedJob& job) {
    ProgramText drawing;
    convertSprintPlotAndDrillToDxf(SourceList(plot), SourceList(drill), drawing, job);
    return drawing.text();
}

std::string boardDrawing(const Lines& plot, const Lines& drill) {
    ScriptedJob job;
    return boardDrawing(plot, drill, job);
}

const Lines kSprintWorkedPlot = {"PU;", "PA100,200;", "PD;", "PA300,200;", "PU;"};
const Lines kCorelWorkedPlot = {"PU1000 2000;", "PD1000 3000;", "PD2000 3000;", "PU2000 3000;"};
const Lines kWorkedDrill = {"M48", "T1C0.800", "%", "T1", "X012345Y067890", "M30"};

TEST(DxfDrawing, SprintWorkedExampleByteForByte) {
    const std::string expected = kHeader +
                                 // "PD;" draws a line of no length where the pen stands
                                 "  0\r\nLINE\r\n  8\r\n0\r\n 10\r\n2.49936\r\n 20\r\n4.99872\r\n 30\r\n 0.0\r\n"
                                 " 11\r\n2.49936\r\n 21\r\n4.99872\r\n 31\r\n 0.0\r\n"
                                 "  0\r\nLINE\r\n  8\r\n0\r\n 10\r\n2.49936\r\n 20\r\n4.99872\r\n 30\r\n 0.0\r\n"
                                 " 11\r\n7.49808\r\n 21\r\n4.99872\r\n 31\r\n 0.0\r\n" +
                                 kClosing;
    ScriptedJob job;
    EXPECT_EQ(expected, sprintDrawing(kSprintWorkedPlot, job));
    EXPECT_EQ(5, job.progressMax);
    EXPECT_EQ((std::vector<int>{0, 1, 2, 3, 4, 0}), job.progress) << "each line's index, then back to 0";
    EXPECT_EQ(0, job.yields) << "this conversion lets no window messages run";
}

TEST(DxfDrawing, CorelWorkedExampleByteForByteWithTheCorrectedScale) {
    const std::string expected = kHeader +
                                 "  0\r\nLINE\r\n  8\r\n0\r\n 10\r\n24.9936\r\n 20\r\n49.9872\r\n 30\r\n 0.0\r\n"
                                 " 11\r\n24.9936\r\n 21\r\n74.9808\r\n 31\r\n 0.0\r\n"
                                 "  0\r\nLINE\r\n  8\r\n0\r\n 10\r\n24.9936\r\n 20\r\n74.9808\r\n 30\r\n 0.0\r\n"
                                 " 11\r\n49.9872\r\n 21\r\n74.9808\r\n 31\r\n 0.0\r\n" +
                                 kClosing;
    ScriptedJob job;
    EXPECT_EQ(expected, corelDrawing(kCorelWorkedPlot, job)) << "1000 units are 24.9936 mm here, not 25.4";
    EXPECT_EQ(4, job.progressMax);
    EXPECT_EQ((std::vector<int>{0, 1, 2, 3, 0}), job.progress);
    EXPECT_EQ(4, job.yields) << "window messages run after every plot line";
}

TEST(DxfDrawing, PlotAndDrillWorkedExampleByteForByte) {
    const std::string expected = kHeader +
                                 "  0\r\nLINE\r\n  8\r\n0\r\n 10\r\n2.49936\r\n 20\r\n4.99872\r\n 30\r\n 0.0\r\n"
                                 " 11\r\n2.49936\r\n 21\r\n4.99872\r\n 31\r\n 0.0\r\n"
                                 "  0\r\nLINE\r\n  8\r\n0\r\n 10\r\n2.49936\r\n 20\r\n4.99872\r\n 30\r\n 0.0\r\n"
                                 " 11\r\n7.49808\r\n 21\r\n4.99872\r\n 31\r\n 0.0\r\n"
                                 // the circle's Z has no leading blank
                                 "  0\r\nCIRCLE\r\n  8\r\n0\r\n 10\r\n12.345\r\n 20\r\n67.89\r\n 30\r\n0.0\r\n"
                                 " 40\r\n0.4\r\n" +
                                 kClosing;
    ScriptedJob job;
    EXPECT_EQ(expected, boardDrawing(kSprintWorkedPlot, kWorkedDrill, job));
    EXPECT_EQ(5, job.progressMax) << "the plot's line count, whatever the drill file holds";
    EXPECT_EQ((std::vector<int>{0, 1, 2, 3, 4, 0, 1, 2, 3, 4, 5, 0}), job.progress)
        << "the drill loop counts its own lines from 0";
    EXPECT_EQ(0, job.yields);
}

TEST(DxfDrawing, SaveProposalIsTheFileNameWithoutFolders) {
    EXPECT_EQ("board.plt-dxf.dxf", drawingSaveProposal("/a/b/board.plt"));
    EXPECT_EQ("board.drl-dxf.dxf", drawingSaveProposal("board.drl"));
    EXPECT_EQ("-dxf.dxf", drawingSaveProposal(""));
    EXPECT_EQ("AutoCad (.dxf)|*.dxf|All Files (*.*)|*.*|", std::string(kDrawingSaveFilter));
}

}  // namespace
}  // namespace tornel::core

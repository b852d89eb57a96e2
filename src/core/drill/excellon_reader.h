// One reading of an Excellon drill file, shared by the drilling program and the drawing of holes:
// the header and the body, tool definitions and selections, holes, and what the reader passes
// over or reads with a guess, told once in warnings.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "base/job.h"
#include "base/passed_over_lines.h"
#include "drill/drill_coordinates.h"
#include "drill/drill_reading.h"
#include "drill/excellon_line.h"

namespace tornel::core {

struct ToolDefinition {
    // The tool the definition names, leading zeros dropped ("1" for T01); a definition without a
    // number takes its place among the definitions ("3" for the third).
    std::string number;
    std::string_view cText;  // all of the line after its C: "0.028F200S100"
    // The diameter that leads the C text, without the tool's parameters after it: "0.028". The
    // whole C text where it starts with no number, so that its conversion quotes all of it.
    std::string_view diameterText;
    // Read as inch from the file, both texts show the diameter in millimetres ("0.8001F200S100").
};

// Where a hole is. Read as thousandths of a millimetre (the board program's reading), its texts
// are converted when a sink asks, so that each sink keeps its own order of checks; read under a
// format, the reader has already placed it.
class DrillPoint {
public:
    static DrillPoint ofTexts(std::string_view x, std::string_view y) { return {x, y, 0, 0, true}; }
    static DrillPoint ofMillimetres(double x, double y) { return {{}, {}, x, y, false}; }

    // Throw NumberConversionError for a text that is no number, CommandError for a value too
    // large to write.
    NumberText x() const { return texts_ ? coordinateMillimetres(xText_) : formatMillimetres(x_); }
    NumberText y() const { return texts_ ? coordinateMillimetres(yText_) : formatMillimetres(y_); }

private:
    DrillPoint(std::string_view xText, std::string_view yText, double x, double y, bool texts)
        : xText_(xText), yText_(yText), x_(x), y_(y), texts_(texts) {}

    std::string_view xText_, yText_;
    double x_, y_;
    bool texts_;
};

// What the reader finds, handed on in the order of the file.
class ExcellonSink {
public:
    // Every definition, in the header or after it.
    virtual void defineTool(const ToolDefinition& tool) = 0;
    // A line beginning with "T" after the header.
    virtual void selectTool(std::string_view line, const DrillLine& read, std::size_t lineNumber) = 0;
    // A hole after the header, at the last X and Y texts of the file.
    virtual void hole(const DrillPoint& point, std::size_t lineNumber) = 0;
    // A slot to mill with the loaded tool, from its first point through the others: a G85 slot
    // (two points) or a rout path between M15 and M16/M17. Only where slots are milled.
    virtual void slot(const std::vector<DrillPoint>& /*path*/, std::size_t /*lineNumber*/) {}

protected:
    ~ExcellonSink() = default;
};

class ExcellonReader {
public:
    // Reads as reading says; the board program's reading where it names no other. Slots are
    // handed to the sink where slotHandling says Mill, otherwise passed over with a warning.
    explicit ExcellonReader(ExcellonSink& sink, DrillReading reading = {},
                            SlotHandling slotHandling = SlotHandling::Skip);

    // lineNumber is 1-based, for the sink and the warnings. The X and Y texts handed on view the
    // lines read: every line must outlive the reader.
    void readLine(std::string_view line, std::size_t lineNumber);

    // One warning for each kind of thing that was not read as the file meant it: a reading no
    // plausible board confirmed; in the board program's reading, inch units, the LZ format and
    // coordinates with a decimal point (all read as thousandths of a millimetre); and the lines
    // with coordinates that are no holes, under the title notHoles ("Not drilled").
    void warn(Job& job, std::string_view notHoles) const;

private:
    // The last X and Y: their texts in the board program's reading, which converts them only for
    // a hole; the point itself under a format, which may step on from the one before.
    void takeCoordinates(const DrillLine& read) {
        if (!board_) return placeCoordinates(read);
        if (read.hasY) yText_ = read.yText;
        if (read.hasX) xText_ = read.xText;
    }
    void placeCoordinates(const DrillLine& read);
    bool placeWholeHole(std::string_view line);
    void readCode(std::string_view line, const DrillLine& read, std::size_t lineNumber);
    void noteUnits(std::string_view line, std::size_t lineNumber);
    void followDeclaration(std::string_view line);
    void define(const DrillLine& read);
    void repeat(std::string_view line, const DrillLine& read, std::size_t lineNumber);
    void millSlot(std::string_view line, std::size_t lineNumber);
    bool followRoutPath(std::string_view line, const DrillLine& read, std::size_t lineNumber);
    void endRoutPath(std::size_t lineNumber);
    double millimetresOf(std::string_view text) const;
    DrillPoint point() const;

    ExcellonSink& sink_;
    const DrillReading reading_;
    const bool board_;
    // Under a format: the reading so far (a unit code in the body changes it) and the last point.
    double millimetresPerUnit_;
    OmittedZeros zeros_;
    bool incremental_;
    double x_ = 0, y_ = 0;
    std::string definitionCText_, definitionDiameter_;
    const bool millSlots_;
    // The rout path being milled: from M15 (the tool plunged) to M16 or M17.
    std::vector<DrillPoint> routPath_;
    bool plunged_ = false;
    std::size_t definitionCount_ = 0;
    bool inBody_ = false;
    bool routing_ = false;
    // The last X and Y texts, viewed in the source lines.
    std::string_view xText_, yText_;
    PassedOverLines inch_, leadingZeros_, decimalPoints_, notHoles_;
};

}  // namespace tornel::core

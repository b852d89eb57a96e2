#include "dxf/drawing_conversions.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "base/command_error.h"
#include "base/line_loop.h"
#include "base/numbers.h"
#include "base/passed_over_lines.h"
#include "base/text_cut.h"
#include "drill/excellon_line.h"
#include "drill/excellon_reader.h"
#include "plot/plot_coordinate_texts.h"
#include "plot/plot_instruction_census.h"
#include "plot/plot_line_reader.h"
#include "plot/plot_point.h"

namespace tornel::core {
namespace {

constexpr std::string_view kPlotTooLarge = "The plot makes a drawing larger than 512 MB";
constexpr std::string_view kDrillTooLarge = "The drill file makes a drawing larger than 512 MB";

// The drawings keep the plot's millimetres unrounded, on the corrected scale.
constexpr PlotCoordinateTexts kDrawingCoordinates(PlotScale::corrected);

// A plot coordinate as the drawing writes it.
class CoordinateText {
public:
    std::string_view view() const { return {chars_, length_}; }

    void set(const NumberText& number) { length_ = static_cast<std::size_t>(number.copyTo(chars_) - chars_); }

    // The reader read at most nine digits: within the range written from integers.
    void setUnits(std::int32_t units) {
        length_ = static_cast<std::size_t>(kDrawingCoordinates.writeUnroundedUnits(units, chars_) - chars_);
    }

private:
    char chars_[NumberText::kMaxLength] = {'0'};
    std::size_t length_ = 1;
};

// A plot point as the drawing writes it; (0, 0) at the start.
struct PointTexts {
    CoordinateText x;
    CoordinateText y;

    void set(const PlotReaderState& state) {
        if (state.wholeUnits) {
            x.setUnits(state.xUnits);
            y.setUnits(state.yUnits);
            return;
        }
        const PlotPoint millimetres = convertPlotPoint(state.xText, state.yText, PlotScale::corrected);
        x.set(NumberText(millimetres.x));
        y.set(NumberText(millimetres.y));
    }
};

// The millimetres of the point a reader holds, for the box around the strokes: worked out only
// where a drill file read from its own declarations asks for that box.
PlotPoint pointMillimetres(const PlotReaderState& state) {
    if (state.wholeUnits)
        return {plotMillimetres(state.xUnits, PlotScale::corrected),
                plotMillimetres(state.yUnits, PlotScale::corrected)};
    return convertPlotPoint(state.xText, state.yText, PlotScale::corrected);
}

// The box around the pen-down strokes of a plot, where the holes of its board belong.
void extend(std::optional<BoardExtents>& extents, const PlotPoint& point) {
    if (!extents) {
        extents = BoardExtents{point.x, point.y, point.x, point.y};
        return;
    }
    extents->minX = std::min(extents->minX, point.x);
    extents->minY = std::min(extents->minY, point.y);
    extents->maxX = std::max(extents->maxX, point.x);
    extents->maxY = std::max(extents->maxY, point.y);
}

// The pen-down strokes of a plot read by either reader in conversion mode: every line yields a
// point, and a line drawn with the pen down joins it to the point before.
// extents, where given, gets the box around the strokes.
template <typename Reader>
void writePlotStrokes(const SourceList& plot, DxfWriter& writer, Job& job, PlotDialect dialect,
                      LineLoop::Messages messages, std::optional<BoardExtents>* extents = nullptr) {
    Reader reader(PlotReaderMode::conversion);
    PlotInstructionCensus census(dialect);
    // Where a line changed neither text (a lone "PD;" or "PU;"), its point is the one before.
    std::string_view convertedX = reader.state().xText, convertedY = reader.state().yText;
    PointTexts previous;  // the texts "0" and "0" the readers start with give the origin
    PointTexts point;
    PlotPoint previousMillimetres, millimetres;  // kept only for the extents
    LineLoop(job, plot.size(), messages).run([&](std::size_t k) {
        const std::string_view line = plot.at(k);
        reader.readLine(line);
        const PlotReaderState& state = reader.state();
        // Whole units come only from a line that is one point instruction and nothing else.
        census.countLine(line, state.wholeUnits);
        const bool sameTexts = state.xText.data() == convertedX.data() && state.xText.size() == convertedX.size() &&
                               state.yText.data() == convertedY.data() && state.yText.size() == convertedY.size();
        if (!sameTexts) {
            point.set(state);
            if (extents) millimetres = pointMillimetres(state);
            convertedX = state.xText;
            convertedY = state.yText;
        }
        if (state.penState == 1) {
            writer.line(previous.x.view(), previous.y.view(), point.x.view(), point.y.view());
            writer.drawing().requireRoomFor(kPlotTooLarge);
            if (extents) {
                extend(*extents, previousMillimetres);
                extend(*extents, millimetres);
            }
        }
        previous = point;
        previousMillimetres = millimetres;
    });
    census.warnOf(job);
}

class DrillHoleWriter : public ExcellonSink {
public:
    explicit DrillHoleWriter(DxfWriter& writer) : writer_(writer) {}

    void defineTool(const ToolDefinition& tool) override {
        diameters_[tool.number] = static_cast<double>(textToNumber(tool.diameterText));
    }

    void selectTool(std::string_view line, const DrillLine& read, std::size_t) override {
        std::string_view number = read.toolDigits;
        if (number.empty()) {
            // No digit after the T: the line's last character stands for the number.
            number = line.substr(line.size() - 1);
            if (number[0] < '0' || number[0] > '9')
                throw CommandError("'" + std::string(number) + "' is not a valid integer value");
        }
        tool_ = Tool{std::string("T").append(number), std::nullopt};
        auto defined = diameters_.find(number);
        if (defined != diameters_.end()) tool_->radius = NumberText(defined->second / 2);
    }

    void hole(const DrillPoint& point, std::size_t lineNumber) override {
        // X before Y, as the number conversion reports the first bad text.
        const NumberText x = point.x();
        const NumberText y = point.y();
        if (!tool_) throw CommandError("Hole before any tool selection (line " + decimalText(lineNumber) + ")");
        if (!tool_->radius)
            throw CommandError("Tool " + tool_->name + " has no diameter (line " + decimalText(lineNumber) + ")");
        writer_.circle(x, y, *tool_->radius);
    }

private:
    struct Tool {
        std::string name;  // "T" and its number
        std::optional<NumberText> radius;
    };

    DxfWriter& writer_;
    // Diameters by tool number, as many as the file defines.
    std::map<std::string, double, std::less<>> diameters_;
    std::optional<Tool> tool_;
};

// Room for the drawing up front; a plot line makes at most one line entity of about a hundred
// bytes, a drill line at most one circle.
void reserveFor(ProgramText& drawing, const SourceList& plot, std::size_t drillBytes = 0) {
    const std::size_t estimate = plot.byteCount() * 7 + drillBytes * 6 + 4096;
    drawing.reserve(std::min(estimate, ProgramText::kSizeLimit));
}

// A whole drawing: the header, the entities writeEntities adds, the closing, and the bar back at 0.
template <typename WriteEntities>
void writeDrawing(ProgramText& drawing, Job& job, WriteEntities writeEntities) {
    DxfWriter writer(drawing);
    writer.begin();
    writeEntities(writer);
    writer.end();
    job.setProgress(0);
}

}  // namespace

std::string drawingSaveProposal(std::string_view openFileName) {
    const std::size_t slash = openFileName.rfind('/');
    const std::string_view name = slash == std::string_view::npos ? openFileName : openFileName.substr(slash + 1);
    return std::string(name) + "-dxf.dxf";
}

void writeSprintPlotStrokes(const SourceList& plot, DxfWriter& writer, Job& job) {
    writePlotStrokes<SprintPlotReader>(plot, writer, job, PlotDialect::sprintLayout, LineLoop::Messages::held);
}

void writeCorelPlotStrokes(const SourceList& plot, DxfWriter& writer, Job& job) {
    writePlotStrokes<CorelPlotReader>(plot, writer, job, PlotDialect::corelDraw, LineLoop::Messages::run);
}

void writeDrillHoles(const SourceList& drill, std::size_t source, DxfWriter& writer, Job& job,
                     const DrillFormat& format, const std::optional<BoardExtents>& plot) {
    const DrillReading reading = decideDrillReading(drill, format, plot);
    if (format.mode != DrillFormatMode::Board) {
        job.startSource(source);  // the reading is the drill file's
        job.inform(reading.description());
    }
    DrillHoleWriter holes(writer);
    ExcellonReader reader(holes, reading);
    LineLoop(job, drill.size(), LineLoop::Messages::held, source).run([&](std::size_t k) {
        reader.readLine(drill.at(k), k + 1);
        writer.drawing().requireRoomFor(kDrillTooLarge);
    });
    reader.warn(job, "Not drawn");
}

void convertSprintPlotToDxf(const SourceList& plot, ProgramText& drawing, Job& job) {
    reserveFor(drawing, plot);
    writeDrawing(drawing, job, [&](DxfWriter& writer) { writeSprintPlotStrokes(plot, writer, job); });
}

void convertSprintPlotAndDrillToDxf(const SourceList& plot, const SourceList& drill, ProgramText& drawing, Job& job,
                                    const DrillFormat& format) {
    reserveFor(drawing, plot, drill.byteCount());
    writeDrawing(drawing, job, [&](DxfWriter& writer) {
        std::optional<BoardExtents> extents;
        writePlotStrokes<SprintPlotReader>(plot, writer, job, PlotDialect::sprintLayout, LineLoop::Messages::held,
                                           format.mode == DrillFormatMode::File ? &extents : nullptr);
        writeDrillHoles(drill, 1, writer, job, format, extents);
    });
}

void convertCorelPlotToDxf(const SourceList& plot, ProgramText& drawing, Job& job) {
    reserveFor(drawing, plot);
    writeDrawing(drawing, job, [&](DxfWriter& writer) { writeCorelPlotStrokes(plot, writer, job); });
}

}  // namespace tornel::core

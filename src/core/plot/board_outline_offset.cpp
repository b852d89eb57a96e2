#include "plot/board_outline_offset.h"

#include <cmath>
#include <string>

#include "base/command_error.h"
#include "base/numbers.h"
#include "outline/outline_offset.h"

namespace tornel::core {
namespace {

bool samePoint(PlotPoint a, PlotPoint b) { return a.x == b.x && a.y == b.y; }

std::string pointText(PlotPoint point) {
    return "X" + NumberText::forMessage(point.x).str() + " Y" + NumberText::forMessage(point.y).str();
}

OutlinePath outlineOf(const BoardOutlineStrokes::Stroke& stroke) {
    OutlinePath outline;
    outline.reserve(stroke.points.size());
    for (const PlotPoint& point : stroke.points) outline.push_back({point.x, point.y});
    if (!isClosedOutline(outline)) {
        const std::string reason =
            samePoint(stroke.points.front(), stroke.points.back())
                ? "it goes out and back at " + pointText(stroke.points.front()) + " and encloses nothing"
                : "it starts at " + pointText(stroke.points.front()) + " and ends at " +
                      pointText(stroke.points.back());
        CommandError error("The board outline is not closed (" + reason +
                           "): the side to offset the tool to cannot be known");
        error.nameLine(stroke.lastLine);
        throw error;
    }
    return outline;
}

}  // namespace

void BoardOutlineStrokes::move(PlotPoint point, bool penDown, std::size_t line) {
    if (!penDown) {
        drawing_ = false;
    } else {
        if (!drawing_) {
            const PlotPoint start = positionKnown_ ? position_ : point;
            // A stroke that closed already stays whole: the next one may start at its corner.
            const bool carriesOn = !strokes_.empty() && samePoint(strokes_.back().points.back(), start) &&
                                   !samePoint(strokes_.back().points.front(), start);
            if (!carriesOn) strokes_.push_back({{start}, line});
            drawing_ = true;
        }
        Stroke& stroke = strokes_.back();
        if (!samePoint(stroke.points.back(), point)) stroke.points.push_back(point);
        stroke.lastLine = line;
    }
    position_ = point;
    positionKnown_ = true;
}

void writeOffsetBoardOutline(const BoardOutlineStrokes& strokes, double toolDiameter, PlotProgramWriter& writer,
                             Job& job) {
    if (!(toolDiameter > 0) || !std::isfinite(toolDiameter))
        throw CommandError("The tool diameter must be a positive number of millimetres, not " +
                           NumberText::forMessage(toolDiameter).str());
    // Every stroke is checked before the first is written: an open one refuses the whole outline.
    std::vector<OutlinePath> outlines;
    for (const BoardOutlineStrokes::Stroke& stroke : strokes.strokes())
        if (stroke.points.size() > 1) outlines.push_back(outlineOf(stroke));

    std::size_t unreached = 0;
    for (const OutlinePath& outline : outlines) {
        const OutlineOffset offset = offsetOutlineToTheRight(outline, toolDiameter);
        unreached += offset.unreachedStretches;
        for (const OutlinePath& path : offset.paths) {
            // Points closer together than the program's thousandths make one move.
            PlotPoint last = roundedPlotPoint({path.front().x, path.front().y});
            writer.writeMoveTo(last, 0);
            for (std::size_t k = 1; k < path.size(); ++k) {
                const PlotPoint point = roundedPlotPoint({path[k].x, path[k].y});
                if (samePoint(point, last)) continue;
                writer.writeMoveTo(point, 1);
                last = point;
            }
        }
    }
    if (unreached > 0)
        job.warn("the tool (" + NumberText::forMessage(toolDiameter).str() + " mm) is wider than " +
                 std::to_string(unreached) + (unreached == 1 ? " notch" : " notches") +
                 " of the board outline, left uncut");
}

}  // namespace tornel::core

// The tool of the DXF milling program: where it stands, and the lines that take it from one cut
// to the next. A cut begins where the last one left the tool at depth, or after a lift, a rapid
// move and a plunge that are written only once the cut that needs them comes, so that no plunge
// stands without its cut and no move is made at a height the program has not set.
#pragma once

#include <initializer_list>
#include <optional>
#include <string_view>

#include "base/numbers.h"
#include "base/path_parameters.h"
#include "base/program_text.h"
#include "base/tool_height.h"

namespace tornel::core {

struct DxfPoint {
    double x = 0.0;
    double y = 0.0;
    bool operator==(const DxfPoint&) const = default;
};

class DxfToolPath {
public:
    DxfToolPath(const PathParameters& parameters, ProgramText& program)
        : p_(parameters), program_(program), safeZ_(heightOf(parameters.safeZ)), depth_(heightOf(parameters.depth)) {}

    // Whether the tool stands at cutting depth at point; nowhere before the first cut.
    bool standsAtDepth(const DxfPoint& point) const { return atDepth_ && tool_ == point; }

    // The next cut starts at point, reached from above by the rapid move that begins with
    // rapidMove ("G0 X", or the arcs' "  G0 X") and goes on with the texts of the point's X and
    // Y. Nothing is written yet.
    void enterAt(std::string_view rapidMove, const DxfPoint& point, const NumberText& x, const NumberText& y);
    void enterAt(std::string_view rapidMove, const DxfPoint& point) {
        enterAt(rapidMove, point, NumberText(point.x), NumberText(point.y));
    }

    // Writes the line of a cut that ends at `to`, after the entry it needs. A cut that would
    // leave the entry point nowhere writes nothing, not even the entry: there is nothing to cut.
    void cut(const DxfPoint& to, std::initializer_list<std::string_view> line);

    // Drills a hole at point: the tool lifted unless it is up already, a rapid move over the
    // point, a plunge whose comment says that it drills and the lift. Counts as a cut.
    void drill(const DxfPoint& point);

    // After each entity: an entry it planned and never cut from is dropped, so that the tool
    // stays where it stood and the next entity starts from there.
    void endEntity() { entry_.reset(); }

    // The closing lines: the lift, the move back to the origin, spindle and program end.
    void writeClosing();

    // The number of cuts written so far.
    std::size_t cutCount() const { return cutCount_; }

private:
    struct Entry {
        std::string_view rapidMove;
        DxfPoint point;
        NumberText x, y;
    };

    void writeLift();

    // The heights as numbers, read once: a drawing of a hundred thousand lines plunges and lifts
    // for each. Nothing for a text that is no number, which leaves the tool's height unknown.
    static std::optional<double> heightOf(std::string_view text);
    void note(const std::optional<double>& z);
    void addLine(std::initializer_list<std::string_view> pieces);

    const PathParameters& p_;
    ProgramText& program_;
    std::optional<double> safeZ_, depth_;
    ToolHeight height_;
    bool atDepth_ = false;
    bool lifted_ = false;  // lifted, and not plunged since
    DxfPoint tool_;
    std::optional<Entry> entry_;  // planned, not yet written
    std::size_t cutCount_ = 0;
};

}  // namespace tornel::core

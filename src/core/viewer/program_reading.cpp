#include "viewer/program_reading.h"

#include <algorithm>
#include <cmath>

#include "base/command_error.h"
#include "base/numbers.h"

namespace tornel::core {

namespace {

enum class CoordinateStatus { Number, NoNumber, OutOfRange };

// Whether the character right after a number makes the text something else than a number
// and the words after it: "12,5" is a number with another decimal separator, "1.2.3" no number.
// A blank, a letter (the next word) or a comment may follow a number.
bool spoilsTheNumber(std::string_view text, std::size_t end) {
    if (end >= text.size()) return false;
    const char c = text[end];
    return c == ',' || c == '.' || c == '+' || c == '-';
}

// The number at the start of the text, read by the number conversion's own scan and arithmetic,
// so the value is the same to the last bit. Kept out of line: inlined, its frame would be set up
// for every coordinate, also for those the short way reads.
[[gnu::noinline]] CoordinateStatus scanCoordinate(std::string_view text, double& value) {
    const NumberScan number = scanNumber(text);
    if (!number.found() || spoilsTheNumber(text, number.numberEnd)) return CoordinateStatus::NoNumber;
    long double extended = 0.0L;
    if (!scannedValue(number, extended)) return CoordinateStatus::OutOfRange;
    value = static_cast<double>(extended);
    return std::isfinite(value) ? CoordinateStatus::Number : CoordinateStatus::OutOfRange;
}

// Programs hold plain decimals almost everywhere: those take the short way.
CoordinateStatus convertCoordinate(std::string_view text, double& value) {
    PlainDecimal decimal;
    if (readPlainDecimal<kViewerNumberTextLength>(text, decimal)) {
        if (spoilsTheNumber(text, decimal.numberEnd)) return CoordinateStatus::NoNumber;
        value = static_cast<double>(decimal.value());
        return CoordinateStatus::Number;
    }
    return scanCoordinate(text, value);
}

std::string coordinateMessage(CoordinateStatus status, std::string_view text) {
    if (status == CoordinateStatus::NoNumber) return NumberConversionError(text).message();
    return NumberRangeError(text).message();
}

std::string tooWideMessage(char axis, double low, double high) {
    std::string message = "The path is too wide to draw: ";
    message += axis;
    message.append(" runs from ")
        .append(NumberText::forMessage(low).view())
        .append(" to ")
        .append(NumberText::forMessage(high).view());
    return message;
}

// The reading, ended at line i by a coordinate text that is no number.
ViewerReading endedAt(ViewerReading reading, std::size_t i, CoordinateStatus status, std::string_view text) {
    reading.failure = ViewerFailure{i, coordinateMessage(status, text)};
    return reading;
}

}  // namespace

ViewerLine readViewerLine(std::string_view line) {
    const std::string_view buf = line.substr(0, kViewerLineLength);
    ViewerLine facts;
    const std::size_t pX = buf.find('X');
    const std::size_t pY = buf.find('Y');
    const std::size_t pZ = buf.find('Z');
    facts.hasX = pX != std::string_view::npos;
    facts.hasY = pY != std::string_view::npos;
    facts.hasZ = pZ != std::string_view::npos;
    facts.hasMinus = buf.find('-') != std::string_view::npos;
    if (facts.hasX) {
        // The text between the X and the Y, none where the Y stands first.
        std::string_view text =
            facts.hasY ? (pY > pX ? buf.substr(pX + 1, pY - pX - 1) : std::string_view()) : buf.substr(pX + 1);
        facts.xText = text.substr(0, kViewerNumberTextLength);
    }
    if (facts.hasY) {
        std::string_view text =
            facts.hasZ ? (pZ > pY ? buf.substr(pY + 1, pZ - pY - 1) : std::string_view()) : buf.substr(pY + 1);
        facts.yText = text.substr(0, kViewerNumberTextLength);
    }
    return facts;
}

std::optional<double> viewerCoordinate(std::string_view text) {
    double value = 0.0;
    if (convertCoordinate(text, value) != CoordinateStatus::Number) return std::nullopt;
    return value;
}

ViewerReading readViewerProgram(const SourceList& lines) {
    ViewerReading reading;
    reading.lineCount = lines.size();
    ViewerExtents extents;
    std::vector<PathPoint> path;
    // Most lines of a milling program are points; a file of empty lines must not reserve much.
    path.reserve(std::min<std::size_t>(lines.size(), std::size_t{1} << 21));
    double x = 1.0, y = 1.0;
    // Points made before the first X text (or Y text) stand at the value the reading ends
    // with: the drawing pass starts with the texts the extents pass left.
    std::size_t pointsBeforeX = 0, pointsBeforeY = 0;
    bool xSeen = false, ySeen = false;
    PathColour colour = PathColour::Travel;

    for (std::size_t i = 0; i < lines.size(); ++i) {
        const ViewerLine line = readViewerLine(lines.at(i));
        if (line.hasX) {
            const CoordinateStatus status = convertCoordinate(line.xText, x);
            if (status != CoordinateStatus::Number) return endedAt(std::move(reading), i, status, line.xText);
            xSeen = true;
        }
        if (line.hasY) {
            const CoordinateStatus status = convertCoordinate(line.yText, y);
            if (status != CoordinateStatus::Number) return endedAt(std::move(reading), i, status, line.yText);
            ySeen = true;
        }
        if (x > extents.maxX) extents.maxX = x;
        if (y > extents.maxY) extents.maxY = y;
        if (x < extents.minX) extents.minX = x;
        if (y < extents.minY) extents.minY = y;
        // A range beyond a double would make the scale 0 or NaN: refused where it happens.
        if (!std::isfinite(extents.maxX - extents.minX)) {
            reading.failure = ViewerFailure{i, tooWideMessage('X', extents.minX, extents.maxX)};
            return reading;
        }
        if (!std::isfinite(extents.maxY - extents.minY)) {
            reading.failure = ViewerFailure{i, tooWideMessage('Y', extents.minY, extents.maxY)};
            return reading;
        }
        if (line.hasZ) colour = line.hasMinus ? PathColour::Cutting : PathColour::Travel;
        if (line.hasX || line.hasY) {
            path.push_back(PathPoint{x, y, colour});
            if (!xSeen) ++pointsBeforeX;
            if (!ySeen) ++pointsBeforeY;
        }
    }
    for (std::size_t k = 0; k < pointsBeforeX; ++k) path[k].x = x;
    for (std::size_t k = 0; k < pointsBeforeY; ++k) path[k].y = y;
    reading.extents = extents;
    reading.path = std::move(path);
    return reading;
}

std::string ViewerReading::linesLabel() const { return "Lines:" + std::to_string(lineCount); }
std::string ViewerReading::minXLabel() const { return "Min X:" + numberText(extents.minX); }
std::string ViewerReading::minYLabel() const { return "Min Y:" + numberText(extents.minY); }
std::string ViewerReading::maxXLabel() const { return "Max X:" + numberText(extents.maxX); }
std::string ViewerReading::maxYLabel() const { return "Max Y:" + numberText(extents.maxY); }

double viewerScale(const ViewerExtents& extents, double height, double width, double previousScale) {
    const double rangeX = extents.maxX - extents.minX;
    const double rangeY = extents.maxY - extents.minY;
    if (rangeY > rangeX) return height / rangeY;
    if (rangeX > rangeY) return width / rangeX;
    if (rangeY != 0.0) return height / rangeY;
    return previousScale;
}

}  // namespace tornel::core

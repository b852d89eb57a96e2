#include "viewer/draw_path.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "base/huge_pages.h"
#include "base/number_scan.h"
#include "base/numbers.h"
#include "files/line_breaks.h"

namespace tornel::core {

namespace {

constexpr double kMillimetresPerInch = 25.4;
// No machine travels a kilometre; a number beyond this is a broken program, and refusing it
// keeps every length and label a plain decimal.
constexpr double kLargestNumber = 1e9;

enum class Motion { Rapid, Line, Clockwise, CounterClockwise };
enum class Plane { XY, Other };

// The words of one line that move the machine or change how it moves; nothing set is a word
// the line does not hold.
struct LineWords {
    std::optional<Motion> motion;
    std::optional<double> unitsFactor;  // G20, G21
    std::optional<bool> incremental;    // G90, G91
    std::optional<Plane> plane;         // G17, G18, G19
    std::optional<double> x, y, z, i, j, r, f;
};

bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
char upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

// Powers of ten exact in a double, so that a number of up to 15 digits takes one division in
// double precision, with no extended value to convert on the way.
constexpr auto kDoublePowersOfTen = [] {
    std::array<double, 16> powers{};
    powers[0] = 1.0;
    for (std::size_t i = 1; i < powers.size(); ++i) powers[i] = powers[i - 1] * 10.0;
    return powers;
}();

// The number of a word starting at text[at]: blanks, sign, digits with one point. Its end is
// left in at. Nothing where no digit follows. One pass gathers the digits, as the number scan's
// short way does; a number of more than 19 digits takes the general conversion.
std::optional<double> wordNumber(std::string_view text, std::size_t& at) {
    const std::size_t n = text.size();
    std::size_t p = at;
    while (p < n && text[p] == ' ') ++p;
    const std::size_t start = p;
    bool negative = false;
    if (p < n && (text[p] == '+' || text[p] == '-')) negative = text[p++] == '-';
    std::uint64_t mantissa = 0;
    int digits = 0, fractionDigits = 0;
    for (; p < n && isDigit(text[p]); ++p, ++digits)
        mantissa = mantissa * 10 + static_cast<std::uint64_t>(text[p] - '0');
    if (p < n && text[p] == '.') {
        for (++p; p < n && isDigit(text[p]); ++p, ++digits, ++fractionDigits)
            mantissa = mantissa * 10 + static_cast<std::uint64_t>(text[p] - '0');
    }
    if (digits == 0) return std::nullopt;
    at = p;
    // Up to 15 digits the mantissa and the power of ten are exact doubles, so one division
    // rounds correctly, without the extended arithmetic a longer number needs.
    if (digits <= 15) {
        double value = static_cast<double>(mantissa);
        if (fractionDigits > 0) value /= kDoublePowersOfTen[static_cast<std::size_t>(fractionDigits)];
        return negative ? -value : value;
    }
    if (digits <= 19) {
        long double value = static_cast<long double>(mantissa);
        if (fractionDigits > 0) value /= kPowersOfTen[static_cast<std::size_t>(fractionDigits)];
        return static_cast<double>(negative ? -value : value);
    }
    // Digits the conversion refuses are beyond a double, which is too large all the same: the
    // caller says so.
    long double value = 0.0L;
    if (!tryTextToNumber(text.substr(start, p - start), value)) return negative ? -1e300 : 1e300;
    return static_cast<double>(std::clamp(value, -1e300L, 1e300L));
}

// A G word's code in tenths, so G91.1 is told from G91.
void applyGCode(double code, LineWords& words) {
    // Rounded half away from zero, as lround does, without its call on every line.
    switch (static_cast<long>(code * 10.0 + (code < 0.0 ? -0.5 : 0.5))) {
    case 0:
        words.motion = Motion::Rapid;
        break;
    case 10:
        words.motion = Motion::Line;
        break;
    case 20:
        words.motion = Motion::Clockwise;
        break;
    case 30:
        words.motion = Motion::CounterClockwise;
        break;
    case 170:
        words.plane = Plane::XY;
        break;
    case 180:
    case 190:
        words.plane = Plane::Other;
        break;
    case 200:
        words.unitsFactor = kMillimetresPerInch;
        break;
    case 210:
        words.unitsFactor = 1.0;
        break;
    case 900:
        words.incremental = false;
        break;
    case 910:
        words.incremental = true;
        break;
    default:
        // The canned cycles position the tool at the rapid rate before they drill.
        if (code >= 80.0 && code < 90.0) words.motion = Motion::Rapid;
        break;
    }
}

// A word the viewer cannot take: the letter, and whether its number is missing or too large.
struct BadWord {
    char letter;
    bool tooLarge;
};

std::string badWordMessage(std::size_t lineIndex, BadWord word) {
    std::string message = "Line ";
    message.append(std::to_string(lineIndex + 1)).append(": the ");
    message += word.letter;
    message.append(word.tooLarge ? " word's number is too large to draw" : " word has no number");
    return message;
}

// The line's words, or the first word that is none. Comments in parentheses and after a
// semicolon are passed over, and so is what is no word (a block delete, a checksum, a "%").
std::optional<BadWord> readWords(std::string_view line, LineWords& words) {
    std::size_t p = 0;
    while (p < line.size()) {
        const char c = line[p];
        if (c == '(') {
            const std::size_t close = line.find(')', p);
            p = close == std::string_view::npos ? line.size() : close + 1;
            continue;
        }
        if (c == ';') break;
        ++p;
        if (!isLetter(c)) continue;
        const char letter = upper(c);
        const std::optional<double> number = wordNumber(line, p);
        if (!number) return BadWord{letter, false};
        if (std::abs(*number) >= kLargestNumber) return BadWord{letter, true};
        switch (letter) {
        case 'G':
            applyGCode(*number, words);
            break;
        case 'X':
            words.x = number;
            break;
        case 'Y':
            words.y = number;
            break;
        case 'Z':
            words.z = number;
            break;
        case 'I':
            words.i = number;
            break;
        case 'J':
            words.j = number;
            break;
        case 'R':
            words.r = number;
            break;
        case 'F':
            words.f = number;
            break;
        default:
            break;
        }
    }
    return std::nullopt;
}

// The machine as the program leaves it from line to line, and the path it has made so far.
class PathWalker {
public:
    explicit PathWalker(DrawPath& path) : path_(path) {}

    void apply(const LineWords& words) {
        if (words.unitsFactor) unitsFactor_ = *words.unitsFactor;
        if (words.incremental) incremental_ = *words.incremental;
        if (words.plane) plane_ = *words.plane;
        if (words.motion) motion_ = *words.motion;
        if (words.f) feed_ = *words.f * unitsFactor_;
        const bool arc = motion_ == Motion::Clockwise || motion_ == Motion::CounterClockwise;
        if (!words.x && !words.y && !words.z && !(arc && (words.i || words.j))) return;
        move(words, arc);
    }

private:
    struct Axis {
        double value = 0.0;
        bool known = false;
    };

    void moveAxis(Axis& axis, const std::optional<double>& word) {
        if (!word) return;
        const double given = *word * unitsFactor_;
        axis.value = incremental_ && axis.known ? axis.value + given : given;
        axis.known = true;
    }

    void move(const LineWords& words, bool arc) {
        const Axis fromX = x_, fromY = y_, fromZ = z_;
        moveAxis(x_, words.x);
        moveAxis(y_, words.y);
        moveAxis(z_, words.z);
        // What an axis not given before the move travelled is unknown: it counts nothing.
        const double dx = fromX.known ? x_.value - fromX.value : 0.0;
        const double dy = fromY.known ? y_.value - fromY.value : 0.0;
        const double dz = fromZ.known ? z_.value - fromZ.value : 0.0;
        const bool planeKnown = fromX.known && fromY.known;
        points_.clear();
        double planeLength = std::sqrt(dx * dx + dy * dy);
        if (arc && plane_ == Plane::XY && planeKnown) {
            if (std::optional<ArcGeometry> geometry = arcOf(words, {fromX.value, fromY.value})) {
                planeLength = appendArcPoints(*geometry, points_);
            }
        }
        addLength(dz == 0.0 ? planeLength : std::sqrt(planeLength * planeLength + dz * dz));
        if (!x_.known || !y_.known) return;
        if (points_.empty()) {
            // A move along Z alone adds no vertex: the strip stays as short as the path.
            if (planeKnown && x_.value == fromX.value && y_.value == fromY.value) return;
            points_.push_back({x_.value, y_.value});
        }
        emit(motion_ == Motion::Rapid ? kDrawTravel : kDrawCutting);
    }

    std::optional<ArcGeometry> arcOf(const LineWords& words, PlanePoint start) const {
        const PlanePoint end{x_.value, y_.value};
        const bool clockwise = motion_ == Motion::Clockwise;
        if (words.r) return arcFromRadius(start, end, *words.r * unitsFactor_, clockwise);
        if (!words.i && !words.j) return std::nullopt;
        return arcFromCentreOffset(start, end, words.i.value_or(0.0) * unitsFactor_,
                                   words.j.value_or(0.0) * unitsFactor_, clockwise);
    }

    void addLength(double length) {
        RunTotals& totals = path_.totals;
        if (motion_ == Motion::Rapid) {
            totals.travelLength += length;
            return;
        }
        totals.cutLength += length;
        if (feed_ > 0.0)
            totals.feedMinutes += length / feed_;
        else
            totals.lengthWithoutFeed += length;
    }

    void emit(VertexColour colour) {
        std::vector<DrawVertex>& vertices = path_.vertices;
        if (vertices.empty()) {
            // The first point only starts the strip: no segment ends at it.
            path_.origin = points_.back();
            path_.bounds = PathBounds{points_.back().x, points_.back().y, points_.back().x, points_.back().y};
            vertices.push_back(DrawVertex{0.0f, 0.0f, kDrawTravel});
            return;
        }
        PathBounds& bounds = path_.bounds;
        for (const PlanePoint& point : points_) {
            bounds.minX = std::min(bounds.minX, point.x);
            bounds.maxX = std::max(bounds.maxX, point.x);
            bounds.minY = std::min(bounds.minY, point.y);
            bounds.maxY = std::max(bounds.maxY, point.y);
            vertices.push_back(DrawVertex{static_cast<float>(point.x - path_.origin.x),
                                          static_cast<float>(point.y - path_.origin.y), colour});
        }
    }

    DrawPath& path_;
    Axis x_, y_, z_;
    double unitsFactor_ = 1.0;
    bool incremental_ = false;
    Plane plane_ = Plane::XY;
    Motion motion_ = Motion::Rapid;
    double feed_ = 0.0;               // mm/min; 0 until the program sets one
    std::vector<PlanePoint> points_;  // of the move at hand, after its start
};

}  // namespace

// h:mm:ss
std::string clockText(double minutes) {
    const double seconds = std::round(std::max(0.0, minutes) * 60.0);
    if (!std::isfinite(seconds) || seconds > 1e12) return "-";
    const auto total = static_cast<long long>(seconds);
    const long long hours = total / 3600, minutesPart = total / 60 % 60, secondsPart = total % 60;
    std::string text = std::to_string(hours) + ":";
    if (minutesPart < 10) text += '0';
    text += std::to_string(minutesPart) + ":";
    if (secondsPart < 10) text += '0';
    text += std::to_string(secondsPart);
    return text;
}

std::string millimetreText(double length) {
    if (!std::isfinite(length) || std::abs(length) >= 1e15) return "-";
    return numberText(static_cast<double>(RoundTo(length, -1)));
}

namespace {

// Takes the lines one after another; from the first line that cannot be read on, only counts
// them, so the count names the whole program.
class DrawPathReader {
public:
    explicit DrawPathReader(std::size_t vertexRoom) : walker_(path_) {
        path_.vertices.reserve(vertexRoom);
        adviseHugePagesWhenTouched(path_.vertices.data(), vertexRoom * sizeof(DrawVertex));
    }

    void read(std::string_view line) {
        const std::size_t index = path_.lineCount++;
        if (failure_) return;
        LineWords words;
        if (const std::optional<BadWord> bad = readWords(line, words)) {
            failure_ = ViewerFailure{index, badWordMessage(index, *bad)};
            return;
        }
        walker_.apply(words);
    }

    DrawPath finish() {
        if (!failure_) return std::move(path_);
        DrawPath failed;
        failed.lineCount = path_.lineCount;
        failed.failure = std::move(failure_);
        return failed;
    }

private:
    DrawPath path_;
    PathWalker walker_;
    std::optional<ViewerFailure> failure_;
};

}  // namespace

DrawPath readDrawPath(const SourceList& lines) {
    // Arcs add vertices: room for two a line, which costs nothing where it stays untouched.
    DrawPathReader reader(2 * lines.size() + 1);
    for (std::size_t i = 0; i < lines.size(); ++i) reader.read(lines.at(i));
    return reader.finish();
}

DrawPath readDrawPath(std::string_view text) {
    // A move takes at least four bytes ("X1\r\n"): room for a vertex every four bytes and a
    // little more, so that arcs seldom move the strip. Room never written to takes no memory.
    DrawPathReader reader(text.size() / 4 + 64);
    forEachLine(text, [&](std::string_view line) { reader.read(line); });
    return reader.finish();
}

}  // namespace tornel::core

#include "drill/drill_reading.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "base/numbers.h"
#include "base/passed_over_lines.h"
#include "drill/drill_coordinates.h"
#include "drill/drill_declarations.h"
#include "drill/excellon_line.h"

namespace tornel::core {
namespace {

// What a plausible board is: a hobby mill's table and the drills a board takes.
constexpr long double kFarthestHole = 600;  // mm from the origin on either axis
constexpr long double kSmallestSpan = 2;    // mm, the longer side of the holes' box
constexpr long double kSmallestTool = 0.1, kLargestTool = 10;
// A hole may sit this far outside the strokes of its plot (a pad drawn smaller than its hole).
constexpr double kPlotMargin = 0.5;

// The coordinate texts of one axis, kept as few numbers: per digit count the smallest and
// largest signed count (every reading scales a count of one length the same way, so these
// bound the axis), and the range of the texts with a decimal point.
class AxisTexts {
public:
    void note(std::string_view text) {
        if (text.find('.') != std::string_view::npos) {
            long double value;
            if (!tryTextToNumber(text, value)) return;
            decimalMin_ = decimalSeen_ ? std::min(decimalMin_, value) : value;
            decimalMax_ = decimalSeen_ ? std::max(decimalMax_, value) : value;
            decimalSeen_ = true;
            return;
        }
        std::size_t at = 0;
        std::int64_t count = 0;
        std::size_t length = 0;
        if (readWholeCount(text, at, count, length) && at == text.size()) noteCount(count, length);
    }

    // A count of length digits, sign and all. An empty length keeps its smallest count above its
    // largest, so that a hundred thousand holes pay two comparisons each.
    void noteCount(std::int64_t count, std::size_t length) {
        min_[length] = std::min(min_[length], count);
        max_[length] = std::max(max_[length], count);
    }

    bool integerSeen() const {
        for (std::size_t length = 1; length < kLengths; ++length)
            if (seen(length)) return true;
        return false;
    }
    bool anySeen() const { return integerSeen() || decimalSeen_; }

    // The smallest and largest value in the file's unit under zeros and digits.
    std::pair<long double, long double> range(OmittedZeros zeros, DrillDigits digits) const {
        long double low = decimalSeen_ ? decimalMin_ : INFINITY, high = decimalSeen_ ? decimalMax_ : -INFINITY;
        for (std::size_t length = 1; length < kLengths; ++length) {
            if (!seen(length)) continue;
            const int exponent =
                zeros == OmittedZeros::Trailing ? digits.integer - static_cast<int>(length) : -digits.decimal;
            const long double scale = std::pow(10.0L, exponent);
            low = std::min(low, min_[length] * scale);
            high = std::max(high, max_[length] * scale);
        }
        return {low, high};
    }

private:
    static constexpr std::size_t kLengths = 19;  // counts of 1 to 18 digits
    bool seen(std::size_t length) const { return min_[length] <= max_[length]; }

    std::array<std::int64_t, kLengths> min_ = filled(std::numeric_limits<std::int64_t>::max());
    std::array<std::int64_t, kLengths> max_ = filled(std::numeric_limits<std::int64_t>::min());
    static std::array<std::int64_t, kLengths> filled(std::int64_t value) {
        std::array<std::int64_t, kLengths> counts;
        counts.fill(value);
        return counts;
    }
    long double decimalMin_ = 0, decimalMax_ = 0;
    bool decimalSeen_ = false;
};

// What one pass over the file finds: the first declaration of each kind, with the lines that
// made them, and what the holes and tools would be under any reading.
struct FileSurvey {
    DrillDeclaration declared;
    std::string declarationLines;  // "INCH,LZ and ;FILE_FORMAT=2:4"
    bool declaredInBody = false;
    AxisTexts x, y;
    std::size_t holeLines = 0;
    std::vector<long double> diameters;  // every tool's, as written
};

void take(FileSurvey& survey, const DrillDeclaration& found, std::string_view line, bool inBody) {
    DrillDeclaration& declared = survey.declared;
    bool used = false;
    auto fill = [&used](auto& part, const auto& value) {
        if (!part && value) {
            part = value;
            used = true;
        }
    };
    fill(declared.units, found.units);
    fill(declared.zeros, found.zeros);
    fill(declared.digits, found.digits);
    if (!inBody) fill(declared.incremental, found.incremental);
    if (found.decimal && !declared.decimal) declared.decimal = used = true;
    if (!used) return;
    if (!survey.declarationLines.empty()) survey.declarationLines += " and ";
    survey.declarationLines += line.substr(0, 64);
    survey.declaredInBody = survey.declaredInBody || inBody;
}

// Nearly every line of a drill file is a hole of whole counts: read here at the speed of the
// reader itself. False for any other line, which takes the general way.
bool noteWholeHole(FileSurvey& survey, std::string_view line) {
    WholeHoleLine hole;
    if (!readWholeHoleLine(line, hole)) return false;
    survey.x.noteCount(hole.x, hole.xLength);
    if (hole.hasY) survey.y.noteCount(hole.y, hole.yLength);
    ++survey.holeLines;
    return true;
}

FileSurvey surveyFile(const SourceList& file) {
    FileSurvey survey;
    bool inBody = false;
    for (std::size_t k = 0; k < file.size(); ++k) {
        const std::string_view line = file.at(k);
        if (line.empty()) continue;
        const char first = line[0];
        if (line == "M48") inBody = false;  // after Eagle's rewind stop
        if (first == ';' || first == 'M' || first == 'I' || first == 'G') {
            // G90 and G91 in the body are commands, not what the file declares.
            if (!(inBody && first == 'G')) take(survey, readDrillDeclaration(line), line, inBody);
            continue;
        }
        if (first == '%') inBody = true;
        if (first == 'R') continue;  // a repeat's steps are no place
        if (inBody && first == 'X' && noteWholeHole(survey, line)) continue;
        const DrillLine read = readDrillLine(line);
        if (read.hasDefinition) {
            long double diameter;
            if (tryTextToNumber(toolDiameterText(read.cText), diameter)) survey.diameters.push_back(diameter);
        }
        if (!inBody || !read.hasCoordinates()) continue;
        if (read.hasX) survey.x.note(read.xText);
        if (read.hasY) survey.y.note(read.yText);
        ++survey.holeLines;
    }
    return survey;
}

struct Candidate {
    DrillUnits units;
    OmittedZeros zeros;
    DrillDigits digits;
};

bool plausible(const FileSurvey& survey, const Candidate& c, const std::optional<BoardExtents>& plot) {
    const long double factor = millimetresPer(c.units);
    for (long double diameter : survey.diameters) {
        const long double mm = diameter * factor;
        if (mm != 0 && (mm < kSmallestTool || mm > kLargestTool)) return false;
    }
    if (!survey.x.anySeen() && !survey.y.anySeen()) return true;
    auto [xLow, xHigh] = survey.x.range(c.zeros, c.digits);
    auto [yLow, yHigh] = survey.y.range(c.zeros, c.digits);
    // An axis no line gave keeps 0, where every reading starts.
    if (!survey.x.anySeen()) xLow = xHigh = 0;
    if (!survey.y.anySeen()) yLow = yHigh = 0;
    xLow *= factor, xHigh *= factor, yLow *= factor, yHigh *= factor;
    for (long double v : {xLow, xHigh, yLow, yHigh})
        if (std::fabs(v) > kFarthestHole) return false;
    if (survey.holeLines > 1 && std::max(xHigh - xLow, yHigh - yLow) < kSmallestSpan) return false;
    if (plot && (xLow < plot->minX - kPlotMargin || xHigh > plot->maxX + kPlotMargin ||
                 yLow < plot->minY - kPlotMargin || yHigh > plot->maxY + kPlotMargin))
        return false;
    return true;
}

DrillDigits customaryDigits(DrillUnits units) {
    return units == DrillUnits::Inch ? DrillDigits{2, 4} : DrillDigits{3, 3};
}

// The digits worth trying, the customary first. Where the leading zeros are left out only the
// decimals change a value, where the trailing ones are, only the integer digits.
std::vector<DrillDigits> digitChoices(DrillUnits units, OmittedZeros zeros) {
    if (units == DrillUnits::Inch) {
        if (zeros == OmittedZeros::Trailing) return {{2, 4}, {3, 3}, {1, 5}};
        return {{2, 4}, {2, 3}, {2, 5}, {2, 6}};
    }
    if (zeros == OmittedZeros::Trailing) return {{3, 3}, {4, 2}, {2, 4}};
    return {{3, 3}, {3, 2}, {3, 4}, {3, 5}, {3, 1}};
}

// Every reading the file leaves open, nearest the declarations and customs first.
std::vector<Candidate> candidates(const FileSurvey& survey, bool integerCoordinates) {
    const DrillDeclaration& d = survey.declared;
    std::vector<DrillUnits> units =
        d.units ? std::vector{*d.units} : std::vector{DrillUnits::Millimetre, DrillUnits::Inch};
    std::vector<OmittedZeros> zeros = d.zeros || !integerCoordinates
                                          ? std::vector{d.zeros.value_or(OmittedZeros::Leading)}
                                          : std::vector{OmittedZeros::Leading, OmittedZeros::Trailing};
    std::vector<Candidate> all;
    for (DrillUnits u : units)
        for (OmittedZeros z : zeros) {
            if (d.decimal) {
                all.push_back({u, OmittedZeros::Leading, {customaryDigits(u).integer, 0}});
            } else if (d.digits || !integerCoordinates) {
                all.push_back({u, z, d.digits.value_or(customaryDigits(u))});
                continue;
            }
            for (DrillDigits digits : digitChoices(u, z)) all.push_back({u, z, digits});
        }
    return all;
}

std::string_view unitsText(DrillUnits units) { return units == DrillUnits::Inch ? "inch" : "millimetres"; }

std::string_view zerosText(OmittedZeros zeros) {
    switch (zeros) {
    case OmittedZeros::Leading:
        return "trailing zeros kept";
    case OmittedZeros::Trailing:
        return "leading zeros kept";
    case OmittedZeros::None:
        break;
    }
    return "all zeros kept";
}

DrillReading readingOf(const Candidate& c, const FileSurvey& survey, bool decimalPointsOnly) {
    DrillReading reading;
    reading.format = {DrillFormatMode::File, c.units, c.zeros, c.digits};
    reading.incremental = survey.declared.incremental.value_or(false);
    reading.decimalPointsOnly = decimalPointsOnly;
    if (!survey.declarationLines.empty())
        reading.basis =
            std::string(survey.declaredInBody ? "from the file: " : "from the header: ") + survey.declarationLines;
    return reading;
}

void addBasis(DrillReading& reading, std::string_view why) {
    if (!reading.basis.empty()) reading.basis += "; ";
    reading.basis += why;
}

}  // namespace

std::string DrillReading::description() const {
    std::string text = "read as ";
    text += unitsText(format.units);
    if (decimalPointsOnly) {
        text += ", decimal points";
    } else {
        text += ", ";
        text += zerosText(format.zeros);
        text += ", " + drillDigitsWord(format.digits) + " digits";
    }
    if (incremental) text += ", incremental";
    return text + " (" + basis + ")";
}

std::string DrillReading::refusal() const {
    if (!refused) return {};
    return "No reading of the drill file makes a plausible board (holes within 600 mm of the origin and at least 2 mm "
           "apart, tools of 0.1 to 10 mm): it was " +
           description();
}

DrillReading decideDrillReading(const SourceList& file, const DrillFormat& choice,
                                const std::optional<BoardExtents>& plot) {
    if (choice.mode != DrillFormatMode::File) {
        DrillReading reading;
        reading.format = choice;
        if (choice.mode == DrillFormatMode::Custom) reading.basis = "as set";
        return reading;
    }
    const FileSurvey survey = surveyFile(file);
    const DrillDeclaration& declared = survey.declared;
    // Where the file declares decimal coordinates, one without a point is a whole number.
    const bool integerCoordinates = !declared.decimal && (survey.x.integerSeen() || survey.y.integerSeen());
    const bool decimalPointsOnly =
        declared.decimal || (!integerCoordinates && (survey.x.anySeen() || survey.y.anySeen()));
    const std::vector<Candidate> open = candidates(survey, integerCoordinates);
    DrillReading reading = readingOf(open.front(), survey, decimalPointsOnly);
    const bool saysEnough = declared.units && (!integerCoordinates || (declared.zeros && declared.digits));
    if (saysEnough) return reading;

    std::size_t fitting = 0;
    const Candidate* chosen = nullptr;
    for (const Candidate& c : open)
        if (plausible(survey, c, plot) && fitting++ == 0) chosen = &c;
    if (!chosen) {
        addBasis(reading, "no reading makes a plausible board, so none was guessed");
        reading.refused = true;
        return reading;
    }
    reading = readingOf(*chosen, survey, decimalPointsOnly);
    if (fitting == 1)
        addBasis(reading, "guessed from the holes and tools: the only plausible reading");
    else
        addBasis(reading, "guessed from the holes and tools: " + decimalText(fitting) +
                              " plausible readings, the declared and customary one taken");
    return reading;
}

}  // namespace tornel::core

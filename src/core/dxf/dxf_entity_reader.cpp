#include "dxf/dxf_entity_reader.h"

#include <cstdint>
#include <string_view>
#include <utility>

#include "base/line_loop.h"
#include "base/numbers.h"
#include "dxf/dxf_record_reader.h"

namespace tornel::core {
namespace {

// A group code is a whole number of at most four digits. Writers differ in the blanks around it
// (AutoCAD right-aligns it in three places, others write none), and a text editor may have put
// a byte order mark before the first.
bool readGroupCode(std::string_view line, bool firstLine, int& code) {
    if (firstLine && line.substr(0, 3) == "\xEF\xBB\xBF") line.remove_prefix(3);
    while (!line.empty() && line.front() == ' ') line.remove_prefix(1);
    while (!line.empty() && line.back() == ' ') line.remove_suffix(1);
    if (line.empty() || line.size() > 4) return false;
    code = 0;
    for (char c : line) {
        if (c < '0' || c > '9') return false;
        code = code * 10 + (c - '0');
    }
    return true;
}

bool inRange(int code, int low, int high) { return code >= low && code <= high; }

bool holdsName(std::string_view text) {
    if (text.empty() || !((text.front() >= 'A' && text.front() <= 'Z') || text.front() == '$' || text.front() == '_'))
        return false;
    for (char c : text) {
        const bool letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
        if (!letter && !(c >= '0' && c <= '9') && c != '_' && c != '$' && c != '*' && c != '-') return false;
    }
    return true;
}

bool holdsWholeNumber(std::string_view text) {
    std::uint64_t magnitude = 0;
    bool negative = false;
    return readWholeNumber(text, magnitude, negative);
}

// Whether value can be the value of group code: an entity or section name after group 0, a whole
// number after the groups of whole numbers, and after the other groups no line that looks like a
// group code as AutoCAD writes one, with blanks before it ("  0", " 10"); a number after the groups
// of real numbers. Only a reading that has lost its step asks, so the test may be strict: a value
// of another writer's habits that fails it costs one more line passed over.
bool valueFitsCode(int code, std::string_view value) {
    if (code == 0) return holdsName(value);
    if (inRange(code, 60, 99) || inRange(code, 160, 179) || inRange(code, 270, 299) || inRange(code, 370, 389) ||
        inRange(code, 400, 409) || inRange(code, 420, 429) || inRange(code, 440, 459) || inRange(code, 1060, 1071))
        return holdsWholeNumber(value);
    int looksLikeCode = 0;
    if (!value.empty() && value.front() == ' ' && readGroupCode(value, false, looksLikeCode)) return false;
    if (inRange(code, 10, 59) || inRange(code, 110, 149) || inRange(code, 210, 239) || inRange(code, 460, 469) ||
        inRange(code, 1010, 1059)) {
        long double number = 0;
        return tryTextToNumber(value, number);
    }
    return true;
}

// Whether line k is a group code followed by a value of its kind (or by the end of the file).
bool holdsPair(const SourceList& source, std::size_t k) {
    int code = 0;
    return readGroupCode(source.at(k), k == 0, code) &&
           (k + 1 >= source.size() || valueFitsCode(code, source.at(k + 1)));
}

// Where the reading has lost its step, whether it finds it again at line k: a pair there and
// another after it, since one value may well fit a group code that is no group code at all.
bool stepFoundAt(const SourceList& source, std::size_t k) {
    return holdsPair(source, k) && (k + 2 >= source.size() || holdsPair(source, k + 2));
}

}  // namespace

DxfReadingReport readDxfEntities(const SourceList& source, DxfEntitySink& sink, Job& job,
                                 const std::vector<std::string>& onlyLayers) {
    using dxf_reading::EntityReader;
    dxf_reading::Reading reading{sink, onlyLayers, {}, {}, {}, 0};
    EntityReader reader(reading);
    bool atEof = false;
    std::size_t strayRun = 0;  // lines holding no group code since the last pair
    LineLoop lines(job, source.size(), LineLoop::Messages::held);
    lines.run([&](std::size_t k) {
        int code = 0;
        const bool isCode = readGroupCode(source.at(k), k == 0, code);
        // Lost its pair: the step is found again at the next line that is a group code followed
        // by a value of its kind, and another such pair, so that after a line too many or too few,
        // or a damaged group code, a value that looks like a group code ("0", "10") does not shift
        // every pair after it and swallow the next entity's "  0".
        if (!isCode || (strayRun > 0 && !stepFoundAt(source, k))) {
            reader.strayLine(k);
            ++strayRun;
            return true;
        }
        // One line too many costs nothing; a pair of them is a group code and its value lost.
        if (strayRun > 0 && strayRun % 2 == 0) reader.pairLost();
        strayRun = 0;
        // A code without its value ends a file cut short: there is no value to read.
        std::size_t valueLine = 0;
        if (!lines.takeNextLine(valueLine)) return false;
        atEof = !reader.readPair(code, DxfValue{source.at(valueLine), valueLine});
        return !atEof;
    });
    lines.finishAtTheLastLine([&] { reader.finish(atEof); });
    return std::move(reading.report);
}

}  // namespace tornel::core

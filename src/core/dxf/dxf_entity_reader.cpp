#include "dxf/dxf_entity_reader.h"

#include <string_view>
#include <utility>

#include "base/line_loop.h"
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

}  // namespace

DxfReadingReport readDxfEntities(const SourceList& source, DxfEntitySink& sink, Job& job,
                                 const std::vector<std::string>& onlyLayers) {
    using dxf_reading::EntityReader;
    dxf_reading::Reading reading{sink, onlyLayers, {}, {}, {}, 0};
    EntityReader reader(reading);
    bool atEof = false;
    LineLoop lines(job, source.size(), LineLoop::Messages::held);
    lines.run([&](std::size_t k) {
        int code = 0;
        if (!readGroupCode(source.at(k), k == 0, code)) {
            // Lost its pair: the next line is tried as a group code, so the reading finds its
            // step again after a line too many or too few.
            reader.strayLine(k);
            return true;
        }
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

#include "plot/hpgl_plot_reading.h"

#include "base/line_loop.h"
#include "plot/hpgl_interpreter.h"
#include "plot/hpgl_tokenizer.h"

namespace tornel::core {

HpglReading readHpglPlot(const SourceList& plot, double unitsPerMm, HpglSink& sink, Job& job) {
    HpglInterpreter interpreter(unitsPerMm, sink);
    HpglTokenizer tokenizer(interpreter);
    LineLoop loop(job, plot.size());
    loop.run([&](std::size_t k) { tokenizer.readLine(plot.at(k)); });
    // The last instruction ends with the plot; its fault belongs to the last line.
    loop.finishAtTheLastLine([&] { tokenizer.finish(); });
    HpglReading reading{interpreter.census(), interpreter.strokeCount()};
    reading.census.strayBytes(tokenizer.strayBytes());
    return reading;
}

}  // namespace tornel::core

// The windows made and closed with a prog.ini of ten megabytes (a file grown by hand or by
// another program): the store reads it once as the windows are made and writes it once as the
// main window closes.
#include <benchmark/benchmark.h>
#include <QTemporaryDir>
#include <fstream>
#include <string>

#include "bench_dialogs.h"
#include "platform/message_pump.h"
#include "program_windows.h"

namespace {

using namespace tornel;

// The program's keys first, then a section of its own of 10 MB in lines of 100 bytes.
std::string largeProgIni() {
    std::string text = "[MainForm]\r\nFeed=1234\r\n[Mine]\r\n";
    const std::string line = "k=" + std::string(96, 'x') + "\r\n";
    while (text.size() < 10'000'000) text += line;
    return text;
}

void BM_WindowsStartAndClose10MbProgIni(benchmark::State& state) {
    QTemporaryDir folder;
    const std::string path = folder.filePath(QStringLiteral("prog.ini")).toStdString();
    const std::string text = largeProgIni();
    bench::OpenOnlyDialogs dialogs;
    platform::MessagePump pump;
    for (auto _ : state) {
        state.PauseTiming();
        std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
        state.ResumeTiming();
        ui::ProgramWindows windows(path, dialogs, pump);
        windows.form1.endProgram = [] {};
        windows.form1.show();
        benchmark::DoNotOptimize(windows.form1.close());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(text.size()));
}
BENCHMARK(BM_WindowsStartAndClose10MbProgIni)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

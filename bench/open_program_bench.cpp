// Opening a program file of a million lines into the main window's program text, as a file given
// on the command line or dropped on the window is opened: from the file's name until the program
// text is painted with it.
#include <benchmark/benchmark.h>
#include <QCoreApplication>
#include <QTemporaryDir>
#include <fstream>

#include "bench_dialogs.h"
#include "bench_inputs.h"
#include "main_window.h"
#include "platform/message_pump.h"
#include "program_editor.h"
#include "settings/settings_store.h"

namespace {

using namespace tornel;

void BM_WindowOpenProgram1MLines(benchmark::State& state) {
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("job.tap"));
    std::ofstream(path.toStdString(), std::ios::binary) << bench::millingProgramOfLines(1000000);
    bench::OpenOnlyDialogs dialogs;
    platform::MessagePump pump;
    core::SettingsStore settings(folder.filePath(QStringLiteral("prog.ini")).toStdString());
    ui::TForm1 window(settings, dialogs, pump);
    window.show();
    for (auto _ : state) {
        window.openFiles({path});
        QCoreApplication::processEvents();
        benchmark::DoNotOptimize(window.mmo_gcode->grab());
    }
    state.counters["lines"] = window.mmo_gcode->lines();
}
BENCHMARK(BM_WindowOpenProgram1MLines)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

// The bitmap window's commands from the click until the text is in the main window's editor and
// painted: a 300 x 300 Lines program and a 200 x 200 STL, with the depth field read at every pixel;
// and a 1000 x 1000 closed solid saved straight into a binary STL file, with the longest time the
// window went without answering its messages.
#include <benchmark/benchmark.h>
#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>

#include "bench_dialogs.h"
#include "bmp_window.h"
#include "main_window.h"
#include "platform/message_pump.h"
#include "program_editor.h"
#include "program_windows.h"

namespace {

using namespace tornel;

QImage ringsPicture(int side) {
    QImage image(side, side, QImage::Format_RGB32);
    for (int r = 0; r < side; ++r)
        for (int c = 0; c < side; ++c) {
            const int grey = ((c - side / 2) * (c - side / 2) + (r - side / 2) * (r - side / 2)) / 37 % 256;
            image.setPixel(c, r, qRgb(grey, grey, grey));
        }
    return image;
}

void clickPictureCommand(benchmark::State& state, int side, QPushButton* ui::TForm3::*button) {
    QTemporaryDir folder;
    bench::OpenOnlyDialogs dialogs;
    dialogs.fileToOpen = folder.filePath(QStringLiteral("relief.bmp"));
    ringsPicture(side).save(dialogs.fileToOpen, "BMP");
    platform::MessagePump pump;
    const std::string ini = folder.filePath(QStringLiteral("prog.ini")).toStdString();
    ui::ProgramWindows windows(ini, dialogs, pump);
    ui::TForm1& main = windows.form1;
    ui::TForm3& bitmap = windows.form3;
    main.show();
    bitmap.btn1->click();
    bitmap.rb1->click();
    bitmap.rb2->click();  // the 3D depth, -3.5
    for (auto _ : state) {
        (bitmap.*button)->click();
        QCoreApplication::processEvents();
        benchmark::DoNotOptimize(main.mmo_gcode->grab());
    }
    state.counters["lines"] = main.mmo_gcode->lines();
}

void BM_WindowPictureLines300(benchmark::State& state) { clickPictureCommand(state, 300, &ui::TForm3::btn2); }
BENCHMARK(BM_WindowPictureLines300)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_WindowPictureStl200(benchmark::State& state) { clickPictureCommand(state, 200, &ui::TForm3::btn3); }
BENCHMARK(BM_WindowPictureStl200)->Unit(benchmark::kMillisecond)->Iterations(3);

// From the click on Make .stl (closed solid, binary as the save dialog offers it) until the
// summary stands in the program text. A timer asks to tick every 5 ms meanwhile; the longest gap
// between two of its ticks is how long the window went without answering input.
void BM_WindowSolidStl1000ToFile(benchmark::State& state) {
    QTemporaryDir folder;
    bench::OpenOnlyDialogs dialogs;
    dialogs.fileToOpen = folder.filePath(QStringLiteral("relief.bmp"));
    dialogs.fileToSave = folder.filePath(QStringLiteral("relief.stl"));
    ringsPicture(1000).save(dialogs.fileToOpen, "BMP");
    platform::MessagePump pump;
    ui::ProgramWindows windows(folder.filePath(QStringLiteral("prog.ini")).toStdString(), dialogs, pump);
    ui::TForm1& main = windows.form1;
    ui::TForm3& bitmap = windows.form3;
    main.show();
    bitmap.show();
    bitmap.btn1->click();
    bitmap.chk_solid->setChecked(true);
    qint64 longestGap = 0;
    QElapsedTimer sinceTick;
    QTimer ticks;
    ticks.setInterval(5);
    QObject::connect(&ticks, &QTimer::timeout, [&] { longestGap = std::max(longestGap, sinceTick.restart()); });
    for (auto _ : state) {
        state.PauseTiming();
        QFile::remove(dialogs.fileToSave);  // no question about replacing it
        state.ResumeTiming();
        sinceTick.start();
        ticks.start();
        bitmap.btn3->click();
        ticks.stop();
        longestGap = std::max(longestGap, sinceTick.elapsed());
        QCoreApplication::processEvents();
        benchmark::DoNotOptimize(main.mmo_gcode->grab());
    }
    state.counters["longest_gap_ms"] = static_cast<double>(longestGap);
    state.counters["file_MB"] = static_cast<double>(QFileInfo(dialogs.fileToSave).size()) / (1 << 20);
    if (main.programText().rfind("STL of ", 0) != 0) state.SkipWithError("no summary in the program text");
}
BENCHMARK(BM_WindowSolidStl1000ToFile)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

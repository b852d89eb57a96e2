// The bitmap window's commands from the click until the text is in the main window's editor and
// painted: a 300 x 300 Lines program and a 200 x 200 STL, with the depth field read at every pixel.
#include <benchmark/benchmark.h>
#include <QApplication>
#include <QImage>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>

#include "bench_dialogs.h"
#include "platform/message_pump.h"
#include "program_editor.h"
#include "program_windows.h"

namespace {

using namespace tornel;

void clickPictureCommand(benchmark::State& state, int side, QPushButton* ui::TForm3::*button) {
    QTemporaryDir folder;
    QImage image(side, side, QImage::Format_RGB32);
    for (int r = 0; r < side; ++r)
        for (int c = 0; c < side; ++c) {
            const int grey = ((c - side / 2) * (c - side / 2) + (r - side / 2) * (r - side / 2)) / 37 % 256;
            image.setPixel(c, r, qRgb(grey, grey, grey));
        }
    bench::OpenOnlyDialogs dialogs;
    dialogs.fileToOpen = folder.filePath(QStringLiteral("relief.bmp"));
    image.save(dialogs.fileToOpen, "BMP");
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

}  // namespace

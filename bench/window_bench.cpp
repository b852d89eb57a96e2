// The window side of a large command: from the click on Make G-code until the program is in
// the editor and painted, with the main window drawn off screen.
#include <benchmark/benchmark.h>
#include <QApplication>
#include <QImage>
#include <QPixmap>
#include <QPushButton>
#include <QTemporaryDir>
#include <fstream>

#include <QLabel>
#include <QMouseEvent>
#include <QWheelEvent>

#include "base/numbers.h"
#include "bench_dialogs.h"
#include "bench_inputs.h"
#include "main_window.h"
#include "platform/message_pump.h"
#include "platform/opengl_path_view.h"
#include "program_editor.h"
#include "program_text_owner.h"
#include "settings/settings_store.h"
#include "view_window.h"

namespace {

using namespace tornel;

template <typename Open>
void clickMakeGcode(benchmark::State& state, const std::string& fileBytes, const char* name, Open open) {
    QTemporaryDir folder;
    const QString path = folder.filePath(QString::fromLatin1(name));
    std::ofstream(path.toStdString(), std::ios::binary) << fileBytes;
    bench::OpenOnlyDialogs dialogs;
    dialogs.fileToOpen = path;
    platform::MessagePump pump;
    core::SettingsStore settings(folder.filePath(QStringLiteral("prog.ini")).toStdString());
    ui::TForm1 window(settings, dialogs, pump);
    window.show();
    open(window);
    for (auto _ : state) {
        window.btn_convert->click();
        QCoreApplication::processEvents();
        benchmark::DoNotOptimize(window.mmo_gcode->grab());  // the editor painted with the program
    }
    state.counters["lines"] = window.mmo_gcode->lines();
}

void BM_WindowDrill100kHoles(benchmark::State& state) {
    clickMakeGcode(state, bench::drillFileWithHoles(100000), "board.drl",
                   [](ui::TForm1& window) { window.Excellondrl1Click(); });
}
BENCHMARK(BM_WindowDrill100kHoles)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_WindowSprintPlot1MLines(benchmark::State& state) {
    clickMakeGcode(state, bench::sprintPlot(1000000), "board.plt", [](ui::TForm1& window) { window.HPGL1Click(); });
}
BENCHMARK(BM_WindowSprintPlot1MLines)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_WindowDxf200kEntities(benchmark::State& state) {
    clickMakeGcode(state, bench::drawing(200000), "board.dxf", [](ui::TForm1& window) { window.AutoCad20001Click(); });
}
BENCHMARK(BM_WindowDxf200kEntities)->Unit(benchmark::kMillisecond)->Iterations(3);

// A board drawn from a plot of a million lines and a drill file of 100 000 holes: both files are
// read after their dialogs, converted, and the drawing painted in the editor; the save dialog is
// cancelled.
void BM_WindowPlotAndDrillDrawing(benchmark::State& state) {
    QTemporaryDir folder;
    const QString plot = folder.filePath(QStringLiteral("board.plt"));
    const QString drill = folder.filePath(QStringLiteral("board.drl"));
    std::ofstream(plot.toStdString(), std::ios::binary) << bench::sprintPlot(1000000);
    std::ofstream(drill.toStdString(), std::ios::binary) << bench::drillFileWithHoles(100000);
    bench::OpenOnlyDialogs dialogs;
    dialogs.filesInTurn = {plot, drill};
    platform::MessagePump pump;
    core::SettingsStore settings(folder.filePath(QStringLiteral("prog.ini")).toStdString());
    ui::TForm1 window(settings, dialogs, pump);
    window.show();
    for (auto _ : state) {
        window.OpenHPGLOpendrlconverttodxf1Click();
        QCoreApplication::processEvents();
        benchmark::DoNotOptimize(window.mmo_gcode->grab());
    }
    state.counters["lines"] = window.mmo_gcode->lines();
}
BENCHMARK(BM_WindowPlotAndDrillDrawing)->Unit(benchmark::kMillisecond)->Iterations(3);

// A program as the main window hands it to the viewer.
class ProgramOfText : public ui::ProgramTextOwner {
public:
    explicit ProgramOfText(const std::string& text) : text_(text) {}
    std::string programText() const override { return text_; }
    bool mayReplaceProgram() override { return false; }
    void replaceProgram(std::string_view) override {}

private:
    const std::string& text_;
};

// Each made once, with the first viewer that asks for it and before its timing starts.
const std::string& millionLineProgram() {
    static const std::string program = bench::millingProgramOfLines(1000000);
    return program;
}
const std::string& fiveMillionLineProgram() {
    static const std::string program = bench::millingProgramOfLines(5000000);
    return program;
}
// A relief-style raster of a million short cuts over a board of 200 x 150 mm: a thousand rows of
// a thousand 0.2 mm steps, each row back the other way, as the picture programs cut.
const std::string& millionSegmentProgram() {
    static const std::string program = [] {
        std::string text = "%\r\nG0 Z2\r\nG0 X0 Y0\r\nG1 Z-1 F600\r\n";
        for (int row = 0; row < 1000; ++row) {
            const std::string y = " Y" + core::numberText(row * 0.15);
            for (int step = 1; step <= 1000; ++step) {
                const int column = row % 2 == 0 ? step : 1000 - step;
                text += "G1 X" + core::numberText(column * 0.2) + y + "\r\n";
            }
        }
        return text + "G0 Z2\r\nM30\r\n";
    }();
    return program;
}

// The viewer window on a program, drawn off screen (or on the display named).
class ViewerOnMillionLines {
public:
    explicit ViewerOnMillionLines(const std::string& text = millionLineProgram())
        : program_(text), window_(settings_, dialogs_, program_) {
        window_.show();
    }
    void mouse(QEvent::Type type, QPoint at) {
        const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
        const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent event(type, QPointF(at), window_.img1->mapToGlobal(QPointF(at)), button, held, Qt::NoModifier);
        QCoreApplication::sendEvent(window_.img1, &event);
    }
    void pressDraw() { window_.btn1->click(); }
    QImage openGlFrame() { return window_.findChild<platform::OpenGlPathView*>()->grabFramebuffer(); }
    // Until the picture is painted on the window's surface.
    void paint() {
        window_.img1->repaint();
        QCoreApplication::processEvents();
    }

private:
    QTemporaryDir folder_;
    core::SettingsStore settings_{folder_.filePath(QStringLiteral("prog.ini")).toStdString()};
    bench::OpenOnlyDialogs dialogs_;
    ProgramOfText program_;
    ui::TForm5 window_;

public:
    platform::OpenGlPathView* drawView() { return window_.drawView(); }
};

// Each mouse move of a drag: the path shifted and redrawn, and the picture painted.
void BM_WindowViewerDragEvent1M(benchmark::State& state) {
    ViewerOnMillionLines viewer;
    viewer.mouse(QEvent::MouseButtonPress, {300, 300});
    int step = 0;
    for (auto _ : state) {
        step = (step + 3) % 120;
        viewer.mouse(QEvent::MouseMove, {300 + step, 300 + step / 2});
        viewer.paint();
    }
    viewer.mouse(QEvent::MouseButtonRelease, {300, 300});
}
BENCHMARK(BM_WindowViewerDragEvent1M)->Unit(benchmark::kMillisecond);

// A click: the program read into the path, drawn and painted.
void BM_WindowViewerClick1M(benchmark::State& state) {
    ViewerOnMillionLines viewer;
    for (auto _ : state) {
        viewer.mouse(QEvent::MouseButtonPress, {300, 300});
        viewer.mouse(QEvent::MouseButtonRelease, {300, 300});
        viewer.paint();
    }
}
BENCHMARK(BM_WindowViewerClick1M)->Unit(benchmark::kMillisecond)->Iterations(5);

// Draw: the program read and drawn with OpenGL, until the frame is in the surface's buffer.
// Needs a display with OpenGL: run under Xvfb with QT_QPA_PLATFORM=xcb.
void drawWithOpenGl(benchmark::State& state, const std::string& program) {
    if (!platform::openGlAvailable()) {
        state.SkipWithError("no OpenGL on this display");
        return;
    }
    ViewerOnMillionLines viewer(program);
    for (auto _ : state) {
        viewer.pressDraw();
        benchmark::DoNotOptimize(viewer.openGlFrame());
    }
}

void BM_WindowViewerOpenGlDraw1M(benchmark::State& state) { drawWithOpenGl(state, millionLineProgram()); }
BENCHMARK(BM_WindowViewerOpenGlDraw1M)->Unit(benchmark::kMillisecond)->Iterations(5);

// From the click until the first frame of a program of five million lines is drawn.
void BM_WindowViewerOpenGlDraw5M(benchmark::State& state) { drawWithOpenGl(state, fiveMillionLineProgram()); }
BENCHMARK(BM_WindowViewerOpenGlDraw5M)->Unit(benchmark::kMillisecond)->Iterations(3);

// One frame of the Draw view over a million segments after a wheel notch or a drag step, the
// path drawn once before: what a user sees while zooming and panning. The first notch that needs
// a level of detail makes it, within the timing. frames/s is the rate the view keeps up, in real
// time: the software renderer draws on threads of its own. Each frame is read back from the
// surface; the reading back is a small part of a frame (the drawing is finished before it).
void zoomAndPanFrames(benchmark::State& state, const std::string& program) {
    if (!platform::openGlAvailable()) {
        state.SkipWithError("no OpenGL on this display");
        return;
    }
    ViewerOnMillionLines viewer(program);
    viewer.pressDraw();
    platform::OpenGlPathView* view = viewer.drawView();
    benchmark::DoNotOptimize(view->grabFramebuffer());
    const QPointF at(view->width() * 0.4, view->height() * 0.6);
    auto mouse = [view](QEvent::Type type, QPointF where) {
        const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
        const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent event(type, where, view->mapToGlobal(where), button, held, Qt::NoModifier);
        QCoreApplication::sendEvent(view, &event);
    };
    // Even frames follow a wheel notch (in, in, out, out), odd ones a step of a held drag.
    mouse(QEvent::MouseButtonPress, at);
    int step = 0;
    for (auto _ : state) {
        if (step % 2 == 0) {
            QWheelEvent wheel(at, view->mapToGlobal(at), QPoint(), QPoint(0, step % 8 < 4 ? 120 : -120), Qt::LeftButton,
                              Qt::NoModifier, Qt::NoScrollPhase, false);
            QCoreApplication::sendEvent(view, &wheel);
        } else {
            mouse(QEvent::MouseMove, at + QPointF(step % 40, step % 40 / 2));
        }
        ++step;
        benchmark::DoNotOptimize(view->grabFramebuffer());
    }
    mouse(QEvent::MouseButtonRelease, at);
    state.counters["frames/s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
void BM_WindowViewerZoomAndPanFrame1M(benchmark::State& state) { zoomAndPanFrames(state, millionSegmentProgram()); }
BENCHMARK(BM_WindowViewerZoomAndPanFrame1M)->Unit(benchmark::kMillisecond)->Iterations(30)->UseRealTime();

// The same over the DXF milling program of a million lines: small circles and arcs by the
// hundred thousand, travel between each, more segments than the view has pixels, so its frames
// are drawn in memory.
void BM_WindowViewerZoomAndPanFrameDense1M(benchmark::State& state) { zoomAndPanFrames(state, millionLineProgram()); }
BENCHMARK(BM_WindowViewerZoomAndPanFrameDense1M)->Unit(benchmark::kMillisecond)->Iterations(30)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    // Off screen unless told otherwise: the OpenGL drawing needs a display (xcb under Xvfb).
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

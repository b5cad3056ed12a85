// Canvas timings: a 400x400 canvas cleared and drawn with 100 lines, 10 pies
// and 20 text outputs; a 200x200 bitmap copied with CopyRect; a meter-sized
// step of a few dozen primitives.
#include <benchmark/benchmark.h>

#include <QGuiApplication>

#include "Graphics.h"

namespace {
// The function-local static creates the application on the first call and returns the same one
// afterwards, so each benchmark can call this first, whichever benchmarks are selected to run.
QGuiApplication* App() {
    // QGuiApplication keeps a reference to argc and uses argv for its whole life, so both must be
    // static rather than locals of the first call.
    static int argc = 1;
    static char name[] = "bench_graphics";
    static char* argv[] = {name, nullptr};
    // This must come before the constructor, which picks the platform plugin; a value already set
    // in either variable leaves the choice to the environment.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication* app = new QGuiApplication(argc, argv);
    return app;
}

void BM_CanvasScene(benchmark::State& State) {
    App();
    TBitmap b;
    b.SetSize(400, 400);
    TCanvas* c = b.Canvas();
    c->Font()->SetName("Arial");
    c->Font()->SetHeight(-13);
    for (auto _ : State) {
        c->Brush()->SetColor(clWhite);
        c->FillRect(Rect(0, 0, 400, 400));
        c->Pen()->SetColor(clNavy);
        for (int i = 0; i < 100; ++i) {
            c->MoveTo(i * 4, 0);
            c->LineTo(399 - i * 3, 399);
        }
        c->Brush()->SetColor(clRed);
        // Boxes are 60 wide at a step of 35, so neighbours overlap by 25 pixels; the last spans x
        // 315 to 375. The radial points are right-middle and top-centre.
        for (int i = 0; i < 10; ++i) c->Pie(i * 35, 20, i * 35 + 60, 80, i * 35 + 60, 50, i * 35 + 30, 20);
        c->Brush()->SetStyle(bsClear);
        for (int i = 0; i < 20; ++i) c->TextOut(10, 100 + i * 14, "Value 123.45 V");
        c->Release();
        // constBits reads the pixels without detaching the image, so no deep copy enters the
        // timing.
        benchmark::DoNotOptimize(b.Image().constBits());
    }
}
BENCHMARK(BM_CanvasScene)->Unit(benchmark::kMicrosecond);

void BM_CopyRect200(benchmark::State& State) {
    App();
    TBitmap src, dst;
    src.SetSize(200, 200);
    dst.SetSize(400, 400);
    src.Canvas()->Brush()->SetColor(clTeal);
    src.Canvas()->Ellipse(0, 0, 200, 200);
    for (auto _ : State) {
        // Both rectangles are 200x200, so nothing is scaled, unlike in BM_CopyRect200Stretched,
        // which doubles each side.
        dst.Canvas()->CopyRect(Rect(100, 100, 300, 300), src.Canvas(), Rect(0, 0, 200, 200));
        benchmark::DoNotOptimize(dst.Image().constBits());
    }
}
BENCHMARK(BM_CopyRect200)->Unit(benchmark::kMicrosecond);

void BM_CopyRect200Stretched(benchmark::State& State) {
    App();
    TBitmap src, dst;
    src.SetSize(200, 200);
    dst.SetSize(400, 400);
    for (auto _ : State) {
        dst.Canvas()->CopyRect(Rect(0, 0, 400, 400), src.Canvas(), Rect(0, 0, 200, 200));
        benchmark::DoNotOptimize(dst.Image().constBits());
    }
}
BENCHMARK(BM_CopyRect200Stretched)->Unit(benchmark::kMicrosecond);

// A pointer step of a round meter: erase and draw a pointer polygon, the hub,
// a few scale lines and a read-out.
void BM_MeterStep(benchmark::State& State) {
    App();
    TBitmap b;
    b.SetSize(200, 150);
    TCanvas* c = b.Canvas();
    c->Font()->SetName("Arial");
    c->Font()->SetHeight(-11);
    int t = 0;
    for (auto _ : State) {
        ++t;
        c->Pen()->SetStyle(psClear);
        c->Brush()->SetColor(clWhite);
        // The tip is where the previous step drew it: t = 1 draws at x = 22, and t = 2 erases at
        // 20 + 2 = 22. The modulo keeps this x within 20 to 179.
        TPoint old[] = {{100, 140}, {20 + t % 160, 30}, {104, 140}};
        c->Polygon(old, 3);
        c->Brush()->SetColor(clRed);
        TPoint p[] = {{100, 140}, {21 + t % 160, 30}, {104, 140}};
        c->Polygon(p, 3);
        // The scale lines below need a visible pen, which the polygons went without.
        c->Pen()->SetStyle(psSolid);
        c->Brush()->SetColor(clBlack);
        c->Ellipse(94, 134, 108, 148);
        for (int i = 0; i < 10; ++i) {
            c->MoveTo(20 + i * 16, 20);
            c->LineTo(20 + i * 16, 28);
        }
        c->Brush()->SetColor(clSilver);
        c->TextRect(Rect(70, 100, 130, 115), 72, 101, "12.34");
        c->Release();
        benchmark::DoNotOptimize(b.Image().constBits());
    }
}
BENCHMARK(BM_MeterStep)->Unit(benchmark::kMicrosecond);
}  // namespace

BENCHMARK_MAIN();

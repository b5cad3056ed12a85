// Timings of the rotary potentiometer: one pointer move of a 200x200 TPoti270
// (mouse move, new value, the pointer erased and drawn again in XOR mode;
// goal under 0.2 ms) and a full paint of its face (goal under 3 ms). The slide
// potentiometer's knob move and paint are timed alongside for comparison.
#include <benchmark/benchmark.h>

#include <QApplication>

#include <cmath>

#include "Potis.h"

namespace {

template <class Base> class TBenchProbe : public Base {
public:
    TBenchProbe() : Base(nullptr) {}
    void FullPaint() {
        this->Invalidate();
        this->PaintSurface();
    }
};

// The point at a mouse angle about the dial centre (0 below, clockwise).
TPoint AtAngle(const TPoti270& P, double Deg) {
    TPoint c = P.DialCentre();
    double a = Deg * 3.14159265358979 / 180.0;
    return TPoint(c.X - int(60 * std::sin(a)), c.Y + int(60 * std::cos(a)));
}

void BM_Poti270PointerMove(benchmark::State& State) {
    TBenchProbe<TPoti270> p;
    p.FullPaint();
    int changes = 0;
    p.onChanging = [&](TObject*) { ++changes; };
    TPoint a = AtAngle(p, 150), b = AtAngle(p, 190);
    p.Perform(WM_LBUTTONDOWN, MK_LBUTTON, PointToLParam(a.X, a.Y));
    bool flip = false;
    for (auto _ : State) {
        TPoint m = flip ? a : b;
        flip = !flip;
        p.Perform(WM_MOUSEMOVE, MK_LBUTTON, PointToLParam(m.X, m.Y));
    }
    p.Perform(WM_LBUTTONUP, 0, PointToLParam(a.X, a.Y));
    if (changes < int(State.iterations())) State.SkipWithError("a move did not change the value");
}
BENCHMARK(BM_Poti270PointerMove)->Unit(benchmark::kMicrosecond);

void BM_Poti270FullPaint(benchmark::State& State) {
    TBenchProbe<TPoti270> p;
    p.SetCaptEnable(true);
    p.SetPresEnable(true);
    p.SetValue(4.2);
    for (auto _ : State) p.FullPaint();
}
BENCHMARK(BM_Poti270FullPaint)->Unit(benchmark::kMicrosecond);

void BM_Selector270FullPaint(benchmark::State& State) {
    TBenchProbe<TSelector270> s;
    s.SetScalaPart(10);
    for (auto _ : State) s.FullPaint();
}
BENCHMARK(BM_Selector270FullPaint)->Unit(benchmark::kMicrosecond);

void BM_PotiSlideKnobMove(benchmark::State& State) {
    TBenchProbe<TPotiSlide> p;
    p.FullPaint();
    bool flip = false;
    for (auto _ : State) {
        p.SetValue(flip ? 3.0 : 7.0);
        flip = !flip;
    }
}
BENCHMARK(BM_PotiSlideKnobMove)->Unit(benchmark::kMicrosecond);

void BM_PotiSlideFullPaint(benchmark::State& State) {
    TBenchProbe<TPotiSlide> p;
    p.SetNonLinear(true);
    p.SetScalaPart(10);
    for (auto _ : State) p.FullPaint();
}
BENCHMARK(BM_PotiSlideFullPaint)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

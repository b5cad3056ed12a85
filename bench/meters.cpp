// Timings of the round meters: one damping step of a 250x144 TMeter120 (the
// timer handler's WM_USER to the meter's window: filter step, read-out, DrawBmp
// copied into BackBmp, pointer, peak pointer and LEDs drawn, BackBmp copied to
// the surface; goal under 60 microseconds) and a full dial paint at 400x400
// (goal under 2 ms), with the other members alongside for comparison.
#include <benchmark/benchmark.h>

#include <QApplication>

#include <cmath>

#include "Instrund.h"
#include "Windows.h"

namespace {

template <class Base> class TBenchProbe : public Base {
public:
    TBenchProbe() : Base(nullptr) {}
    void FullPaint() {
        this->Invalidate();
        this->PaintSurface();
    }
    void Step() { this->DampExpired(nullptr); }
};

// The meter swings between 20 and 80 with damping 1: each iteration is one
// filter step with its drawing (the timer handler's, or the setter's when the
// target turns round), and every step moves the pointer; with the read-out on,
// its text changes on every step too.
template <class M> void DampingStep(benchmark::State& State, int W, int H, bool Readout) {
    TBenchProbe<M> m;
    m.SetBounds(0, 0, W, H);
    m.SetDispEnable(Readout);
    m.SetPeakMode(ppDrag);
    m.SetDampPeak(3);
    m.SetLedOn1(true);
    m.FullPaint();
    m.SetDamping(1);
    m.SetValue(80);
    long moves = 0;
    TPoint last = m.PointerTip();
    for (auto _ : State) {
        if (std::fabs(m.ShownValue() - m.Value()) < 3)
            m.SetValue(m.Value() > 50 ? 20.0 : 80.0);
        else
            m.Step();
        if (!(m.PointerTip() == last)) ++moves;
        last = m.PointerTip();
    }
    if (moves < long(State.iterations()) * 9 / 10) State.SkipWithError("the steps did not move the pointer");
}

// The step itself: DrawBmp copied, pointer, peak pointer and LEDs drawn, the
// surface updated (read-out off, so that its text does not change).
void BM_Meter120DampingStep(benchmark::State& State) { DampingStep<TMeter120>(State, 250, 144, false); }
BENCHMARK(BM_Meter120DampingStep)->Unit(benchmark::kMicrosecond);

// The same with the read-out on, repainted with a new text on every step.
void BM_Meter120DampingStepNewReadout(benchmark::State& State) { DampingStep<TMeter120>(State, 250, 144, true); }
BENCHMARK(BM_Meter120DampingStepNewReadout)->Unit(benchmark::kMicrosecond);

void BM_Meter180DampingStepNewReadout(benchmark::State& State) { DampingStep<TMeter180>(State, 250, 144, true); }
BENCHMARK(BM_Meter180DampingStepNewReadout)->Unit(benchmark::kMicrosecond);

// The same step on a 400x400 meter.
void BM_Meter120DampingStep400(benchmark::State& State) { DampingStep<TMeter120>(State, 400, 400, false); }
BENCHMARK(BM_Meter120DampingStep400)->Unit(benchmark::kMicrosecond);

// A new pointer without damping: each iteration sets a new value and the
// meter draws the frame of the moved pointer.
template <class M> void NewPointer(benchmark::State& State, int W, int H) {
    TBenchProbe<M> m;
    m.SetBounds(0, 0, W, H);
    m.SetDispEnable(false);
    m.SetDamping(0);
    m.FullPaint();
    int i = 0;
    for (auto _ : State) {
        m.SetValue(20 + (i++ % 60));
        benchmark::DoNotOptimize(m.PointerTip());
    }
}
void BM_Meter120NewPointer(benchmark::State& State) { NewPointer<TMeter120>(State, 250, 144); }
BENCHMARK(BM_Meter120NewPointer)->Unit(benchmark::kMicrosecond);
void BM_Meter120NewPointer400(benchmark::State& State) { NewPointer<TMeter120>(State, 400, 400); }
BENCHMARK(BM_Meter120NewPointer400)->Unit(benchmark::kMicrosecond);
void BM_Meter360NewPointer400(benchmark::State& State) {
    TBenchProbe<TMeter360> m;
    m.SetBounds(0, 0, 400, 400);
    m.FullPaint();
    int i = 0;
    for (auto _ : State) m.SetValue1(20 + (i++ % 60));
}
BENCHMARK(BM_Meter360NewPointer400)->Unit(benchmark::kMicrosecond);

template <class M> void FullPaint(benchmark::State& State) {
    TBenchProbe<M> m;
    m.SetBounds(0, 0, 400, 400);
    m.SetValue(42);
    for (auto _ : State) m.FullPaint();
}

void BM_Meter120FullPaint400(benchmark::State& State) { FullPaint<TMeter120>(State); }
BENCHMARK(BM_Meter120FullPaint400)->Unit(benchmark::kMicrosecond);
void BM_Meter180FullPaint400(benchmark::State& State) { FullPaint<TMeter180>(State); }
BENCHMARK(BM_Meter180FullPaint400)->Unit(benchmark::kMicrosecond);
void BM_Meter270FullPaint400(benchmark::State& State) { FullPaint<TMeter270>(State); }
BENCHMARK(BM_Meter270FullPaint400)->Unit(benchmark::kMicrosecond);

void BM_Meter360FullPaint400(benchmark::State& State) {
    TBenchProbe<TMeter360> m;
    m.SetBounds(0, 0, 400, 400);
    m.SetValue1(42);
    m.SetValue2(4200);
    for (auto _ : State) m.FullPaint();
}
BENCHMARK(BM_Meter360FullPaint400)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    VandorInitialization();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

// Timings of the panel meters: one damping step (the timer handler's WM_USER
// to the meter's window: filter step, DrawBmp copied into BackBmp, the moving
// parts and LEDs drawn, BackBmp copied to the surface) of the horizontal meter
// and of the upright one in each style, with the read-out changing on every
// step; and a full face paint of each at its default size.
#include <benchmark/benchmark.h>

#include <QApplication>

#include <cmath>

#include "Instrect.h"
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

// The meter swings between 10 and 40 with damping 1, so every step moves the
// pointer (and changes the read-out's text).
template <class M> void Swing(benchmark::State& State, TBenchProbe<M>& m) {
    m.SetPeakMode(ppDrag);
    m.SetDampPeak(3);
    m.SetLedOn1(true);
    m.FullPaint();
    m.SetDamping(1);
    m.SetValue(40);
    long moves = 0;
    TPoint last = m.PointerTip();
    for (auto _ : State) {
        if (std::fabs(m.ShownValue() - m.Value()) < 2)
            m.SetValue(m.Value() > 25 ? 10.0 : 40.0);
        else
            m.Step();
        if (!(m.PointerTip() == last)) ++moves;
        last = m.PointerTip();
    }
    if (moves < long(State.iterations()) * 9 / 10) State.SkipWithError("the steps did not move the pointer");
}

void BM_PanelHDampingStep(benchmark::State& State) {
    TBenchProbe<TMeterPanelH> m;
    Swing(State, m);
}
BENCHMARK(BM_PanelHDampingStep)->Unit(benchmark::kMicrosecond);

void PanelVStep(benchmark::State& State, TMeterStyle Style) {
    TBenchProbe<TMeterPanelV> m;
    m.SetMeterStyle(Style);
    Swing(State, m);
}
void BM_PanelVDampingStepLedBar(benchmark::State& State) { PanelVStep(State, LedBar); }
BENCHMARK(BM_PanelVDampingStepLedBar)->Unit(benchmark::kMicrosecond);
void BM_PanelVDampingStepBarGraph(benchmark::State& State) { PanelVStep(State, BarGraph); }
BENCHMARK(BM_PanelVDampingStepBarGraph)->Unit(benchmark::kMicrosecond);
void BM_PanelVDampingStepSimple(benchmark::State& State) { PanelVStep(State, simpleMeter); }
BENCHMARK(BM_PanelVDampingStepSimple)->Unit(benchmark::kMicrosecond);

void BM_PanelHFullPaint(benchmark::State& State) {
    TBenchProbe<TMeterPanelH> m;
    m.SetValue(32);
    for (auto _ : State) m.FullPaint();
}
BENCHMARK(BM_PanelHFullPaint)->Unit(benchmark::kMicrosecond);

void BM_PanelVFullPaint(benchmark::State& State) {
    TBenchProbe<TMeterPanelV> m;
    m.SetValue(32);
    for (auto _ : State) m.FullPaint();
}
BENCHMARK(BM_PanelVFullPaint)->Unit(benchmark::kMicrosecond);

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

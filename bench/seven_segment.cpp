// Times the seven-segment renderer: one cell drawn at its native 80 x 100, a
// cell stretched to a read-out size, and a full eight-cell text.
#include <benchmark/benchmark.h>

#include <QGuiApplication>

#include "Vandor.h"

namespace {

// Each benchmark builds its bitmap and its display object before the timing loop, so the numbers
// cover the repeated paint calls alone. main settles the Qt platform, creates the application
// object and only then lets the library run the benchmarks.
void BM_DigitCell80x100(benchmark::State& State) {
    TBitmap target;
    target.SetSize(80, 100);
    TDigit cell;
    cell.Init(TRect(0, 0, 80, 100), clBlack);
    const bool italic = State.range(0) != 0;
    for (auto _ : State) {
        cell.Paint('8', '.', target.Canvas(), italic, clLime);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_DigitCell80x100)->Arg(0)->Arg(1)->ArgName("italic");

void BM_DigitCellStretched(benchmark::State& State) {
    TBitmap target;
    target.SetSize(200, 200);
    TDigit cell;
    // Multiplying before dividing keeps the 4:5 shape of the native cell in whole numbers: width
    // 24 gives 24 * 5 / 4 = 30 rows.
    cell.Init(TRect(10, 10, 10 + int(State.range(0)), 10 + int(State.range(0)) * 5 / 4), clBlack);
    for (auto _ : State) {
        cell.Paint('8', ':', target.Canvas(), false, clLime);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_DigitCellStretched)->Arg(24)->Arg(160)->ArgName("width");

void BM_DisplayText8Cells(benchmark::State& State) {
    TBitmap target;
    target.SetSize(320, 60);
    TDigDisplay display;
    display.Init(TRect(0, 0, 320, 60), 8, clBlack);
    for (auto _ : State) {
        // Eight characters besides the point, for eight cells.
        display.PaintStr("-1234.567", target.Canvas(), clYellow);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_DisplayText8Cells);

}  // namespace

int main(int argc, char** argv) {
    // Must come before the QGuiApplication, which picks its platform when constructed; a value
    // already set is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

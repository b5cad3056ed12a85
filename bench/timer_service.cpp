// One tick of the timer and blink service with 1,000 registered entries.
// Goal: well under 20 microseconds for idle entries.
#include <benchmark/benchmark.h>

#include <QApplication>

#include <vector>

#include "Vandor.h"

namespace {

// 1,000 stopped timers: the walk only checks them.
void BM_TickDisabled1000(benchmark::State& State) {
    VandorEnsureInitialized();
    std::vector<int> ids;
    for (int i = 0; i < 1000; ++i) ids.push_back(AddTimer([](TObject*) {}));
    for (auto _ : State) VandorTick();
    for (int id : ids) RemoveTimer(id);
}
BENCHMARK(BM_TickDisabled1000);

// 1,000 running timers with a long period: each is counted down.
void BM_TickCounting1000(benchmark::State& State) {
    VandorEnsureInitialized();
    std::vector<int> ids;
    int calls = 0;
    for (int i = 0; i < 1000; ++i) {
        ids.push_back(AddTimer([&calls](TObject*) { ++calls; }));
        EnableTimer(ids.back(), 60000);  // 1081 ticks
    }
    for (auto _ : State) VandorTick();
    benchmark::DoNotOptimize(calls);
    for (int id : ids) RemoveTimer(id);
}
BENCHMARK(BM_TickCounting1000);

// 1,000 blinkers with an empty handler: about a seventh of them run per tick.
void BM_TickBlinkers1000(benchmark::State& State) {
    VandorEnsureInitialized();
    std::vector<int> ids;
    int calls = 0;
    for (int i = 0; i < 1000; ++i) ids.push_back(AddBlinker([&calls](TObject*) { ++calls; }));
    for (auto _ : State) VandorTick();
    benchmark::DoNotOptimize(calls);
    for (int id : ids) RemoveTimer(id);
}
BENCHMARK(BM_TickBlinkers1000);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    VandorFinalization();
    return 0;
}

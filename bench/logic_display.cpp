// TLogic drawing times: a full refresh of the largest recording zoomed out into
// the default display, and one scroll step.
#include <benchmark/benchmark.h>

#include <QApplication>

#include "Dispdig.h"
#include "Forms.h"
#include "TestSeams.h"

namespace {

struct Setup {
    TForm Form{nullptr};
    TLogic* L;
    explicit Setup(TLogSize Width) {
        Form.SetBounds(0, 0, 600, 400);
        L = new TLogic(&Form);
        L->SetParent(&Form);
        L->SetBufferSize(64000);
        L->SetLogSize(Width);
        uint32_t x = 12345;
        for (int i = 0; i < L->BufferCount(); ++i) {
            x = x * 1103515245u + 12345u;
            L->SetBuffer(i, int(x));
        }
        TestSeams::FlushPaints();
        L->SetChanFirst(0);
        L->SetChanLast(L->LogSize() == Size8 ? 7 : 31);
        L->SetDispStartPos(0);
        L->SetDispEndPos(L->BufferCount() - 1);
    }
};

// 64,000 bytes as 16,000 samples x 32 channels, and as 64,000 samples x 8 channels.
void FullRefresh(benchmark::State& State) {
    Setup s(State.range(0) == 32 ? Size32 : Size8);
    for (auto _ : State) s.L->DispRefresh();
    State.SetLabel(std::to_string(s.L->BufferCount()) + " samples x " +
                   std::to_string(s.L->ChanLast() - s.L->ChanFirst() + 1) + " channels");
}
BENCHMARK(FullRefresh)->Arg(32)->Arg(8)->Unit(benchmark::kMillisecond);

// One step right (and back, to stay inside the buffer) with the default span
// of 50 samples over 32 channels.
void ScrollStep(benchmark::State& State) {
    Setup s(Size32);
    s.L->SetDispStartPos(1000);
    s.L->SetDispEndPos(1050);
    bool right = true;
    for (auto _ : State) {
        if (right) s.L->DoStepRight(); else s.L->DoStepLeft();
        right = !right;
    }
}
BENCHMARK(ScrollStep)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    TestSeams::Install();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

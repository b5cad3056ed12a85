// libFuzzer target: arbitrary bytes as an "xyGraph" or "xyGraphN" file (the
// first byte chooses), read by the tagged-file reader and, when it takes
// them, loaded into a shown recorder, which then draws, zooms, measures and
// saves the points again.
#include <QApplication>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unistd.h>

#include "Forms.h"
#include "SysUtils.h"
#include "TestSeams.h"
#include "Xygraph.h"
#include "FuzzFiles.h"

namespace {
TForm* Form = nullptr;
TxyGraph* Graph = nullptr;
TxyGraphN* GraphN = nullptr;
std::string InPath, OutPath;
constexpr Integer BufLen = 300;

// The points a channel holds, x and y in turn.
std::vector<Single> Held(Integer Chans) {
    std::vector<Single> v;
    for (Integer c = 1; c <= Chans; ++c) {
        const Integer Fill = Chans == 4 ? Graph->ChanFill(c) : GraphN->Channel(c)->ChanFill();
        Single x = 0, y = 0;
        for (Integer i = 0; i < Fill; ++i) {
            if (!(Chans == 4 ? Graph->GetChBuff(c, i, x, y) : GraphN->GetChanBuff(c, i, x, y))) std::abort();
            v.push_back(x);
            v.push_back(y);
        }
    }
    return v;
}
}  // namespace

// The system's font library keeps pattern caches that the leak checker counts
// as leaks whenever Qt asks it about a font it has not seen yet.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    Form = StartFuzzForm(argc, argv, 900, 400);
    Graph = new TxyGraph(Form);
    Graph->SetParent(Form);
    Graph->SetBounds(0, 0, 440, 400);
    Graph->SetBufferLen(BufLen);
    Graph->SetJoined(true);
    GraphN = new TxyGraphN(Form);
    GraphN->SetParent(Form);
    GraphN->SetBounds(450, 0, 440, 400);
    GraphN->SetBufferLen(BufLen);
    GraphN->SetChanCount(5);
    GraphN->SetJoined(true);
    TestSeams::FlushPaints();
    InPath = "/tmp/fuzz_xygraph_" + std::to_string(getpid()) + ".xyg";
    OutPath = "/tmp/fuzz_xygraph_" + std::to_string(getpid()) + "_out.xyg";
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
    if (Size < 1) return 0;
    const Byte Mode = Data[0];
    const Integer Chans = Mode & 1 ? TxyGraphN::ChannelCount : 4;
    ++Data;
    --Size;
    TxyFileData d;
    if (LoadXyFileBytes(Data, Size, "fuzz.xyg", Chans, BufLen, d)) {
        PutScratchFile(InPath, std::string(reinterpret_cast<const char*>(Data), Size));
        TxyFrame* G = Chans == 4 ? static_cast<TxyFrame*>(Graph) : static_cast<TxyFrame*>(GraphN);
        // The axes vary with the mode byte: linear, logarithmic, or both.
        if (Chans == 4) {
            Graph->SetNonLinearX(Mode & 2);
            Graph->SetNonLinearY(Mode & 4);
        } else {
            for (Integer c = 1; c <= 5; ++c) {
                GraphN->Channel(c)->SetNonLinearX((Mode & 2) && c != 2);
                GraphN->Channel(c)->SetNonLinearY((Mode & 4) && c != 3);
            }
            GraphN->SetCommonGrid(Mode & 64);
        }
        if (Chans == 4 ? !Graph->LoadFromFile(InPath) : !GraphN->LoadFromFile(InPath)) std::abort();
        for (Integer c = 0; c < Chans; ++c) {
            const Integer Fill = Chans == 4 ? Graph->ChanFill(c + 1) : GraphN->Channel(c + 1)->ChanFill();
            if (d.Counts[size_t(c)] > 0 && Fill != Integer(d.Points[size_t(c)].size())) std::abort();
        }
        if (Chans == 16) GraphN->SetChanShow(1 + (Mode >> 4) % 5);
        G->SetMeasEna(Mode & 8);
        TestSeams::FlushPaints();
        G->SetZoomFull(false);
        G->SetZoomFull(true);
        G->DispRefresh();
        // What was loaded saves and reads back point for point.
        const std::vector<Single> Before = Held(Chans);
        if (Chans == 4 ? !Graph->SaveToFile(OutPath) : !GraphN->SaveToFile(OutPath)) std::abort();
        const std::string Saved = ReadFileBytes(OutPath);
        TxyFileData e;
        if (!LoadXyFileBytes(reinterpret_cast<const Byte*>(Saved.data()), Saved.size(), "out.xyg", Chans, BufLen, e))
            std::abort();
        std::vector<Single> Again;
        for (const auto& P : e.Points)
            for (const xyCoo& Q : P) {
                Again.push_back(Q.x);
                Again.push_back(Q.y);
            }
        if (Again.size() != Before.size() || std::memcmp(Again.data(), Before.data(), Before.size() * sizeof(Single)) != 0)
            std::abort();
    }
    TestSeams::ClearBeeps();
    TestSeams::ClearDialogs();
    return 0;
}

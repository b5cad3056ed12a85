// libFuzzer target: arbitrary bytes as a "ytGraph" recording, read by the
// tagged-file reader and, when it takes them, loaded into a shown TytGraph,
// which then pages, zooms, replays both ways and saves the recording again.
#include <QApplication>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unistd.h>

#include "Forms.h"
#include "SysUtils.h"
#include "TestSeams.h"
#include "Ytgraph.h"
#include "FuzzFiles.h"

namespace {
TForm* Form = nullptr;
TytGraph* Graph = nullptr;
std::string InPath, OutPath;
constexpr Integer RingLen = 300;
}  // namespace

// The system's font library keeps pattern caches that the leak checker counts
// as leaks whenever Qt asks it about a font it has not seen yet.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    Form = StartFuzzForm(argc, argv, 600, 400);
    Graph = new TytGraph(Form);
    Graph->SetParent(Form);
    Graph->SetDispSamples(100);
    Graph->SetBufferLen(RingLen);
    Graph->SetJoined(true);
    TestSeams::FlushPaints();
    InPath = "/tmp/fuzz_ytgraph_" + std::to_string(getpid()) + ".ytg";
    OutPath = "/tmp/fuzz_ytgraph_" + std::to_string(getpid()) + "_out.ytg";
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
    TYtGraphData d;
    if (LoadYtGraphBytes(Data, Size, "fuzz.ytg", RingLen - 1, d)) {
        PutScratchFile(InPath, std::string(reinterpret_cast<const char*>(Data), Size));
        if (!Graph->LoadFromFile(InPath)) std::abort();
        if (Graph->BufferFill() != Integer(d.Samples.size())) std::abort();
        const Byte Mode = Data[Size - 1];
        Graph->SetDisplayTyp(Ytgraph::ytDispType(Mode & 3));
        Graph->SetGraphMode(ytGraphMode((Mode >> 2) % 3));
        TestSeams::FlushPaints();
        Graph->PageBack();
        Graph->PageForw();
        Graph->SetDispStart(Graph->RecStart() + Double(Size % 97) * Graph->TimeBase());
        Graph->SetZoomMode(zmFull);
        Graph->SetZoomMode(Mode & 16 ? zmZoomed : zmNormal);
        Graph->SetMeasEna(Mode & 32);
        // A bounded replay each way: a step must end or move.
        Graph->SetStartPlay(true);
        for (int i = 0; i < 40 && Graph->StepForw(); ++i) {
        }
        Graph->SetStartPlay(false);
        Graph->StartBack(true);
        for (int i = 0; i < 40 && Graph->StepBack(); ++i) {
        }
        Graph->StartBack(false);
        Graph->StartForw(true);
        for (int i = 0; i < 40 && Graph->StepForw(); ++i) {
        }
        Graph->StartForw(false);
        TestSeams::FlushPaints();
        // What was loaded saves and reads back sample for sample.
        if (!Graph->SaveToFile(OutPath)) std::abort();
        const std::string Saved = ReadFileBytes(OutPath);
        TYtGraphData e;
        if (!LoadYtGraphBytes(reinterpret_cast<const Byte*>(Saved.data()), Saved.size(), "out.ytg", RingLen - 1, e))
            std::abort();
        if (e.Samples.size() != d.Samples.size() ||
            std::memcmp(e.Samples.data(), d.Samples.data(), d.Samples.size() * sizeof(d.Samples[0])) != 0)
            std::abort();
    }
    TestSeams::ClearBeeps();
    TestSeams::ClearDialogs();
    return 0;
}

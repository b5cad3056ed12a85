// libFuzzer target: arbitrary bytes as an "Oscillo" measurement file, read by
// the tagged-file reader and, when it takes them, loaded into a shown
// oscilloscope, which then scrolls, zooms, measures and saves the buffer
// again.
#include <QApplication>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unistd.h>

#include "Forms.h"
#include "Oscillo.h"
#include "SysUtils.h"
#include "TestSeams.h"
#include "FuzzFiles.h"

namespace {
TForm* Form = nullptr;
TOscillo* Scope = nullptr;
std::string InPath, OutPath;
}  // namespace

// The system's font library keeps pattern caches that the leak checker counts
// as leaks whenever Qt asks it about a font it has not seen yet.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    Form = StartFuzzForm(argc, argv, 600, 400);
    Scope = new TOscillo(Form);
    Scope->SetParent(Form);
    Scope->SetBounds(0, 0, 500, 360);
    Scope->SetSamplesXdiv(20);  // buffers from 200 samples
    Scope->SetJoined(true);
    Scope->SetMeasChan(1);
    TestSeams::FlushPaints();
    InPath = "/tmp/fuzz_oscillo_" + std::to_string(getpid()) + ".osc";
    OutPath = "/tmp/fuzz_oscillo_" + std::to_string(getpid()) + "_out.osc";
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
    TOscilloData d;
    const Integer MinLen = Scope->SamplesXdiv() * Scope->ScalaPartX();
    if (LoadOscilloBytes(Data, Size, "fuzz.osc", MinLen, d)) {
        PutScratchFile(InPath, std::string(reinterpret_cast<const char*>(Data), Size));
        const Byte Mode = Data[Size - 1];
        Scope->SetGraphMode(Mode & 1 ? Oscillo::gmNone : gmDraw);
        Scope->SetChan2Lock(Mode & 2);
        Scope->SetChan3Mode(Mode & 4 ? GND : DC);
        if (!Scope->LoadFromFile(InPath)) std::abort();
        if (Scope->BufferLen() != d.Len || Scope->BufferFill() != d.Len) std::abort();
        if (Scope->BufTimeBase() != d.TimeBase) std::abort();
        Single a, b, c, e;
        for (Integer i = 0; i < d.Len; i += 37) {
            if (!Scope->GetBuffer(i, a, b, c, e)) std::abort();
            if (std::memcmp(&a, &d.Samples[size_t(i)][0], 4) != 0) std::abort();
        }
        Scope->SetMeasEna(Mode & 8);
        Scope->ChanAdd(Mode & 16 ? 1 : 0, 2);
        TestSeams::FlushPaints();
        Scope->SetTimeStart(Scope->TimeSpan() * Double(Size % 13));
        Scope->SetZoomFull(false);
        Scope->SetTimeEnd(Scope->TimeSpan() * 3.5);
        Scope->SetZoomFull(true);
        Scope->SetPointerPosX(Scope->TimeStart() + Scope->TimeSpan() / 3);
        Scope->DispRefresh();
        TestSeams::FlushPaints();
        // What was loaded saves and reads back sample for sample.
        if (!Scope->SaveToFile(OutPath)) std::abort();
        const std::string Saved = ReadFileBytes(OutPath);
        TOscilloData f;
        if (!LoadOscilloBytes(reinterpret_cast<const Byte*>(Saved.data()), Saved.size(), "out.osc", MinLen, f))
            std::abort();
        if (f.Len != d.Len) std::abort();
        for (Integer i = 0; i < d.Len; ++i) {
            if (!Scope->GetBuffer(i, a, b, c, e)) std::abort();
            const Single v[4] = {a, b, c, e};
            if (std::memcmp(v, f.Samples[size_t(i)].data(), 16) != 0) std::abort();
        }
        Scope->ChanAdd(0, 0);
    }
    TestSeams::ClearBeeps();
    TestSeams::ClearDialogs();
    return 0;
}

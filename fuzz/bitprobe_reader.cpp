// libFuzzer target: arbitrary bytes as a "BitProbe" sample file, read by the
// tagged-file reader and, when it takes them, loaded into a painted TLogic.
#include <QApplication>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <unistd.h>

#include "Dispdig.h"
#include "Forms.h"
#include "SysUtils.h"
#include "TestSeams.h"
#include "FuzzFiles.h"

namespace {
TForm* Form = nullptr;
TLogic* Logic = nullptr;
std::string FilePath;
}  // namespace

// The system's font library keeps pattern caches that the leak checker counts
// as leaks whenever Qt asks it about a font it has not seen yet.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    Form = StartFuzzForm(argc, argv, 600, 400);
    Logic = new TLogic(Form);
    Logic->SetParent(Form);
    // Both modes once, so that the fonts are loaded (and cached by the
    // system's font library) before the first input.
    TestSeams::FlushPaints();
    Logic->SetModus(TextDisp);
    TestSeams::FlushPaints();
    Logic->SetModus(Diagram);
    TestSeams::FlushPaints();
    FilePath = "/tmp/fuzz_bitprobe_" + std::to_string(getpid()) + ".bpf";
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
    TBitProbeData d;
    bool ok = LoadBitProbeBytes(Data, Size, "fuzz.bpf", d);
    if (ok) {
        // The component's own reader on the same bytes, then a full refresh in
        // both modes with the recording it took.
        PutScratchFile(FilePath, std::string(reinterpret_cast<const char*>(Data), Size));
        if (!Logic->LoadFromFile(FilePath)) std::abort();
        Logic->SetModus(Data[Size - 1] & 1 ? TextDisp : Diagram);
        TestSeams::FlushPaints();
        Logic->SetPointerPos(int(Size & 0xFFFF));
        Logic->SetMatchValue("1x0");
        Logic->NextMatch();
    }
    TestSeams::ClearBeeps();
    TestSeams::ClearDialogs();
    return 0;
}

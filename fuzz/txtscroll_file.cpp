// libFuzzer target: arbitrary bytes as a file opened by the text scroller, in
// text or hex mode (the first byte's low bit), then saved and opened again.
#include <QApplication>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <unistd.h>

#include "Forms.h"
#include "SysUtils.h"
#include "TestSeams.h"
#include "FuzzFiles.h"
#include "Txtscroll.h"

namespace {
TForm* Form = nullptr;
TTextScroller* Text = nullptr;
std::string InPath, OutPath;
}  // namespace

extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    Form = StartFuzzForm(argc, argv, 400, 300);
    Text = new TTextScroller(Form);
    Text->SetParent(Form);
    Text->SetBounds(0, 0, 380, 280);
    TestSeams::FlushPaints();
    InPath = "/tmp/fuzz_txtscroll_in_" + std::to_string(getpid()) + ".txt";
    OutPath = "/tmp/fuzz_txtscroll_out_" + std::to_string(getpid()) + ".txt";
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
    if (Size < 1) return 0;
    WriteFileBytes(InPath, std::string(reinterpret_cast<const char*>(Data + 1), Size - 1));
    Text->SetIsOpen(false);
    Text->SetHexMode(Data[0] & 1);
    Text->SetFileName(InPath);
    try {
        Text->SetIsOpen(true);
    } catch (const Exception&) {
    }
    const int lines = Text->LineCount();
    Text->Invalidate();
    TestSeams::FlushPaints();
    try {
        Text->SaveToFile(OutPath, true);
        // what was saved opens again with its lines and one empty line more:
        // the trailing empty line of the store is saved as a line of its own
        Text->SetFileName(OutPath);
        Text->SetIsOpen(true);
        if (!(Data[0] & 1) && Size > 1 && Text->LineCount() != lines + 1) std::abort();
    } catch (const Exception&) {
    }
    TestSeams::ClearBeeps();
    TestSeams::ClearDialogs();
    return 0;
}

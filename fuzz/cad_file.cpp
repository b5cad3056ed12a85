// libFuzzer target: arbitrary bytes as a CAD drawing file, read by the CAD
// window's reader and, when it takes them, replayed by a painted TDrawWin; the
// same bytes as a stroke-font file.
#include <QApplication>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <unistd.h>

#include "Forms.h"
#include "Strokes.h"
#include "SysUtils.h"
#include "TestSeams.h"
#include "Vandcad.h"
#include "FuzzFiles.h"

namespace {
TForm* Form = nullptr;
TDrawWin* Win = nullptr;
std::string FontPath;
int Errors = 0;
}  // namespace

extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    Form = StartFuzzForm(argc, argv, 320, 240);
    Win = new TDrawWin(Form);
    Win->SetParent(Form);
    Win->SetBounds(0, 0, 300, 220);
    Win->OnCmdErr = [](TObject*, PDrawRec R) {
        if (!R) std::abort();
        ++Errors;
    };
    Form->Show();
    TestSeams::FlushPaints();
    FontPath = "/tmp/fuzz_cadfont_" + std::to_string(getpid()) + ".abc";
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
    const std::string bytes(reinterpret_cast<const char*>(Data), Size);
    const int before = Win->CmdCount();
    if (Win->LoadFromBytes(bytes)) {
        if (Win->CmdCount() != int(Size / DrawRecSize) - 1) std::abort();
        Win->SetStoreAll(Size & 1);
        Win->Invalidate();
        TestSeams::FlushPaints();
        if (Win->CmdCount() != int(Size / DrawRecSize) - 1) std::abort();  // replay stores nothing
        Win->DeleteLastElement();
    } else if (Win->CmdCount() != before) {
        std::abort();  // a refused file leaves the drawing as it was
    }
    // the same bytes as a font file: loaded whole or refused, never in part
    PutScratchFile(FontPath, bytes);
    const TStrokeFont keep = StrokeSetVar();
    if (!LoadStrokeSet(FontPath) && !(StrokeSetVar() == keep)) std::abort();
    TStrokeSet set(nullptr);
    set.SetAbc(true);
    set.GetStrokeStr(bytes.substr(0, 80), Size % 360, 10, 14, int(Size % 3), int(Size % 4), Size & 2, Size & 4);
    TestSeams::ClearBeeps();
    TestSeams::ClearDialogs();
    return 0;
}

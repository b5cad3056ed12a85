// libFuzzer target: arbitrary bytes as a picture file (.bmp or .ico by the
// first byte) read by TPicture.LoadFromFile; a picture it takes is drawn,
// saved and read again.
#include <QApplication>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <unistd.h>

#include "Graphics.h"
#include "SysUtils.h"
#include "FuzzFiles.h"

namespace {
QApplication* App = nullptr;
std::string Base;
}  // namespace

// The system's font library keeps pattern caches that the leak checker counts
// as leaks whenever Qt asks it about a font it has not seen yet.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    App = new QApplication(*argc, *argv);
    Base = "/tmp/fuzz_picture_" + std::to_string(getpid());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
    if (Size < 1) return 0;
    const std::string ext = Data[0] & 1 ? ".ico" : ".bmp";
    const std::string in = Base + "_in" + ext, out = Base + "_out" + ext;
    PutScratchFile(in, std::string(reinterpret_cast<const char*>(Data + 1), Size - 1));
    TPicture P;
    try {
        P.LoadFromFile(in);
    } catch (const Exception&) {
        return 0;
    }
    TBitmap B;
    B.SetWidth(40);
    B.SetHeight(30);
    if (P.Graphic()) B.Canvas()->StretchDraw(TRect(0, 0, 40, 30), P.Graphic());
    try {
        P.SaveToFile(out);
        TPicture Q;
        Q.LoadFromFile(out);
        // a bitmap keeps its size; an icon file holds at most 256 x 256, so a
        // larger icon is written in another format and need not come back the same
        if (!(Data[0] & 1) && (Q.Width() != P.Width() || Q.Height() != P.Height())) std::abort();
    } catch (const Exception&) {
    }
    return 0;
}

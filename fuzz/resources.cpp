// libFuzzer target: arbitrary bytes as a bitmap, icon or cursor resource
// (the first byte picks), made into a handle the way the loaders do and
// handed to a bitmap, an icon or the screen's cursor table.
#include <QApplication>

#include <cstdint>
#include <cstdlib>
#include <vector>

#include "Forms.h"
#include "Graphics.h"
#include "Resources.h"
#include "TestSeams.h"

namespace {
QApplication* App = nullptr;
}  // namespace

extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    App = new QApplication(*argc, *argv);
    TestSeams::Install();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
    if (Size < 1) return 0;
    const std::vector<uint8_t> bytes(Data + 1, Data + Size);
    switch (Data[0] % 3) {
        case 0:
            if (HBITMAP H = BitmapFromData(bytes)) {
                if (BitmapHandleImage(H).isNull()) std::abort();
                TBitmap B;
                SetBitmapHandle(&B, H);
                if (B.Empty()) std::abort();
            }
            break;
        case 1:
            if (HICON H = IconFromData(bytes)) {
                TIcon I;
                SetIconHandle(&I, H);
            }
            break;
        default:
            if (HCURSOR H = CursorFromData(bytes)) {
                if (Data[0] & 4) SetScreenCursor(1, H);
                else if (!DestroyCursor(H)) std::abort();
            }
            break;
    }
    return 0;
}

// libFuzzer target: arbitrary bytes as a file read whole (ReadFileBytes) and
// as a string list (TStrings.LoadFromFile), which is saved and loaded again.
#include <QApplication>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <unistd.h>

#include "Classes.h"
#include "SysUtils.h"

namespace {
QApplication* App = nullptr;
std::string InPath, OutPath;
}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    App = new QApplication(*argc, *argv);
    InPath = "/tmp/fuzz_strings_in_" + std::to_string(getpid()) + ".txt";
    OutPath = "/tmp/fuzz_strings_out_" + std::to_string(getpid()) + ".txt";
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
    const std::string bytes(reinterpret_cast<const char*>(Data), Size);
    WriteFileBytes(InPath, bytes);
    if (ReadFileBytes(InPath) != bytes) std::abort();
    TStringList L;
    L.LoadFromFile(InPath);
    L.SaveToFile(OutPath);
    TStringList M;
    M.LoadFromFile(OutPath);
    if (M.Count() != L.Count()) std::abort();
    (void)M.CommaText();
    return 0;
}

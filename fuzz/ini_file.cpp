// libFuzzer target: arbitrary bytes as an ini file, read by the profile
// functions; a key written and read back gives what was written.
#include <QApplication>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <unistd.h>

#include "SysUtils.h"
#include "Vandmisc.h"
#include "FuzzFiles.h"

namespace {
QApplication* App = nullptr;
std::string Path;
}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    App = new QApplication(*argc, *argv);
    Path = "/tmp/fuzz_ini_" + std::to_string(getpid()) + ".ini";
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
    const std::string bytes(reinterpret_cast<const char*>(Data), Size);
    PutScratchFile(Path, bytes);
    // names taken from the input itself: the first line's text split at '='
    const size_t nl = bytes.find('\n');
    const std::string first = bytes.substr(0, std::min<size_t>(nl, 40));
    const size_t eq = first.find('=');
    const std::string section = eq == std::string::npos ? first : first.substr(0, eq);
    const std::string key = eq == std::string::npos ? "Key" : first.substr(eq + 1);
    (void)IniReadString(section, key, "<none>", Path);
    (void)IniReadString("Section", "Key", "<none>", Path);
    const std::string value = "value " + std::to_string(Size);
    if (IniWriteString("Fuzz", &key, &value, Path)) {
        if (IniReadString("Fuzz", key, "<none>", Path) != value) std::abort();
        if (IniWriteString("Fuzz", &key, nullptr, Path) && IniReadString("Fuzz", key, "<none>", Path) != "<none>")
            std::abort();
    }
    if (IniWriteString(section, nullptr, nullptr, Path)) (void)IniReadString(section, key, "<none>", Path);
    return 0;
}

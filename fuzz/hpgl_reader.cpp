// libFuzzer target: arbitrary bytes as an HPGL plot, parsed from memory and
// read from a file by the plot reader. Both must agree, take only pens 0..6,
// and fail only with the reader's own errors.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <unistd.h>

#include "Plotter.h"
#include "SysUtils.h"
#include "FuzzFiles.h"

namespace {
std::string FilePath;
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    FilePath = "/tmp/fuzz_hpgl_" + std::to_string(getpid()) + ".plt";
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
    std::string_view text(reinterpret_cast<const char*>(Data), Size);
    TPlotList parsed;
    bool ok = true;
    try {
        // Bytes without one plot command are no plot file: the reader refuses them.
        if (HpglToPlotList(text, parsed) == 0) ok = false;
    } catch (const EConvertError&) {
        ok = false;
    }
    for (const RPlotCommand& r : parsed)
        if (r.Pen > 6) std::abort();

    // The file reader on the same bytes: the same moves, or the same refusal
    // with the list it was given left alone.
    PutScratchFile(FilePath, text);
    const TPlotList old{RPlotCommand{true, 3, 7, 7}};
    TPlotList list = old;
    try {
        if (!ReadHpglFile(FilePath, list)) std::abort();
        if (!ok || list != parsed) std::abort();
    } catch (const EConvertError&) {
        if (ok || list.size() != 1 || list[0].Pen != 3) std::abort();
    }
    return 0;
}

// libFuzzer target: arbitrary bytes as a wave file, checked by the wave
// reader; a file it refuses is refused by sndPlaySoundA too, a short one it
// takes is played on the silent device.
#include <QApplication>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <unistd.h>

#include "MMSystem.h"
#include "SysUtils.h"
#include "FuzzFiles.h"

namespace {
std::string Path;
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    SoundSeams::SetDevice("null");
    Path = "/tmp/fuzz_wave_" + std::to_string(getpid()) + ".wav";
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
    TWaveFormat F;
    std::string Error;
    const bool ok = ParseWave(Data, Size, F, Error);
    if (ok) {
        if (F.DataOffset > Size || F.DataBytes > Size - F.DataOffset) std::abort();
        if (F.BlockAlign == 0 || F.DataBytes % F.BlockAlign != 0) std::abort();
    } else if (Error.empty()) {
        std::abort();
    }
    PutScratchFile(Path, std::string(reinterpret_cast<const char*>(Data), Size));
    if (!ok) {
        if (sndPlaySoundA(Path.c_str(), SND_SYNC)) std::abort();
    } else if (F.DurationMs() < 20) {
        sndPlaySoundA(Path.c_str(), SND_ASYNC);
        sndPlaySoundA(nullptr, SND_ASYNC);
    }
    SoundSeams::ClearPlays();
    return 0;
}

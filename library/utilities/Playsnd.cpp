// Playsnd: TPlaySound on sndPlaySoundA and the shared timer service.
#include "Playsnd.h"

#include <cmath>

#include "MMSystem.h"

namespace {
constexpr long MaxTimerMs = 60000;  // one timer period stays below 65535 ms
}

TPlaySound::TPlaySound(TComponent* AOwner) : TComponent(AOwner) {
    FTimerId = AddTimer([this](TObject* Sender) { RepeatSound(Sender); });
}

TPlaySound::~TPlaySound() {
    RemoveTimer(FTimerId);
    // A sound this component started in a loop or in repetition must not go on.
    if (FPlayState == psContinous) sndPlaySoundA(nullptr, SND_ASYNC);
}

// The name the sound calls get: empty (nothing to play) when the path does
// not fit the name buffer; a cut path could name another file.
static std::string NameFor(const std::string& WaveFile) {
    return WaveFile.size() > TPlaySound::MaxNameLength ? std::string() : WaveFile;
}

static void PlayFile(const std::string& Name, UINT Flags) {
    if (!Name.empty()) sndPlaySoundA(Name.c_str(), Flags);
}

void TPlaySound::SetPlayState(tPlayState Value) {
    if (Value == FPlayState) return;
    FPlayState = Value;
    FFileName = NameFor(FWaveFile);
    switch (Value) {
        case psStartWait:
            DisableTimer(FTimerId);
            PlayFile(FFileName, SND_SYNC);
            FPlayState = psStopped;
            break;
        case psStartExit:
            DisableTimer(FTimerId);
            PlayFile(FFileName, SND_ASYNC);
            FPlayState = psStopped;
            break;
        case psContinous:
            if (FRepDelay != 0) {
                PlayFile(FFileName, SND_ASYNC);
                StartRepeatTimer();
            } else {
                DisableTimer(FTimerId);
                PlayFile(FFileName, SND_ASYNC | SND_LOOP);
            }
            break;
        case psStopped:
            DisableTimer(FTimerId);
            sndPlaySoundA(nullptr, SND_ASYNC);
            break;
    }
}

void TPlaySound::SetRepDel(Double Value) {
    if (std::isnan(Value)) return;
    if (Value != 0) {
        if (Value < 0.3) Value = 0.3;
        if (Value > 120) Value = 120;
    } else {
        DisableTimer(FTimerId);
    }
    FRepDelay = Value;
}

void TPlaySound::StartRepeatTimer() {
    long Ms = long(std::nearbyint(FRepDelay * 1000));
    FParts = int((Ms + MaxTimerMs - 1) / MaxTimerMs);
    if (FParts < 1) FParts = 1;
    FPartsLeft = FParts;
    EnableTimer(FTimerId, Word(std::lround(double(Ms) / FParts)));
}

void TPlaySound::RepeatSound(TObject*) {
    if (--FPartsLeft > 0) return;  // a long delay: wait for its remaining parts
    PlayFile(FFileName, SND_ASYNC);
    if (FPlayState == psContinous && FRepDelay != 0) StartRepeatTimer();
    else DisableTimer(FTimerId);
}

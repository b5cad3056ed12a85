// Playsnd: TPlaySound, a non-visual component that plays a wave file once
// (waiting or in the background), in a loop, or again and again with a pause
// between the starts.
#pragma once

#include <string>

#include "Classes.h"
#include "Vandor.h"

enum tPlayState { psStopped, psStartWait, psStartExit, psContinous };

class TPlaySound : public TComponent {
public:
    explicit TPlaySound(TComponent* AOwner);
    ~TPlaySound() override;

    // Setting plays or stops (see the states above). psStartWait and
    // psStartExit are actions: the state falls back to psStopped at once.
    tPlayState PlayState() const { return FPlayState; }
    void SetPlayState(tPlayState Value);
    const std::string& WaveFile() const { return FWaveFile; }
    void SetWaveFile(const std::string& Value) { FWaveFile = Value; }
    // Seconds from one start to the next in psContinous; 0 loops without a
    // pause. Other values are kept within 0.3 .. 120.
    Double RepDelay() const { return FRepDelay; }
    void SetRepDel(Double Value);

    // The timer handler: starts the file again.
    void RepeatSound(TObject* Sender);

    // Longest WaveFile that is played (longer paths play nothing).
    static constexpr std::size_t MaxNameLength = 67;

private:
    void StartRepeatTimer();
    Integer FTimerId = -1;
    tPlayState FPlayState = psStopped;
    std::string FWaveFile;
    Double FRepDelay = 2.0;
    std::string FFileName;  // the name the sound calls use
    // Delays above what one timer period can hold run as several equal parts.
    int FParts = 1;
    int FPartsLeft = 0;
};

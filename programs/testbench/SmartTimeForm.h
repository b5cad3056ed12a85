// The smart-timer demonstration form: four mode buttons run one timer as a
// one-shot, a ticker, a blinker or a counted iteration, each lighting its
// LED on the timer's events.
#pragma once

#include "Buttons.h"
#include "Forms.h"
#include "StdCtrls.h"
#include "Tasten.h"
#include "Vandor.h"

namespace VandorT {

class TSmartTimeDemo : public TForm {
public:
    explicit TSmartTimeDemo(TComponent* AOwner);

    TSmartTimer* SmartTimer = nullptr;
    TBevel3D* ShotBtn = nullptr;     // "OneShot"
    TBevel3D* TickerBtn = nullptr;   // "Ticking"
    TBevel3D* BlinkerBtn = nullptr;  // "Blinking"
    TBevel3D* IterateBtn = nullptr;  // "Iterate"
    TLedButton* OneShotLed = nullptr;  // "S"
    TLedButton* TickerLed = nullptr;   // "T"
    TLedButton* BlinkerLed = nullptr;  // "B"
    TLedButton* IterateLed = nullptr;  // "I"
    TTextSpin* OneShotTime = nullptr;
    TTextSpin* TickTime = nullptr;
    TTextSpin* IterateTicks = nullptr;
    TBitBtn* CloseBtn = nullptr;

    // Stops the timer and puts out "S", "T" and "B".
    void ResetTimer();
    // OnDown of a mode button: reset, release the other three, start the mode.
    void ModeBtnDown(TObject* Sender);
    // OnUp of a mode button: reset.
    void ModeBtnUp(TObject* Sender);
    void TickTimeChanged(TObject* Sender);
    void SmartTimerTimerEvent(TObject* Sender, Boolean BlinkHigh);

private:
    TBevel3D* ModeButton(const char* Name, int Left, int Top, const char* Caption);
    TLedButton* ModeLed(const char* Name, int Left, int Top, const char* Letter, TColor Colour);
};

extern TSmartTimeDemo* SmartTimeDemo;

}  // namespace VandorT

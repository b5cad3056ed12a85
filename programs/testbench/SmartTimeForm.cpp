/*
 * Runs one shared timer in four modes, picked by four latching buttons, with an LED beside each.
 * Pressing a button stops the timer, releases the other buttons, loads the time or cycle count
 * that mode needs and then starts it. No mode variable exists: the timer event asks the buttons
 * which one is down, so their Down() state is the mode. Releasing a button goes through the same
 * reset that starts each press.
 */
#include "SmartTimeForm.h"

#include "DemoParts.h"
#include "TestbenchTrace.h"
#include "Windows.h"

namespace VandorT {

TSmartTimeDemo* SmartTimeDemo = nullptr;

// The handlers rely on the button latching, because Down() must stay true for as long as its mode
// runs. Both captions get the same text, so the pair differs in colour alone.
TBevel3D* TSmartTimeDemo::ModeButton(const char* Name, int Left, int Top, const char* Caption) {
    auto* B = new TBevel3D(this);
    B->SetName(Name);
    B->SetParent(this);
    B->SetBounds(Left, Top, 100, 30);
    B->SetButtonStyle(tsPushPull);
    B->SetCaption(Caption);
    B->SetCaption1(Caption);
    B->SetColCaption(clBlue);
    B->SetColCaption1(clRed);
    B->SetColCaptBack(clSilver);
    B->SetCaptEnable(true);
    B->OnDown = [this](TObject* S) { ModeBtnDown(S); };
    B->OnUp = [this](TObject* S) { ModeBtnUp(S); };
    return B;
}

// A pure indicator: style tsNone and no handler, so its light changes through SetLedOn calls from
// this form.
TLedButton* TSmartTimeDemo::ModeLed(const char* Name, int Left, int Top, const char* Letter, TColor Colour) {
    auto* L = new TLedButton(this);
    L->SetName(Name);
    L->SetParent(this);
    L->SetBounds(Left, Top, 30, 30);
    L->SetLedShape(ledRectangle);
    L->SetColLed(Colour);
    L->SetCaption(Letter);
    L->SetCaption1(Letter);
    L->SetCaptType(ctLed);
    L->SetButtonStyle(tsNone);
    L->SetLedOn(false);
    return L;
}

TSmartTimeDemo::TSmartTimeDemo(TComponent* AOwner) : TForm(AOwner) {
    TLoadingBracket Bracket(this);
    SetName("SmartTimeDemo");
    SetCaption("SmartTime Demo");
    SetClientWidth(315);
    SetClientHeight(290);
    SetPosition(poScreenCenter);

    SmartTimer = new TSmartTimer(this);
    SmartTimer->SetName("SmartTimer");
    SmartTimer->SetTime(50);
    SmartTimer->SetTimerMode(tmStopped);
    SmartTimer->SetCycles(0);
    // The event is hooked while the timer is stopped, before the buttons and LEDs that its handler
    // dereferences exist.
    SmartTimer->TimerEvent = [this](TObject* S, Boolean H) { SmartTimerTimerEvent(S, H); };

    ShotBtn = ModeButton("ShotBtn", 8, 16, "OneShot");
    TickerBtn = ModeButton("TickerBtn", 8, 72, "Ticking");
    BlinkerBtn = ModeButton("BlinkerBtn", 8, 128, "Blinking");
    IterateBtn = ModeButton("IterateBtn", 8, 184, "Iterate");
    OneShotLed = ModeLed("OneShotLed", 120, 16, "S", clLime);
    TickerLed = ModeLed("TickerLed", 120, 72, "T", clYellow);
    BlinkerLed = ModeLed("BlinkerLed", 120, 128, "B", clRed);
    IterateLed = ModeLed("IterateLed", 120, 184, "I", clFuchsia);

    // Each row pairs the shown text with the number that GetPosLong feeds to the timer. The
    // largest, 2000, fits the 16-bit Word casts in the handlers.
    const auto Times = {"100msec | 100", "500msec | 500", "1sec       | 1000", "2sec       | 2000"};
    OneShotTime = MakeRowSpin(this, this, "OneShotTime", 164, 16, 140, 30, Times, 2);
    TickTime = MakeRowSpin(this, this, "TickTime", 164, 72, 140, 30, Times, 1);
    TickTime->onChanged = [this](TObject* S) { TickTimeChanged(S); };
    IterateTicks = MakeRowSpin(this, this, "IterateTicks", 164, 184, 140, 30,
                               {"1 cycle | 1", "2 cycle | 2", "3 cycle | 3", "4 cycle | 4", "5 cycle | 5",
                                "6 cycle | 6", "7 cycle | 7", "8 cycle | 8", "9 cycle | 9", "10 cycle | 10"},
                               2);

    CloseBtn = MakeBitBtn(this, this, "CloseBtn", 215, 253, bkClose);
    Bracket.End();
    OnShow = [this](TObject*) { TraceForm(this); };
}

// IterateLed is left out, so it keeps the state its last toggle gave it.
void TSmartTimeDemo::ResetTimer() {
    SmartTimer->SetTimerMode(tmStopped);
    OneShotLed->SetLedOn(false);
    TickerLed->SetLedOn(false);
    BlinkerLed->SetLedOn(false);
}

void TSmartTimeDemo::ModeBtnDown(TObject* Sender) {
    ResetTimer();
    // Releasing the others comes before the new mode starts. Should a release raise OnUp, the
    // ResetTimer behind it then stops nothing that was just started.
    for (TBevel3D* B : {ShotBtn, TickerBtn, BlinkerBtn, IterateBtn})
        if (B != Sender) B->SetDown(false);
    if (Sender == ShotBtn) {
        SmartTimer->SetTime(Word(OneShotTime->GetPosLong()));
        // One shot is an iteration with a single cycle; time and count are loaded first and the
        // mode, which starts the run, last.
        SmartTimer->SetCycles(1);
        SmartTimer->SetTimerMode(tmIterate);
    } else if (Sender == TickerBtn) {
        SmartTimer->SetTime(Word(TickTime->GetPosLong()));
        SmartTimer->SetTimerMode(tmTicking);
    } else if (Sender == BlinkerBtn) {
        // No time is loaded here, so blinking uses whatever was set last: 50 from the constructor,
        // or the value left by another mode or by TickTime.
        SmartTimer->SetTimerMode(tmBlinking);
    } else if (Sender == IterateBtn) {
        SmartTimer->SetTimerMode(tmStopped);
        SmartTimer->SetTime(500);
        SmartTimer->SetCycles(IterateTicks->GetPosLong());
        SmartTimer->SetTimerMode(tmIterate);
    }
}

void TSmartTimeDemo::ModeBtnUp(TObject*) { ResetTimer(); }

// Applies at once in whichever mode is running, not just in ticking.
void TSmartTimeDemo::TickTimeChanged(TObject*) { SmartTimer->SetTime(Word(TickTime->GetPosLong())); }

// The handler ignores the event's Boolean and flips each LED from its own current state.
void TSmartTimeDemo::SmartTimerTimerEvent(TObject*, Boolean) {
    MessageBeep(0xFFFF);
    if (ShotBtn->Down()) {
        OneShotLed->SetLedOn(true);
        ShotBtn->SetDown(false);
    } else if (TickerBtn->Down()) {
        TickerLed->SetLedOn(!TickerLed->LedOn());
    } else if (BlinkerBtn->Down()) {
        BlinkerLed->SetLedOn(!BlinkerLed->LedOn());
    } else if (IterateBtn->Down()) {
        IterateLed->SetLedOn(!IterateLed->LedOn());
        // A cycle count of zero marks the end of the run, so the button is released.
        if (SmartTimer->Cycles() == 0) IterateBtn->SetDown(false);
    } else {
        // An event that finds no button down has no mode to serve, so the timer is stopped.
        SmartTimer->SetTimerMode(tmStopped);
    }
}

}  // namespace VandorT

// The LED-button demonstration form: a TLedButton whose captions, LED shape,
// colour and action, switch function and bevels are set by edits and radio
// groups; four LED buttons that follow the LED action and a running light of
// four LEDs on the blink steps of a timer.
#pragma once

#include "Buttons.h"
#include "ExtCtrls.h"
#include "Forms.h"
#include "StdCtrls.h"
#include "Tasten.h"
#include "Vandor.h"

namespace VandorT {

class TLedTastDemo : public TForm {
public:
    explicit TLedTastDemo(TComponent* AOwner);

    TLedButton* LedTaste1 = nullptr;
    TLedButton* Led[5] = {};     // Led1..Led4 (index 0 unused)
    TLedButton* LedBar[5] = {};  // LedBar1..LedBar4 (index 0 unused)
    TLabel* Label3 = nullptr;    // "Led Bars"
    TLabel* Label1 = nullptr;
    TEdit* Edit1 = nullptr;
    TLabel* Label2 = nullptr;
    TEdit* Edit2 = nullptr;
    TRadioGroup* SelTexte = nullptr;
    TRadioGroup* SelLedTyp = nullptr;
    TRadioGroup* SelLedColor = nullptr;
    TRadioGroup* SelLedAction = nullptr;
    TRadioGroup* SelSchalter = nullptr;
    TRadioGroup* SelBevelOut = nullptr;
    TRadioGroup* SelBevelIn = nullptr;
    TSmartTimer* Timer1 = nullptr;
    TBitBtn* CloseBtn = nullptr;

    void FormCreate(TObject* Sender);
    void Edit1Change(TObject* Sender);
    void Edit2Change(TObject* Sender);
    void SelTexteClick(TObject* Sender);
    void SelLedTypClick(TObject* Sender);
    void SelLedColorClick(TObject* Sender);
    void SelLedActionClick(TObject* Sender);
    void SelSchalterClick(TObject* Sender);
    void SelBevelOutClick(TObject* Sender);
    void SelBevelInClick(TObject* Sender);
    void LedTaste1Click(TObject* Sender);
    void Timer1TimerEvent(TObject* Sender, Boolean BlinkHigh);
};

extern TLedTastDemo* LedTastDemo;
// The running light's step: -1 after the form's creation, then 0..4.
extern int LedBarStep;

// The colour idiom: "gruen", "gelb", "rot", "blau"; outside the list: lime.
TColor ColourOfItem(int Index);

}  // namespace VandorT

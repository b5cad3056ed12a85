// The seven-segment display and count-down timer demonstration forms: a
// TDisp7Seg whose digits, value, colours, LEDs, unit text and size are set by
// the controls, and a TCtrlTimer whose trigger, elapse and reset events light
// four status lamps.
#pragma once

#include "Buttons.h"
#include "Disp7s.h"
#include "ExtCtrls.h"
#include "Forms.h"
#include "StdCtrls.h"
#include "Tasten.h"

namespace VandorT {

class TDisp7sDemo : public TForm {
public:
    explicit TDisp7sDemo(TComponent* AOwner);

    TDisp7Seg* Disp7s = nullptr;
    TLabel* Label1 = nullptr;  // "Stellen"
    TTextSpin* SelStellen = nullptr;
    TLabel* Label2 = nullptr;  // "Anzeige edit"
    TEdit* EditVal = nullptr;
    TRadioGroup* SelBack = nullptr;      // "Hintergrund"
    TRadioGroup* SelDigits = nullptr;    // "Digits"
    TRadioGroup* SelLedText = nullptr;   // "Leds/Text"
    TRadioGroup* SelLed1 = nullptr;      // "Led 1"
    TRadioGroup* SelLed2 = nullptr;      // "Led 2"
    TRadioGroup* SelBevelOut = nullptr;
    TRadioGroup* SelBevelIn = nullptr;
    TCheckBox* ItalicCheck = nullptr;
    TLabel* LabelW = nullptr;
    TScrollBar* ScrollW = nullptr;
    TLabel* LabelH = nullptr;
    TScrollBar* ScrollH = nullptr;
    TBitBtn* CloseBtn = nullptr;

    // The display's size when the form was created.
    int W0 = 0, H0 = 0;

    void SelStellenChanging(TObject* Sender);
    void EditValChange(TObject* Sender);
    void SelBackClick(TObject* Sender);
    void SelDigitsClick(TObject* Sender);
    void SelLedTextClick(TObject* Sender);
    void SelLed1Click(TObject* Sender);
    void SelLed2Click(TObject* Sender);
    void SelBevelOutClick(TObject* Sender);
    void SelBevelInClick(TObject* Sender);
    void ItalicCheckClick(TObject* Sender);
    void ScrollWChange(TObject* Sender);
    void ScrollHChange(TObject* Sender);
};

class TCtrlTimDemo : public TForm {
public:
    explicit TCtrlTimDemo(TComponent* AOwner);

    TCtrlTimer* CtrlTimer = nullptr;
    TPictButton* Trigger1 = nullptr;
    TPictButton* Trigger2 = nullptr;
    TPictButton* Trigger3 = nullptr;
    TPictButton* Elapsed = nullptr;
    TTextSpin* ResSpin = nullptr;
    TTextSpin* Disp7Scol = nullptr;
    TTextSpin* DispBgCol = nullptr;
    TLedCheck* ItalicLed = nullptr;  // "italic"
    TButton* CloseBtn = nullptr;     // "close"

    void ResSpinChanged(TObject* Sender);
    void Disp7ScolChanged(TObject* Sender);
    void DispBgColChanged(TObject* Sender);
    void ItalicLedClick(TObject* Sender);
    void CtrlTimerTrigger1(TObject* Sender);
    void CtrlTimerTrigger2(TObject* Sender);
    void CtrlTimerTrigger3(TObject* Sender);
    void CtrlTimerElapsed(TObject* Sender);
    void CtrlTimerReset(TObject* Sender);
};

extern TDisp7sDemo* Disp7sDemo;
extern TCtrlTimDemo* CtrlTimDemo;

}  // namespace VandorT

// The round-meter demonstration forms. TMeter120Demo, TMeter180Demo and
// TMeter270Demo share one layout (TRoundMeterDemo): a slide potentiometer
// drives the meter under test 1 beyond either end of its range, radio groups
// restyle it, and a timer swings a second meter between two points just
// outside its range so its damped pointer travels and drags the peak
// pointer. TMeter360Demo drives both pointers of a TMeter360 with a ten-turn
// potentiometer and prints its own picture.
#pragma once

#include "Buttons.h"
#include "ExtCtrls.h"
#include "Forms.h"
#include "Instrund.h"
#include "Potis.h"
#include "StdCtrls.h"
#include "Tasten.h"
#include "Vandor.h"

namespace VandorT {

class TRoundMeterDemo : public TForm {
public:
    TRoundMeter* Meter = nullptr;
    TRoundMeter* Meter2 = nullptr;
    TPotiSlide* Poti = nullptr;
    TSelectorSlide* SelDamp = nullptr;
    TRadioGroup* SelLeds = nullptr;     // "Leds"
    TRadioGroup* SelDisplay = nullptr;  // "Display"
    TRadioGroup* SelLed1 = nullptr;     // "Led 1"
    TRadioGroup* SelLed2 = nullptr;     // "Led 2"
    TRadioGroup* SelDragP = nullptr;    // "DragP"
    TCheckBox* ItalicCheck = nullptr;   // "Italic"
    TLedCheck* PeakReset = nullptr;
    TSmartTimer* Timer1 = nullptr;
    TBitBtn* CloseBtn = nullptr;

    // The value Timer1 gives Meter2 next time but one (-11 when created).
    double Swing = -11;

    void PotiChanging(TObject* Sender);
    virtual void SelDampChanging(TObject* Sender);
    void SelLedsClick(TObject* Sender);
    void SelDisplayClick(TObject* Sender);
    void SelLed1Click(TObject* Sender);
    void SelLed2Click(TObject* Sender);
    void SelDragPClick(TObject* Sender);
    void ItalicCheckClick(TObject* Sender);
    void PeakResetClick(TObject* Sender);
    void Timer1Timer(TObject* Sender, Boolean BlinkHigh);

protected:
    explicit TRoundMeterDemo(TComponent* AOwner) : TForm(AOwner) {}
    // Where the shared controls go.
    struct TLayout {
        TRect Poti, SelDamp;
        TPoint Groups;  // the two columns of Leds, Display, Led 1, Led 2, DragP, Italic, PeakReset
        TPoint Close;
        int Period;     // Timer1's period in ms
    };
    // Sets up Meter and Meter2 (created by the derived form) with what the
    // three forms share and builds the shared controls.
    void BuildCommon(const TLayout& L, const char* Caption2, double Mid2, int DampPeak2);
};

// "Form": "rund" / "eckig"; "Drehung" ("oben", "rechts", "unten", "links"):
// the meter turns and keeps its top right corner.
class TTurnableMeterDemo : public TRoundMeterDemo {
public:
    TRadioGroup* SelModus = nullptr;  // "Modus"
    TRadioGroup* SelForm = nullptr;   // "Form"
    TRadioGroup* SelDreh = nullptr;   // "Drehung"
    void SelFormClick(TObject* Sender);
    void SelDrehClick(TObject* Sender);

protected:
    explicit TTurnableMeterDemo(TComponent* AOwner) : TRoundMeterDemo(AOwner) {}
    struct TTurn {
        int Left, Height, Width;
    };
    // The meter's place across (orTop, orBottom) and upright (orLeft, orRight).
    TTurn FAcross{}, FUpright{};
    void BuildTurnGroups(TPoint At);
};

class TMeter120Demo : public TTurnableMeterDemo {
public:
    explicit TMeter120Demo(TComponent* AOwner);
    TMeter120* Meter120() const { return static_cast<TMeter120*>(Meter); }
    void SelModusClick(TObject* Sender);
};

class TMeter180Demo : public TTurnableMeterDemo {
public:
    explicit TMeter180Demo(TComponent* AOwner);
    TMeter180* Meter180() const { return static_cast<TMeter180*>(Meter); }
};

class TMeter270Demo : public TRoundMeterDemo {
public:
    explicit TMeter270Demo(TComponent* AOwner);
    TMeter270* Meter270() const { return static_cast<TMeter270*>(Meter); }
    TRadioGroup* SelForm = nullptr;  // "Form"
    void SelFormClick(TObject* Sender);
    void SelDampChanging(TObject* Sender) override;
};

class TMeter360Demo : public TForm {
public:
    explicit TMeter360Demo(TComponent* AOwner);

    TMeter360* Meter = nullptr;
    TMeter360* Meter2 = nullptr;
    TPoti10T* Poti = nullptr;
    TSlider* SelDamp = nullptr;
    TSlider* SelDampPeak = nullptr;
    TRadioGroup* SelForm = nullptr;  // "Form"
    TRadioGroup* SelLed[4] = {};     // "Led 1" .. "Led 4"
    TGroupBox* Leds = nullptr;
    TCheckBox* LedUpper = nullptr;
    TCheckBox* LedLower = nullptr;
    TRadioGroup* DragPointer = nullptr;
    TLedCheck* PeakReset = nullptr;
    TButton* PrintBtn = nullptr;  // "print"
    TBitBtn* CloseBtn = nullptr;  // "close"
    TSmartTimer* Timer1 = nullptr;

    void PotiChanging(TObject* Sender);
    void PotiPreset(TObject* Sender);
    void SelDampChanged(TObject* Sender);
    void SelDampPeakChanged(TObject* Sender);
    void SelFormClick(TObject* Sender);
    void SelLedClick(int Index);
    void LedUpperClick(TObject* Sender);
    void LedLowerClick(TObject* Sender);
    void DragPointerClick(TObject* Sender);
    void PeakResetClick(TObject* Sender);
    void PrintBtnClick(TObject* Sender);
};

extern TMeter120Demo* Meter120Demo;
extern TMeter180Demo* Meter180Demo;
extern TMeter270Demo* Meter270Demo;
extern TMeter360Demo* Meter360Demo;

// The idioms of the meter forms: "off", "drag", "peak" as a peak mode, the
// shapes "Kreis", "Recht.", "Quadrat", "rundR"; outside the lists the first.
TPeakPtrMode PeakModeOfItem(int Index);
TShapeTypeT ShapeOfItem(int Index);

}  // namespace VandorT

// The panel-meter demonstration forms, after the round-meter pattern: a
// slide potentiometer drives the meter under test (TMeterPanelH or
// TMeterPanelV), radio groups restyle it, and a timer swings a second meter
// between two points beyond its range.
#pragma once

#include "Buttons.h"
#include "ExtCtrls.h"
#include "Forms.h"
#include "Instrect.h"
#include "Potis.h"
#include "StdCtrls.h"
#include "Tasten.h"
#include "Vandor.h"

namespace VandorT {

// What both panel-meter forms share.
class TPanelMeterDemo : public TForm {
public:
    TPanelMeter* Meter = nullptr;
    TPanelMeter* Meter2 = nullptr;
    TPotiSlide* Poti = nullptr;
    TSelectorSlide* SelDamp = nullptr;
    TRadioGroup* SelModus = nullptr;  // "Modus"
    TRadioGroup* SelLeds = nullptr;   // "Leds"
    TRadioGroup* SelLed1 = nullptr;   // "Led 1"
    TRadioGroup* SelLed2 = nullptr;   // "Led 2"
    TRadioGroup* SelDragP = nullptr;  // "DragP"
    TSmartTimer* Timer1 = nullptr;
    TBitBtn* CloseBtn = nullptr;

    // The value of the swing (-10 when the form is created).
    double Swing = -10.0;

    void PotiChanging(TObject* Sender);
    void SelDampChanging(TObject* Sender);
    void SelLedsClick(TObject* Sender);
    void SelLed1Click(TObject* Sender);
    void SelLed2Click(TObject* Sender);
    void SelDragPClick(TObject* Sender);

protected:
    explicit TPanelMeterDemo(TComponent* AOwner) : TForm(AOwner) {}
    // The potentiometer, the damping selector (its rows' integers 0..10) and
    // the LED and peak groups; Meter and Meter2 exist already.
    void BuildCommon(TRect PotiAt, TRect DampAt, TPoint Leds, TPoint Led1, TPoint Led2, TPoint DragP, int Period);
};

class TMeterHDemo : public TPanelMeterDemo {
public:
    explicit TMeterHDemo(TComponent* AOwner);
    TMeterPanelH* MeterH() const { return static_cast<TMeterPanelH*>(Meter); }
    TBevel3D* BevDamp = nullptr;  // "Damp = 10"
    TBevel3D* BevValue = nullptr; // "Value ="
    TBevel3D* BevWert = nullptr;
    TRadioGroup* SelBack = nullptr;     // "Hintergrund"
    TRadioGroup* SelScala = nullptr;    // "Skala"
    TRadioGroup* SelPointer = nullptr;  // "Zeiger"
    TRadioGroup* SelFont = nullptr;     // "Schrift"
    TRadioGroup* SelBevelOut = nullptr;
    TRadioGroup* SelBevelIn = nullptr;

    void SelModusClick(TObject* Sender);
    void SelBackClick(TObject* Sender);
    void SelScalaClick(TObject* Sender);
    void SelPointerClick(TObject* Sender);
    void SelFontClick(TObject* Sender);
    void SelBevelOutClick(TObject* Sender);
    void SelBevelInClick(TObject* Sender);
    void Timer1Timer(TObject* Sender, Boolean BlinkHigh);
};

class TMeterVDemo : public TPanelMeterDemo {
public:
    explicit TMeterVDemo(TComponent* AOwner);
    TMeterPanelV* MeterV() const { return static_cast<TMeterPanelV*>(Meter); }
    TMeterPanelV* MeterV2() const { return static_cast<TMeterPanelV*>(Meter2); }
    TRadioGroup* SelBar = nullptr;      // "Bar"
    TRadioGroup* SelForm = nullptr;     // "Form"
    TRadioGroup* SelDisplay = nullptr;  // "Display"
    TCheckBox* ItalicCheck = nullptr;
    TLedCheck* PeakReset = nullptr;

    void SelDampRowChanging(TObject* Sender);  // Damping := the row number
    void SelBarClick(TObject* Sender);
    void SelModusClick(TObject* Sender);
    void SelFormClick(TObject* Sender);
    void SelDisplayClick(TObject* Sender);
    void ItalicCheckClick(TObject* Sender);
    void PeakResetClick(TObject* Sender);
    void Timer1Timer(TObject* Sender, Boolean BlinkHigh);
};

extern TMeterHDemo* MeterHDemo;
extern TMeterVDemo* MeterVDemo;

}  // namespace VandorT

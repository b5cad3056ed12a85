// The gauge and magic-eye demonstration forms: a TGaugeGp restyled by the
// controls beside it over a row of fifteen gauges that a slider runs a sine
// wave along, and a TMagicEye set by two potentiometers over a row of twelve
// eyes that a timer animates.
#pragma once

#include "Buttons.h"
#include "Dialogs.h"
#include "ExtCtrls.h"
#include "Forms.h"
#include "Instrect.h"
#include "Potis.h"
#include "StdCtrls.h"
#include "Tasten.h"
#include "Vandor.h"

namespace VandorT {

class TGaugeDemo : public TForm {
public:
    explicit TGaugeDemo(TComponent* AOwner);

    TGaugeGp* GaugeGp = nullptr;
    TSlider* Percent = nullptr;
    TRadioGroup* SelOrientation = nullptr;  // "Orientation"
    TRadioGroup* SelBevelIn = nullptr;      // "BevelIn"
    TRadioGroup* SelBevelOut = nullptr;     // "BevelOut"
    TLabel* Label1 = nullptr;
    TTextSpin* BevelWidth = nullptr;
    TLabel* Label2 = nullptr;
    TTextSpin* BorderWidth = nullptr;
    TLabel* Label3 = nullptr;
    TTextSpin* GapSpin = nullptr;
    TLabel* Label4 = nullptr;
    TTextSpin* SegmWidth = nullptr;
    TCheckBox* SegmBorder = nullptr;  // "Segm Border"
    TSpeedButton* SegmBtn = nullptr;  // "Segm"
    TSpeedButton* BackBtn = nullptr;  // "Back"
    TGaugeGp* Row[15] = {};           // GaugeGp1 .. GaugeGp15
    TSlider* Slider = nullptr;
    TCheckBox* MeterMode = nullptr;  // "MeterMode"
    TCheckBox* Border = nullptr;     // "Border"
    TColorDialog* ColorDialog1 = nullptr;
    TBitBtn* CloseBtn = nullptr;

    void PercentChanging(TObject* Sender);
    void SelOrientationClick(TObject* Sender);
    void SelBevelInClick(TObject* Sender);
    void SelBevelOutClick(TObject* Sender);
    void BevelWidthChanging(TObject* Sender);
    void BorderWidthChanging(TObject* Sender);
    void GapSpinChanging(TObject* Sender);
    void SegmWidthChanging(TObject* Sender);
    void SegmBorderClick(TObject* Sender);
    void SegmBtnClick(TObject* Sender);
    void BackBtnClick(TObject* Sender);
    void SliderChanging(TObject* Sender);
    void MeterModeClick(TObject* Sender);
    void BorderClick(TObject* Sender);
};

class TMagicEyeDemo : public TForm {
public:
    explicit TMagicEyeDemo(TComponent* AOwner);

    TMagicEye* Magic = nullptr;
    TPoti270* PotiStart = nullptr;
    TPoti270* PotiEnd = nullptr;
    TRadioGroup* SelBack = nullptr;     // "Hintergrund"
    TRadioGroup* SelBar = nullptr;      // "Bar"
    TRadioGroup* SelBarInv = nullptr;   // "Bar Invers"
    TRadioGroup* SelBevelOut = nullptr;
    TRadioGroup* SelBevelIn = nullptr;
    TMagicEye* Eye[12] = {};  // MagicEye1 .. MagicEye12
    TSmartTimer* Timer1 = nullptr;
    TBitBtn* CloseBtn = nullptr;

    // The wave: the eye moved last (0..11) and the phase in degrees.
    int WaveIndex = 0;
    int WavePhase = 0;

    void PotiStartChanging(TObject* Sender);
    void PotiEndChanging(TObject* Sender);
    void SelBackClick(TObject* Sender);
    void SelBarClick(TObject* Sender);
    void SelBarInvClick(TObject* Sender);
    void SelBevelOutClick(TObject* Sender);
    void SelBevelInClick(TObject* Sender);
    void Timer1Timer(TObject* Sender, Boolean BlinkHigh);
};

extern TGaugeDemo* GaugeDemo;
extern TMagicEyeDemo* MagicEyeDemo;

}  // namespace VandorT

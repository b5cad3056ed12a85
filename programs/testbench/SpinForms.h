// The spin-element and thumb-wheel demonstration forms: TSerieSpin elements
// lined up as one value with its unit (read out in a TNumEdit) beside a
// restylable one sized by a slider, and TSpin7Seg thumb wheels whose display
// type, colours, size, limiter, events and repeat are set by the controls.
#pragma once

#include "Buttons.h"
#include "Dialogs.h"
#include "Disp7s.h"
#include "ExtCtrls.h"
#include "Forms.h"
#include "Potis.h"
#include "StdCtrls.h"
#include "Tasten.h"
#include "Vandmisc.h"

namespace VandorT {

class TSerieSpinDemo : public TForm {
public:
    explicit TSerieSpinDemo(TComponent* AOwner);

    TSerieSpin* SpinNum = nullptr;
    TSerieSpin* SpinPot = nullptr;
    TSerieSpin* SpinUn = nullptr;
    TNumEdit* NumOut = nullptr;
    TSerieSpin* SerieSpin = nullptr;
    TSlider* Sizer = nullptr;
    TGroupBox* BevelGroup = nullptr;  // "Bevel"
    TLedCheck* RaisedLed = nullptr;   // "raised"
    TLedCheck* LoweredLed = nullptr;  // "lowered"
    TLedCheck* WidthLed = nullptr;    // "small" / "wide"
    TGroupBox* ColorGroup = nullptr;  // "Colors"
    TLedCheck* BackLed = nullptr;     // "back"
    TLedCheck* TextLed = nullptr;     // "text"
    TMultiBmp* MultiBmp1 = nullptr;
    TColorDialog* ColorDialog1 = nullptr;
    TBitBtn* CloseBtn = nullptr;

    void SpinValueChanging(TObject* Sender);  // SpinNum and SpinPot
    void SpinUnChanging(TObject* Sender);
    void SerieSpinChanging(TObject* Sender);
    void SizerChanging(TObject* Sender);
    void RaisedLedClick(TObject* Sender);
    void LoweredLedClick(TObject* Sender);
    void WidthLedDown(TObject* Sender);
    void WidthLedUp(TObject* Sender);
    void BackLedClick(TObject* Sender);
    void TextLedClick(TObject* Sender);
};

class TSpin7SegDemo : public TForm {
public:
    explicit TSpin7SegDemo(TComponent* AOwner);

    TSpin7Seg* Spin7S = nullptr;
    TSpin7Seg* Spin7Seg2 = nullptr;
    TSpin7Seg* Spin7Seg3 = nullptr;
    TSpin7Seg* Spin7Seg4 = nullptr;
    TRadioGroup* Modus = nullptr;
    TRadioGroup* SelBackCol = nullptr;
    TRadioGroup* SelDigitCol = nullptr;
    TLabel* LabelW = nullptr;
    TScrollBar* ScrollW = nullptr;
    TLabel* LabelH = nullptr;
    TScrollBar* ScrollH = nullptr;
    TCheckBox* ItalicCheck = nullptr;   // "Italic"
    TCheckBox* LimitCheck = nullptr;    // "Anschlag"
    TCheckBox* EventCheck = nullptr;    // "OnChanged"
    TLabel* Label1 = nullptr;           // "Timer"
    TTextSpin* SelSpeed = nullptr;
    TBitBtn* CloseBtn = nullptr;

    // Spin7S's size when the form was created.
    int W0 = 0, H0 = 0;

    void ModusClick(TObject* Sender);
    void SelBackColClick(TObject* Sender);
    void SelDigitColClick(TObject* Sender);
    void ScrollWChange(TObject* Sender);
    void ScrollHChange(TObject* Sender);
    void ItalicCheckClick(TObject* Sender);
    void LimitCheckClick(TObject* Sender);
    void Spin7SChanging(TObject* Sender);
    void Spin7SChanged(TObject* Sender);
    void SelSpeedChanged(TObject* Sender);
};

extern TSerieSpinDemo* SerieSpinDemo;
extern TSpin7SegDemo* Spin7SegDemo;

}  // namespace VandorT

// The slide-switch demonstration form: a TSelectorSlide with a position list
// of labels, integers, colours and floating-point values whose bevels,
// colours, caption and preset button are set by radio groups and check boxes,
// with its position reported while it moves or after; two more slide switches
// with presets that select a row by its integer or its colour.
#pragma once

#include "Buttons.h"
#include "ExtCtrls.h"
#include "Forms.h"
#include "Potis.h"
#include "StdCtrls.h"

namespace VandorT {

class TSchaltLinDemo : public TForm {
public:
    explicit TSchaltLinDemo(TComponent* AOwner);

    TSelectorSlide* Selector = nullptr;
    TSelectorSlide* SelectorSlide1 = nullptr;
    TSelectorSlide* SelectorSlide2 = nullptr;
    TLabel* PosLabel = nullptr;
    TLabel* LongLabel = nullptr;
    TLabel* FloatLabel = nullptr;
    TShape* Shape1 = nullptr;
    TRadioGroup* SelBevelOut = nullptr;
    TRadioGroup* SelBevelIn = nullptr;
    TRadioGroup* SelScalaCol = nullptr;
    TRadioGroup* SelTextCol = nullptr;
    TRadioGroup* SelCaption = nullptr;
    TCheckBox* PresetCheck = nullptr;  // "PresetEnable"
    TCheckBox* EventSel = nullptr;     // "OnChanged"
    TBitBtn* CloseBtn = nullptr;

    void SelBevelOutClick(TObject* Sender);
    void SelBevelInClick(TObject* Sender);
    void SelScalaColClick(TObject* Sender);
    void SelTextColClick(TObject* Sender);
    void SelCaptionClick(TObject* Sender);
    void PresetCheckClick(TObject* Sender);
    void SelectorChanging(TObject* Sender);
    void SelectorChanged(TObject* Sender);
    void SelectorPreset(TObject* Sender);
    void SelectorSlide1Changed(TObject* Sender);
    void SelectorSlide1Preset(TObject* Sender);
    void SelectorSlide2Changing(TObject* Sender);
    void SelectorSlide2Preset(TObject* Sender);
    void ShowPosition();
};

extern TSchaltLinDemo* SchaltLinDemo;

}  // namespace VandorT

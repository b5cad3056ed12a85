// The rotary-switch demonstration form: a TSelector270 with a position list of
// labels, colours, integers and floating-point values; its scale partition,
// colours, caption and preset button are set by a spin box, radio groups and
// check boxes, and its position is reported while it is turned or after.
#pragma once

#include "Buttons.h"
#include "ExtCtrls.h"
#include "Forms.h"
#include "Potis.h"
#include "StdCtrls.h"
#include "Tasten.h"

namespace VandorT {

class TSchalt270Demo : public TForm {
public:
    explicit TSchalt270Demo(TComponent* AOwner);

    TSelector270* Schalter = nullptr;
    TLabel* Label1 = nullptr;  // "Scala"
    TLabel* Label2 = nullptr;  // "Teile"
    TTextSpin* TextSpin = nullptr;
    TLabel* PosLabel = nullptr;
    TLabel* LongLabel = nullptr;
    TLabel* FloatLabel = nullptr;
    TShape* Shape1 = nullptr;
    TRadioGroup* SelScalaCol = nullptr;
    TRadioGroup* SelTextCol = nullptr;
    TRadioGroup* SelZeigerCol = nullptr;
    TRadioGroup* SelKnopfCol = nullptr;
    TCheckBox* CaptionCheck = nullptr;  // "Caption"
    TCheckBox* PresetCheck = nullptr;   // "PresetEnable"
    TCheckBox* EventSel = nullptr;      // "OnChanged"
    TBitBtn* CloseBtn = nullptr;

    void TextSpinChanging(TObject* Sender);
    void SelScalaColClick(TObject* Sender);
    void SelTextColClick(TObject* Sender);
    void SelZeigerColClick(TObject* Sender);
    void SelKnopfColClick(TObject* Sender);
    void CaptionCheckClick(TObject* Sender);
    void PresetCheckClick(TObject* Sender);
    void SchalterChanging(TObject* Sender);
    void SchalterChanged(TObject* Sender);
    void SchalterPreset(TObject* Sender);
    // Writes the position report; Dollar puts "$" before the integer.
    void ShowPosition(bool Dollar);
};

extern TSchalt270Demo* Schalt270Demo;

}  // namespace VandorT

// The text spin-box demonstration form: a TTextSpin whose position list is
// edited live in a memo; its limiter, colours and auto-repeat are set by check
// boxes, radio groups and a second spin box, and its position is reported
// while it steps or at the end of a change.
#pragma once

#include "Buttons.h"
#include "ExtCtrls.h"
#include "Forms.h"
#include "StdCtrls.h"
#include "Tasten.h"

namespace VandorT {

class TTextSpinDemo : public TForm {
public:
    explicit TTextSpinDemo(TComponent* AOwner);

    TTextSpin* TextSpin = nullptr;
    TMemo* Memo = nullptr;
    TButton* Update = nullptr;
    TCheckBox* LimitCheck = nullptr;  // "Anschlag"
    TCheckBox* EventSel = nullptr;    // "OnChanged"
    TRadioGroup* SelBack = nullptr;   // "Hintergrund"
    TRadioGroup* SelText = nullptr;   // "TextFarbe"
    TLabel* Label1 = nullptr;         // "Repeat Time"
    TTextSpin* SelSpeed = nullptr;
    TLabel* PosLabel = nullptr;
    TLabel* IntLabel = nullptr;
    TLabel* FloatLabel = nullptr;
    TShape* Shape1 = nullptr;
    TBitBtn* CloseBtn = nullptr;

    void FormCreate(TObject* Sender);
    void UpdateClick(TObject* Sender);
    void LimitCheckClick(TObject* Sender);
    void SelBackClick(TObject* Sender);
    void SelTextClick(TObject* Sender);
    void SelSpeedChanged(TObject* Sender);
    void TextSpinChanging(TObject* Sender);
    void TextSpinChanged(TObject* Sender);
    // Writes the position report and beeps.
    void ShowPosition();
};

extern TTextSpinDemo* TextSpinDemo;

}  // namespace VandorT

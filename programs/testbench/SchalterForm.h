// The slide-switch demonstration form: a TSlideButton whose texts, borders
// and bevels are set by edits, check boxes and radio groups, and four more
// slide switches lined up side by side.
#pragma once

#include "Buttons.h"
#include "ExtCtrls.h"
#include "Forms.h"
#include "StdCtrls.h"
#include "Tasten.h"

namespace VandorT {

class TSchalterDemo : public TForm {
public:
    explicit TSchalterDemo(TComponent* AOwner);

    TSlideButton* Schalter1 = nullptr;
    TSlideButton* SchalterS[5] = {};  // SchalterS1..SchalterS4 (index 0 unused)
    TGroupBox* GroupBox1 = nullptr;
    TCheckBox* CheckTop = nullptr;
    TCheckBox* CheckRight = nullptr;
    TCheckBox* CheckLeft = nullptr;
    TCheckBox* CheckBottom = nullptr;
    TLabel* Label1 = nullptr;
    TEdit* Edit1 = nullptr;
    TLabel* Label2 = nullptr;
    TEdit* Edit2 = nullptr;
    TRadioGroup* SelBevelOut = nullptr;
    TRadioGroup* SelBevelIn = nullptr;
    TBitBtn* CloseBtn = nullptr;

    void Schalter1KeyChange(TObject* Sender);
    void BorderClick(TObject* Sender);  // the four border check boxes
    void Edit1Change(TObject* Sender);
    void Edit2Change(TObject* Sender);
    void SelBevelOutClick(TObject* Sender);
    void SelBevelInClick(TObject* Sender);
};

extern TSchalterDemo* SchalterDemo;

}  // namespace VandorT

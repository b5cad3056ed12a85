// The bevel demonstration form: a TBevel3D whose caption, caption frame,
// switch function, text alignment and bevels are set by radio groups and
// edits, and a word-wrapping latching bevel beside it.
#pragma once

#include "Buttons.h"
#include "ExtCtrls.h"
#include "Forms.h"
#include "StdCtrls.h"
#include "Tasten.h"

namespace VandorT {

class TBevelDemo : public TForm {
public:
    explicit TBevelDemo(TComponent* AOwner);

    TBevel3D* Bevel3D1 = nullptr;
    TBevel3D* Bevel3D2 = nullptr;
    TLabel* Label1 = nullptr;
    TEdit* Edit1 = nullptr;
    TLabel* Label2 = nullptr;
    TEdit* Edit2 = nullptr;
    TRadioGroup* SelTexte = nullptr;
    TRadioGroup* SelTextBevel = nullptr;
    TRadioGroup* SelSchalter = nullptr;
    TRadioGroup* SelTextAdj = nullptr;
    TRadioGroup* SelBevelOut = nullptr;
    TRadioGroup* SelBevelIn = nullptr;
    TBitBtn* CloseBtn = nullptr;

    void Edit1Change(TObject* Sender);
    void Edit2Change(TObject* Sender);
    void SelTexteClick(TObject* Sender);
    void SelTextBevelClick(TObject* Sender);
    void SelSchalterClick(TObject* Sender);
    void SelTextAdjClick(TObject* Sender);
    void SelBevelOutClick(TObject* Sender);
    void SelBevelInClick(TObject* Sender);
    void Bevel3D1Click(TObject* Sender);
};

extern TBevelDemo* BevelDemo;

// The idioms of the demonstration forms: the bevel items ("kein Rahmen",
// "erhoeht", "vertieft") and the switch items ("kein Schalter",
// "Rast-Schalter", "Tast-Schalter") as values; an index outside the list
// gives the first value.
TPanelBevel BevelOfItem(int Index);
TTastStyle SwitchOfItem(int Index);

}  // namespace VandorT

// The numeric-entry demonstration form: an editable field (-100..999.9, one
// decimal) whose integer and floating-point values two read-only fields show,
// and a read-only digital instrument fed by a rotary potentiometer.
#pragma once

#include "Buttons.h"
#include "Forms.h"
#include "Potis.h"
#include "StdCtrls.h"
#include "Vandmisc.h"

namespace VandorT {

class TNumEditDemo : public TForm {
public:
    explicit TNumEditDemo(TComponent* AOwner);

    TNumEdit* NumEdit1 = nullptr;  // "Editierbares Display"
    TNumEdit* NumEdit2 = nullptr;  // "Integer"
    TNumEdit* NumEdit3 = nullptr;  // "Float"
    TNumEdit* NumEdit4 = nullptr;  // "Digitales Instrument"
    TPoti270* Poti2701 = nullptr;
    TCheckBox* EventSel = nullptr;  // "OnChanged"
    TLabel* Label1 = nullptr;
    TLabel* Label2 = nullptr;
    TLabel* Label3 = nullptr;
    TLabel* Label4 = nullptr;
    TBitBtn* ExitBtn = nullptr;  // "&Exit"

    // OnChange and OnExit of NumEdit1 (and OnExit of NumEdit4).
    void NumEdit1Change(TObject* Sender);
    void Poti2701Changing(TObject* Sender);
    void Poti2701Changed(TObject* Sender);
    // A click on the free area of the form: the focus goes to "&Exit".
    void FormClick(TObject* Sender);
};

extern TNumEditDemo* NumEditDemo;

}  // namespace VandorT

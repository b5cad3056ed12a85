// The lit push-button demonstration form: a TPictButton whose text lines,
// picture, shape, background, blinking, switch function and bevels are set by
// edits and radio groups, and two more picture buttons that blink while down.
#pragma once

#include "Buttons.h"
#include "ExtCtrls.h"
#include "Forms.h"
#include "StdCtrls.h"
#include "Tasten.h"

namespace VandorT {

class TTasterDemo : public TForm {
public:
    explicit TTasterDemo(TComponent* AOwner);

    TPictButton* Taster = nullptr;
    TPictButton* Taster2 = nullptr;
    TPictButton* Taster3 = nullptr;
    TLabel* Label1 = nullptr;
    TEdit* Zeile1 = nullptr;
    TLabel* Label2 = nullptr;
    TEdit* Zeile2 = nullptr;
    TLabel* Label3 = nullptr;
    TEdit* Zeile3 = nullptr;
    TRadioGroup* SelZeilen = nullptr;
    TRadioGroup* SelForm = nullptr;
    TRadioGroup* SelColor = nullptr;
    TRadioGroup* SelLeucht = nullptr;
    TRadioGroup* SelSchalter = nullptr;
    TRadioGroup* SelBevelOut = nullptr;
    TRadioGroup* SelBevelIn = nullptr;
    TBitBtn* CloseBtn = nullptr;

    void Zeile1Change(TObject* Sender);
    void Zeile2Change(TObject* Sender);
    void Zeile3Change(TObject* Sender);
    void SelZeilenClick(TObject* Sender);
    void SelFormClick(TObject* Sender);
    void SelColorClick(TObject* Sender);
    void SelLeuchtClick(TObject* Sender);
    void SelSchalterClick(TObject* Sender);
    void SelBevelOutClick(TObject* Sender);
    void SelBevelInClick(TObject* Sender);
    void TasterClick(TObject* Sender);
};

extern TTasterDemo* TasterDemo;

}  // namespace VandorT
